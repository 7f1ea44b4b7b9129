// Filter expressions against Node: the interpreter follows ECMAScript's value rules
// (==, relational reads, +, bit operators, typeof, the string, list and number methods),
// so random expressions must give the type and text Node gives.

#include <gtest/gtest.h>

#include <string>

#include "engine/json/parse.h"
#include "engine/views/jsonpath/expression_parser.h"
#include "engine/views/jsonpath/interpreter.h"
#include "tests/engine/node_oracle.h"

using namespace vellumtide;
using namespace vellumtide::jsonpath;

TEST(JsonPathNodeDifferential, ExpressionsGiveNodesTypeAndText) {
  int checked = 0;
  for (const auto& record :
       vellumtide::testing::node_records("views/differential/expressions.cjs", "{corpus} 4000 11",
                                           "jsonpath_expressions.jsonl")) {
    const std::string expr(record.root().find("expr")->as_string());
    const auto parsed = parse_expression(expr);
    ASSERT_TRUE(parsed.ok()) << expr << ": " << parsed.error().message;
    const auto value = evaluate_expression(*parsed, expression_variables{});
    ASSERT_TRUE(value.ok()) << expr << ": " << value.error().message;
    EXPECT_EQ(type_name(*value), record.root().find("type")->as_string()) << expr;
    const auto text = to_string(*value);
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(*text, record.root().find("text")->as_string()) << expr;
    ++checked;
  }
  EXPECT_EQ(checked, 4000);
}
