/*
 * Turns sample data into a schema with generate_schema and compares it as compact JSON text, so
 * member order counts as well as content. Besides the literal cases, one test feeds a generated
 * schema back to validate with the data it came from, and another checks that data is refused
 * before its schema becomes too deep to read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/json/write.h"
#include "engine/tools/input_document.h"
#include "engine/tools/schema/generate.h"
#include "engine/tools/schema/validate.h"

namespace vellumtide::tools::schema {
namespace {

std::string generated(std::string_view data_text) {
  const auto data = read_input_document(data_text);
  EXPECT_TRUE(data.ok()) << data_text;
  const auto schema = generate_schema(data->root());
  EXPECT_TRUE(schema.ok()) << data_text;
  return schema.ok() ? json::write(schema->root(), json::layout::compact) : schema.error().message;
}

// Elements share one items schema when their schemas are the same, member order included;
// otherwise oneOf gets an entry per element with repeats kept, so [1,2.5,1] gives three. 3.0 has
// no fraction and counts as integer, while 1e400 overflows to infinity and becomes number. Null
// members are left out of both properties and required, and blank input acts as an empty object.
TEST(SchemaGenerate, Rules) {
  const std::pair<const char*, const char*> cases[] = {
      {"null", R"({"type":"null"})"},
      {R"("s")", R"({"type":"string"})"},
      {"3", R"({"type":"integer"})"},
      {"3.0", R"({"type":"integer"})"},
      {"-0.5", R"({"type":"number"})"},
      {"1e400", R"({"type":"number"})"},
      {"false", R"({"type":"boolean"})"},
      {"[]", R"({"type":"array","items":{}})"},
      {"[1,2,3]", R"({"type":"array","items":{"type":"integer"}})"},
      {"[1,2.5,1]", R"({"type":"array","items":{"oneOf":[{"type":"integer"},{"type":"number"},{"type":"integer"}]}})"},
      {R"([{"a":1,"b":"x"},{"b":"y","a":2}])",
       R"({"type":"array","items":{"oneOf":[{"type":"object","properties":{"a":{"type":"integer"},"b":{"type":"string"}},"required":["a","b"]},{"type":"object","properties":{"b":{"type":"string"},"a":{"type":"integer"}},"required":["b","a"]}]}})"},
      {R"({"a":null,"b":[]})", R"({"type":"object","properties":{"b":{"type":"array","items":{}}},"required":["b"]})"},
      {R"({"x":null})", R"({"type":"object","properties":{}})"},
      {"", R"({"type":"object","properties":{}})"},
      {R"({"z":1,"2":true})",
       R"({"type":"object","properties":{"2":{"type":"boolean"},"z":{"type":"integer"}},"required":["2","z"]})"},
      {R"([[1],[2]])", R"({"type":"array","items":{"type":"array","items":{"type":"integer"}}})"},
  };
  for (const auto& [data, schema] : cases) EXPECT_EQ(generated(data), schema) << data;
}

TEST(SchemaGenerate, SampleValidatesAgainstItsSchema) {
  // note is null and so gets no property schema; it still passes because generated schemas do not
  // set additionalProperties.
  const char* sample = R"({"id":7,"tags":["a","b"],"owner":{"name":"n","score":1.5},"rows":[[1,"x"]],"note":null})";
  const auto data = read_input_document(sample);
  const auto schema = generate_schema(data->root());
  ASSERT_TRUE(schema.ok());
  const auto checked = validate(data->root(), schema->root());
  ASSERT_TRUE(checked.ok());
  EXPECT_TRUE(checked->valid);
}

TEST(SchemaGenerate, DepthLimitKeepsTheSchemaReadable) {
  // Every level mixes an array with a number, so every level needs a oneOf: the deepest
  // schema a level of data can give.
  const auto nested = [](std::size_t depth) {
    // nested(2) gives [[1,1],1]. A mixed level of data costs three levels of schema, namely the
    // array schema, its items object and the oneOf list, so 3333 levels of data come close to
    // 10000 levels of schema.
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += "[";
    text += "1";
    for (std::size_t i = 0; i < depth; ++i) text += ",1]";
    return text;
  };
  // At the limit the schema still fits within what a reader accepts.
  const auto at_limit = read_input_document(nested(kMaxGenerationDepth));
  ASSERT_TRUE(at_limit.ok());
  const auto schema = generate_schema(at_limit->root());
  ASSERT_TRUE(schema.ok());
  EXPECT_TRUE(read_input_document(json::write(schema->root(), json::layout::compact)).ok());

  const auto too_deep = read_input_document(nested(kMaxGenerationDepth + 1));
  // The reader accepts this text, so the refusal below comes from the generator's own limit.
  ASSERT_TRUE(too_deep.ok());
  const auto refused = generate_schema(too_deep->root());
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().message, "Data is nested too deeply to generate a schema (more than 3333 levels)");
}

}  // namespace
}  // namespace vellumtide::tools::schema
