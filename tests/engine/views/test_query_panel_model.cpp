// What the query panel receives from the engine: a JSONPath run's output text, and the aids
// for a document that parsed or for text that did not.

#include <gtest/gtest.h>

#include <string>

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/views/query/query_panel_model.h"

namespace vellumtide::query {
namespace {

// Checks the two things handed to the query panel: the text of a JSONPath run and the document of
// aids. Each case here gives a query, a document and either an output, an error or neither, where
// a null pointer marks what is absent. The aids are built from a parsed root or from a null
// pointer, then written as compact JSON and searched for fragments.
struct output_case {
  const char* query;
  const char* document;
  const char* output;  // nullptr: no output
  const char* error;   // nullptr: no error
};

TEST(QueryPanelModel, JsonPathOutputIsTheIndentedListOrNothing) {
  const output_case cases[] = {
      {"$", R"({"a":[1]})", "[\n  {\n    \"a\": [\n      1\n    ]\n  }\n]", nullptr},
      {"$.missing", R"({"a":1})", "[]", nullptr},
      {"$", "0", nullptr, nullptr},
      {"$[?(@.a.b)]", R"([{"a":{"b":1}},{}])", nullptr,
       "jsonPath: Cannot read properties of undefined (reading 'b'): @.a.b"},
  };
  jsonpath::evaluator evaluator;
  for (const output_case& c : cases) {
    const auto doc = json::parse(c.document);
    ASSERT_TRUE(doc.ok());
    const auto output = jsonpath_output(evaluator, c.query, *doc);
    // Success has two forms: $ on the document 0 gives no output at all, while a missing member
    // gives the text "[]".
    if (c.error) {
      ASSERT_FALSE(output.ok()) << c.query;
      EXPECT_EQ(output.error().message, c.error);
      continue;
    }
    ASSERT_TRUE(output.ok()) << c.query << ": " << output.error().message;
    EXPECT_EQ(output->has_value(), c.output != nullptr) << c.query;
    if (c.output) EXPECT_EQ(**output, c.output) << c.query;
  }
}

TEST(QueryPanelModel, AidsFollowTheDocument) {
  const auto doc = json::parse(R"([{"name":"Ada","age":36}])");
  ASSERT_TRUE(doc.ok());
  const std::string parsed = json::write(query_aids_document(&doc->root()).root(), json::layout::compact);
  EXPECT_NE(parsed.find(R"("fields":["name","age"])"), std::string::npos) << parsed;
  EXPECT_NE(parsed.find(R"({"label":"All name","value":"[.[] | .name]")"), std::string::npos) << parsed;

  // A null root stands for text that did not parse: the field list is then empty, but the fixed
  // filters are still offered.
  const std::string unparsed = json::write(query_aids_document(nullptr).root(), json::layout::compact);
  EXPECT_NE(unparsed.find(R"("fields":[])"), std::string::npos) << unparsed;
  EXPECT_NE(unparsed.find(R"({"label":"To entries","value":"to_entries")"), std::string::npos) << unparsed;
}

}  // namespace
}  // namespace vellumtide::query
