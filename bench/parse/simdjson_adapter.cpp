/*
 * Measures simdjson's DOM interface, whose root element refers to storage held by the parser, so
 * the two are kept together.
 */
#include <simdjson.h>

#include "bench/parse/harness.h"

namespace {

struct simdjson_adapter {
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  simdjson::padded_string padded;
  void load(const std::string& text) { padded = simdjson::padded_string(text); }
  // The argument is ignored: load must have filled the padded copy first.
  std::size_t parse(const std::string&) {
    auto result = parser.parse(padded);
    if (result.error()) return 0;
    root = result.value();
    return 1;
  }
  // This simdjson has no indented writer.
  std::string write(bool indented) { return indented ? std::string() : simdjson::minify(root); }
};

}  // namespace

int main(int argc, char** argv) { return bench::run<simdjson_adapter>(argc, argv); }
