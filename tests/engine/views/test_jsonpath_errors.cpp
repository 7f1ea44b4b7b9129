// JSONPath failures as triples: every syntax error of the expression parser with its
// position, evaluation errors wrapped as "jsonPath: {message}: {expression}", and the
// expression forms that parse but do not evaluate.

#include <gtest/gtest.h>

#include "jsonpath_cases.h"

using namespace jsonpath_cases;

namespace {

// Runs tables of filter and script expressions through one evaluator per test and compares what
// comes back with text written out beside each query. Each row holds a query, a document and an
// expected string, which is either the compact result list or a message starting with "error: ".
// The first table concentrates on text the expression parser rejects, and the second on
// expressions that parse and then succeed or fail during evaluation. The two kinds are told apart
// by the message: evaluation failures carry "jsonPath: " in front and the expression behind, while
// parser failures end with a character position.
constexpr triple kSyntax[] = {
    {"$[?(@.)]", kPeople, "error: Unexpected  at character 5"},
    {"$[?(@.age >)]", kPeople, "error: Expected expression after > at character 10"},
    {"$[?(@.age ===)]", kPeople, "error: Expected expression after === at character 12"},
    {"$[?((@.age)]", kPeople, "error: Unclosed ( at character 9"},
    {"$[?(@.name == 'x)]", kPeople, R"(error: Unclosed quote after "x" at character 15)"},
    {R"($[?(@.name == "x)])", kPeople, R"(error: Unclosed quote after "x" at character 15)"},
    {"$[?(@.a[1)]", kPeople, "error: Unclosed [ at character 8"},
    {"$[?(1e)]", kPeople, "error: Expected exponent (1e) at character 2"},
    {"$[?(1e+)]", kPeople, "error: Expected exponent (1e+) at character 3"},
    {"$[?(1a)]", kPeople, "error: Variable names cannot start with a number (1a) at character 1"},
    {"$[?(1..2)]", kPeople, "error: Unexpected period at character 2"},
    {"$[?(.)]", kPeople, "error: Unexpected period at character 1"},
    {"$[?(-)]", kPeople, "error: missing unaryOp argument at character 1"},
    {"$[?(typeof)]", kPeople, "error: jsonPath: typeof is not defined: typeof"},
    {"$[?(/abc)]", kPeople, "error: Unclosed Regex at character 4"},
    {"$[?(@.a ? 1)]", kPeople, "error: Expected : at character 10"},
    {"$[?(@.a ? : 1)]", kPeople, "error: Expected expression at character 9"},
    {"$[?(f(1,,2))]", kPeople, "error: Unexpected token , at character 5"},
    {"$[?([1 2])]", kPeople, R"([{"name":"Ada","age":36,"active":true,"id":1},{"name":"Bob","age":"25","active":false,"id":2},{"name":"Jo","age":20,"child":{"name":"Kid"},"id":"3"}])"},
    {"$[?(f(1 2))]", kPeople, "error: jsonPath: f is not defined: f(1 2)"},
    {"$[?(f(1)]", kPeople, "error: Expected ) at character 3"},
    {"$[?([1,2)]", kPeople, "error: Expected ] at character 4"},
    {"$[?(@ # 1)]", kPeople, R"(error: Unexpected "#" at character 5)"},
    {"$[?(@name)]", kPeople, R"(error: Unexpected "@" at character 0)"},
    {"$[?(#)]", kPeople, R"(error: Unexpected "#" at character 0)"},
    {"$[?(@.name.)]", kPeople, "error: Unexpected  at character 10"},
    {"$[?(@.name.1)]", kPeople, "error: Unexpected 1 at character 10"},
    {"$[?(1 ? 2 : )]", kPeople, "error: Expected expression at character 8"},
    {"$[?(1++)]", kPeople, "error: missing unaryOp argument at character 3"},
    {"$[?('a'++)]", kPeople, "error: Unexpected undefined at character 3"},
    {"$[?(++1)]", kPeople, "error: Unexpected 1 at character 2"},
    {"$[?(@.age > 1 +)]", kPeople, "error: Expected expression after + at character 14"},
    {"$[?(/(/.test(@.name))]", kPeople, "error: Invalid regular expression: missing closing parenthesis at character 3"},
};

constexpr triple kEvaluation[] = {
    {"$[?(foo)]", kPeople, "error: jsonPath: foo is not defined: foo"},
    {"$[?(foo = 1, foo > 0)].name", kPeople, R"(["Ada","Bob","Jo"])"},
    {"$[?(@.x.y)]", kPeople, "error: jsonPath: Cannot read properties of undefined (reading 'y'): @.x.y"},
    {"$[?(@.name.x.y)]", kPeople, "error: jsonPath: Cannot read properties of undefined (reading 'y'): @.name.x.y"},
    {"$[?(this)]", kPeople, "error: jsonPath: Unexpected expression: this"},
    {"$[?(@.age++)]", kPeople, "error: jsonPath: Unexpected expression: @.age++"},
    {"$[?((1, 2))]", kPeople, "error: jsonPath: Unexpected expression: (1, 2)"},
    {"$[?(@.name = 'x')]", kPeople, "error: jsonPath: Invalid left-hand side in assignment: @.name = 'x'"},
    {"$[?(1 = 2)]", kPeople, "error: jsonPath: Invalid left-hand side in assignment: 1 = 2"},
    {"$[?(@.constructor)]", kPeople, "error: jsonPath: Cannot read properties of [object Object] (reading 'constructor'): @.constructor"},
    {"$[?(@.name.constructor)]", kPeople, "error: jsonPath: Cannot read properties of Ada (reading 'constructor'): @.name.constructor"},
    {"$[?(@.__proto__)]", kPeople, "error: jsonPath: Cannot read properties of [object Object] (reading '__proto__'): @.__proto__"},
    {"$[?(@.name.__defineGetter__)]", kPeople, "error: jsonPath: Cannot read properties of Ada (reading '__defineGetter__'): @.name.__defineGetter__"},
    {"$[?(@[@.name])]", kPeople, "error: jsonPath: Cannot convert undefined or null to object: @[@.name]"},
    {"$[?(@[x = 1])]", kPeople, "error: jsonPath: Cannot set properties of undefined (setting 'x'): @[x = 1]"},
    {"$[?(@['na' + 'me'] == 'Ada')].name", kPeople, R"(["Ada"])"},
    {"$[?(@[0 + 'x'])]", kPeople, "[]"},
    {"$[?(@.name.foo())]", kPeople, "error: jsonPath: foo is not a function: @.name.foo()"},
    {"$[?(@?.child?.name)].name", kPeople, R"(error: Unexpected "@" at character 0)"},
    {"$[?(@.nope?.x)]", kPeople, "error: jsonPath: Cannot read properties of undefined (reading 'x'): @.nope?.x"},
    {"$[?(@.name ?? 1)]", kPeople, "error: jsonPath: Unsupported operator ??: @.name ?? 1"},
    {"$[?(@.age ** 2)]", kPeople, "error: jsonPath: Unsupported operator **: @.age ** 2"},
    {"$[?(@.name.toFixed())]", kPeople, "error: jsonPath: toFixed is not a function: @.name.toFixed()"},
    {"$[?(@.age.toFixed(101))]", kPeople, "error: jsonPath: toFixed() digits argument must be between 0 and 100: @.age.toFixed(101)"},
    {"$[?(@.name.repeat(-1))]", kPeople, "error: jsonPath: Invalid count value: -1: @.name.repeat(-1)"},
    {"$[?(@.name.includes(/a/))]", kPeople, "error: jsonPath: First argument to String.prototype.includes must not be a regular expression: @.name.includes(/a/)"},
    {"$[(@.nope.x)]", kPeople, "error: jsonPath: Cannot read properties of undefined (reading 'x'): @.nope.x"},
    {"$[?()]", kPeople, "[]"},
    {"$[()]", kPeople, "[]"},
    {"$[?(@property === 0 ; @property === 2)].name", kPeople, R"(["Jo"])"},
    {"$[?(var x = 2, x === @property)].name", kPeople, R"(["Jo"])"},
    {"$[?(@parentProperty === null && @parent === null)].name", kPeople, R"(["Ada","Bob","Jo"])"},
    {"$[?(@.name === @root[@property].name)].name", kPeople, "error: jsonPath: Cannot convert undefined or null to object: @.name === @root[@property].name"},
};

}  // namespace

// Positions are zero-based offsets into the expression, not into the query, and an @ that stands
// for the current item counts as four characters. "@.age >" has 7 characters but reports 10: 4 for
// the @ and 6 for ".age >". In "@name" the @ is not taken as the current item, so the error stays
// at character 0.
TEST(JsonPathErrors, SyntaxErrorsNameTheirPosition) {
  vellumtide::jsonpath::evaluator evaluator;
  // A few rows are accepted by the parser on purpose. "[1 2]" needs no comma and is a list, which
  // counts as true, so all three people match; "f(1 2)" also parses and fails only because f is
  // not defined. EXPECT_EQ lets the loop go on after a mismatch, and the query identifies the row.
  for (const triple& t : kSyntax) EXPECT_EQ(run(evaluator, t.query, t.document), t.expected) << t.query;
}

// The expression at the end of a message is the text from the query, with @ left as written, so
// changing a query in the table means changing its expected string too.
TEST(JsonPathErrors, EvaluationRulesAndErrors) {
  vellumtide::jsonpath::evaluator evaluator;
  // The rows share one evaluator and run in table order, so a failed query must leave it usable
  // for the next one. The row that reads an undefined foo stands before the row that assigns it.
  for (const triple& t : kEvaluation) EXPECT_EQ(run(evaluator, t.query, t.document), t.expected) << t.query;
}
