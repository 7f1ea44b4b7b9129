// libFuzzer target for the JSONPath splitter, the expression parser and the evaluator. The
// input is a query; it is split, each filter or script expression is parsed on its own, and
// the whole query runs against a small document under tight limits.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/json/parse.h"
#include "engine/views/jsonpath/evaluator.h"
#include "engine/views/jsonpath/expression_parser.h"
#include "engine/views/jsonpath/interpreter.h"

namespace jp = vellumtide::jsonpath;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view query(reinterpret_cast<const char*>(data), size);
  static const auto doc = vellumtide::json::parse(
      R"({"a":[1,"two",{"b":[true,null,{"c":"x😀"}]},[3,[4]]],"b":{"a":{"b":2.5}},"":0,"a.b":"s"})");
  static jp::evaluator evaluator(jp::evaluation_limits{10'000, 200'000});

  if (auto segments = jp::split_query(query)) {
    for (const jp::segment& s : *segments) {
      if (s.kind != jp::segment_kind::filter && s.kind != jp::segment_kind::script) continue;
      if (auto parsed = jp::parse_expression(s.expression)) {
        jp::expression_variables variables;
        variables.root = variables.current = jp::js_value::from_json(doc->root());
        (void)jp::evaluate_expression(*parsed, variables);
      }
    }
  }
  (void)jp::parse_expression(query);
  (void)evaluator.evaluate(query, *doc);
  return 0;
}
