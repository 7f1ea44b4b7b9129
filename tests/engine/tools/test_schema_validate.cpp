/*
 * Runs data and schema texts through validate_texts and compares the errors, in order, with
 * expected lines. errors_of flattens an outcome to such lines, and an empty list means the data is
 * valid. The last test calls validate on values built in memory, because going past the depth
 * limit ends the run with an error of its own and not with a list of validation errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/builder.h"
#include "engine/tools/schema/validate.h"

namespace vellumtide::tools::schema {
namespace {

// Errors as "path: message" lines.
std::vector<std::string> errors_of(std::string_view data, std::string_view schema) {
  // The outcome has three layers: no value when a text is blank, an error when validation could
  // not be carried out, and otherwise the list of validation errors. The first two give one line
  // in place of that list, so the caller's comparison shows the cause.
  const auto outcome = validate_texts(data, schema);
  EXPECT_TRUE(outcome.has_value()) << data;
  if (!outcome) return {"(no result)"};
  EXPECT_TRUE(outcome->ok()) << data;
  if (!outcome->ok()) return {outcome->error().message};
  std::vector<std::string> lines;
  for (const validation_error& e : outcome->value().errors) lines.push_back(e.path + ": " + e.message);
  // The flag must agree with the list on each call that gets this far, including those where a
  // text does not parse.
  EXPECT_EQ(outcome->value().valid, lines.empty());
  return lines;
}

using lines = std::vector<std::string>;

struct validation_case {
  const char* name;
  const char* data;
  const char* schema;
  lines expected;
};

// A wrong type ends the checks on that value, so "abc" against type integer reports neither
// minLength nor enum. Other failures add up in a fixed order: 5 against minimum 6, maximum 4 and
// both exclusive bounds at 5 gives four lines. In an object, missing required names come first,
// then member errors in data order, additional properties and property counts. Paths drop root for
// members of a root object, as in a.b, while elements of a root array keep it, as in root[1].
TEST(SchemaValidate, KeywordsAndMessages) {
  // enum and uniqueItems behave as comparisons of compact text: 1.0 is written as 1 and matches
  // it, 1e400 becomes infinity, is written as null and matches null, and objects with their
  // members in another order differ. Lengths count UTF-16 units, so one emoji has length 2 and
  // breaks both minLength 3 and maxLength 1. In doubles 0.3 / 0.1 falls just short of 3, hence no
  // multiple. A member whose schema is false, 0, null or "" is not checked, yet counts as declared
  // for additionalProperties.
  const validation_case cases[] = {
      {"type failure stops the node", R"("abc")", R"({"type":"integer","minLength":10,"enum":[1]})",
       {"root: Expected type integer, got string"}},
      {"type failure stops an object's later checks too", R"({"a":1})",
       R"({"type":"array","minProperties":2,"additionalProperties":false,"properties":{}})",
       {"root: Expected type array, got object"}},
      {"null is named null", "null", R"({"type":"string"})", {"root: Expected type string, got null"}},
      {"type list", "true", R"({"type":["string","number"]})", {"root: Expected type string or number, got boolean"}},
      {"empty type list matches nothing", "1", R"({"type":[]})", {"root: Expected type , got number"}},
      {"unknown type name", "1", R"({"type":"int"})", {"root: Expected type int, got number"}},
      {"integer accepts 2.0", "2.0", R"({"type":"integer"})", {}},
      {"integer refuses 2.5", "2.5", R"({"type":"integer"})", {"root: Expected type integer, got number"}},
      {"number accepts whole numbers", "2", R"({"type":"number"})", {}},
      {"infinity is not an integer", "1e400", R"({"type":"integer"})", {"root: Expected type integer, got number"}},
      {"array is not object", "[]", R"({"type":"object"})", {"root: Expected type object, got array"}},
      {"empty type string is skipped", "1", R"({"type":""})", {}},
      {"enum message", "2", R"({"enum":["a",1,null]})", {R"(root: Value must be one of: "a", 1, null)"}},
      {"enum 1.0 matches 1", "1.0", R"({"enum":[1]})", {}},
      {"enum infinity is written as null", "null", R"({"enum":[1e400]})", {}},
      {"enum object member order counts", R"({"b":1,"a":2})", R"({"enum":[{"a":2,"b":1}]})",
       {R"(root: Value must be one of: {"a":2,"b":1})"}},
      {"const", R"([1,2])", R"({"const":[1,3]})", {"root: Value must be exactly [1,3]"}},
      {"const null is present", "1", R"({"const":null})", {"root: Value must be exactly null"}},
      {"lengths count UTF-16 units", R"("😀")", R"({"minLength":3,"maxLength":1})",
       {"root: String length must be >= 3", "root: String length must be <= 1"}},
      {"pattern matches", R"("usd")", R"({"pattern":"^[a-z]{3}$"})", {}},
      {"pattern is case-sensitive", R"("USD")", R"({"pattern":"^[a-z]{3}$"})",
       {"root: String must match pattern ^[a-z]{3}$"}},
      {"pattern searches", R"("abc")", R"({"pattern":"b"})", {}},
      {"pattern dot stops at line breaks", R"("a\nb")", R"({"pattern":"a.b"})", {"root: String must match pattern a.b"}},
      {"invalid pattern", R"("x")", R"({"pattern":"["})", {"root: Invalid regex pattern in schema"}},
      {"pattern ignores non-strings", "5", R"({"pattern":"["})", {}},
      {"bounds", "5", R"({"minimum":6,"maximum":4,"exclusiveMinimum":5,"exclusiveMaximum":5})",
       {"root: Value must be >= 6", "root: Value must be <= 4", "root: Value must be > 5", "root: Value must be < 5"}},
      {"numbers in messages as number text", "0", R"({"minimum":0.5,"exclusiveMinimum":1e21})",
       {"root: Value must be >= 0.5", "root: Value must be > 1e+21"}},
      {"infinite bounds", "0", R"({"minimum":1e400,"enum":[1e400]})",
       {"root: Value must be one of: null", "root: Value must be >= Infinity"}},
      {"0.3 is no multiple of 0.1", "0.3", R"({"multipleOf":0.1})", {"root: Value must be a multiple of 0.1"}},
      {"10 is a multiple of 2.5", "10", R"({"multipleOf":2.5})", {}},
      {"multipleOf 0 always fails", "0", R"({"multipleOf":0})", {"root: Value must be a multiple of 0"}},
      {"item counts", "[1,2]", R"({"minItems":3,"maxItems":1})",
       {"root: Array must have >= 3 items", "root: Array must have <= 1 items"}},
      {"unique once per array", "[1,2,1,2]", R"({"uniqueItems":true})", {"root: Array items must be unique"}},
      {"unique compares compact texts", R"([{"a":1},{"a":1.0}])", R"({"uniqueItems":true})",
       {"root: Array items must be unique"}},
      {"uniqueItems must be exactly true", "[1,1]", R"({"uniqueItems":1})", {}},
      {"items at root", R"([1,"x",2,"y"])", R"({"items":{"type":"integer"}})",
       {"root[1]: Expected type integer, got string", "root[3]: Expected type integer, got string"}},
      {"items as a list imposes nothing", R"(["x"])", R"({"items":[{"type":"integer"}]})", {}},
      {"required in list order", "{}", R"({"required":["id","name"]})",
       {R"(root: Missing required property "id")", R"(root: Missing required property "name")"}},
      {"required names that are not strings", R"({"1":0})", R"({"required":[1,null]})",
       {R"(root: Missing required property "null")"}},
      {"member paths", R"({"a":{"b":5},"list":[0,1,"x"]})",
       R"({"properties":{"a":{"properties":{"b":{"type":"string"}}},"list":{"items":{"type":"number"}}}})",
       {"a.b: Expected type string, got number", "list[2]: Expected type number, got string"}},
      {"a member named root keeps its full path", R"({"root":{"root":1}})",
       R"({"properties":{"root":{"properties":{"root":{"type":"string"}}}}})",
       {"root.root: Expected type string, got number"}},
      {"members in data order", R"({"b":"x","a":"y"})", R"({"properties":{"a":{"type":"number"},"b":{"type":"number"}}})",
       {"b: Expected type number, got string", "a: Expected type number, got string"}},
      {"falsy member schemas are skipped", R"({"a":1,"b":2,"c":3,"d":4})",
       R"({"properties":{"a":false,"b":0,"c":null,"d":""},"additionalProperties":false})", {}},
      {"additional properties", R"({"a":1,"x":2,"y":3})", R"({"properties":{"a":{}},"additionalProperties":false})",
       {R"(root: Additional property "x" is not allowed)", R"(root: Additional property "y" is not allowed)"}},
      {"additionalProperties false needs properties", R"({"x":1})", R"({"additionalProperties":false})", {}},
      {"additionalProperties as a schema imposes nothing", R"({"x":1})",
       R"({"properties":{},"additionalProperties":{"type":"string"}})", {}},
      {"property counts", R"({"a":1,"b":2})", R"({"minProperties":3,"maxProperties":1})",
       {"root: Object must have >= 3 properties", "root: Object must have <= 1 properties"}},
      {"object order: required, members, additional, counts", R"({"x":1,"a":"s"})",
       R"({"maxProperties":1,"additionalProperties":false,"properties":{"a":{"type":"number"}},"required":["z"]})",
       {R"(root: Missing required property "z")", "a: Expected type number, got string",
        R"(root: Additional property "x" is not allowed)", "root: Object must have <= 1 properties"}},
      {"keywords of the wrong kind are skipped", R"("abc")", R"({"minLength":"9","enum":"abc","required":"x"})", {}},
      {"unknown keywords are ignored", R"({"a":1})",
       R"({"allOf":[{"type":"string"}],"$ref":"#/x","not":{},"format":"email","contains":{"type":"string"}})", {}},
      {"schemas that are not objects impose nothing", "1", "[1,2]", {}},
      {"true as a schema", "1", "true", {}},
      {"member schema true", R"({"a":1})", R"({"properties":{"a":true}})", {}},
  };
  for (const validation_case& c : cases) EXPECT_EQ(errors_of(c.data, c.schema), c.expected) << c.name;
}

TEST(SchemaValidate, TextsThatDoNotParse) {
  EXPECT_EQ(errors_of("{", R"({"type":"string"})"), lines{"root: Invalid JSON: Cannot parse the JSON content"});
  // With both texts broken, the data error is reported alone.
  EXPECT_EQ(errors_of("{", "{"), lines{"root: Invalid JSON: Cannot parse the JSON content"});
  EXPECT_EQ(errors_of("1", "{,}"), lines{"schema: Invalid Schema: Cannot parse the JSON schema"});
  // null parses, but as a schema it is reported like a text that does not. As data it is an
  // ordinary value, as the next line shows.
  EXPECT_EQ(errors_of("1", "null"), lines{"schema: Invalid Schema: Cannot parse the JSON schema"});
  EXPECT_EQ(errors_of("null", R"({"type":"null"})"), lines{});
  // Blank text gives no outcome at all, so these two calls bypass errors_of, which expects one.
  EXPECT_FALSE(validate_texts("  ", R"({"type":"string"})").has_value());
  EXPECT_FALSE(validate_texts("1", "\n").has_value());
}

TEST(SchemaValidate, RunawayPatternCountsAsNoMatch) {
  // The closing ! rules out a match, but a backtracking matcher could try about 2^39 ways of
  // splitting the 40 letters into groups before finding that out. The search has to be cut off,
  // and that is reported as an ordinary mismatch.
  const std::string data = "\"" + std::string(40, 'a') + "!\"";
  EXPECT_EQ(errors_of(data, R"({"pattern":"^(a+)+$"})"), lines{"root: String must match pattern ^(a+)+$"});
}

TEST(SchemaValidate, LargeArraysAndWideSchemas) {
  std::string data = "[", schema = R"({"uniqueItems":true,"items":{"properties":{)";
  // Element i has the key k(i mod 40) and the value i, so these 500 elements all differ. The first
  // 40 passes also declare the 40 keys in the schema, each with maximum 498.
  for (int i = 0; i < 500; ++i) {
    const std::string separator = i ? "," : "";
    data += separator + "{\"k" + std::to_string(i % 40) + "\":" + std::to_string(i) + "}";
    if (i < 40) schema += separator + "\"k" + std::to_string(i) + "\":{\"maximum\":498}";
  }
  // Repeats element 0, which makes the array's one duplicate.
  data += R"(,{"k0":0}])";
  schema += "}}}";
  // Of the values just 499 exceeds 498, and 499 mod 40 is 19, hence k19. The outer parentheses
  // keep the macro from splitting the list at its comma.
  EXPECT_EQ(errors_of(data, schema),
            (lines{"root: Array items must be unique", "root[499].k19: Value must be <= 498"}));
}

TEST(SchemaValidate, DeepDocumentsValidate) {
  const std::size_t depth = json::kMaxDepth - 1;
  std::string data(depth, '[');
  data += "\"x\"" + std::string(depth, ']');
  std::string schema;
  // The schema goes half as far down as the data, so its integer type meets an array and not the
  // "x". With one element per level there is a single path to follow and one error.
  for (std::size_t i = 0; i < depth / 2; ++i) schema += R"({"items":)";
  schema += R"({"type":"integer"})" + std::string(depth / 2, '}');
  const auto found = errors_of(data, schema);
  ASSERT_EQ(found.size(), 1u);
  // The path grows by an index at each level, so just its end and the message are compared.
  EXPECT_TRUE(found[0].ends_with("]: Expected type integer, got array"));
}

TEST(SchemaValidate, ValuesBuiltPastTheLimitFailWithAMessage) {
  json::document_builder builder;
  json::value data = json::value::number(1);
  // The <= makes one level more than the limit. The schema below gets as many items levels,
  // because validation goes down only where the schema describes the elements; under a shallow
  // schema the data's full depth would not be reached.
  for (std::size_t i = 0; i <= kMaxValidationDepth; ++i) data = builder.array(std::span<const json::value>(&data, 1));
  json::value schema = builder.object(std::span<const json::member>{});
  for (std::size_t i = 0; i <= kMaxValidationDepth; ++i) {
    const std::pair<std::string_view, json::value> items{"items", schema};
    schema = builder.object(std::span(&items, 1));
  }
  const auto result = validate(data, schema);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message, "Data is nested too deeply to validate (more than 10000 levels)");
}

}  // namespace
}  // namespace vellumtide::tools::schema
