/*
 * Pins the built-in catalogue of schema templates: its order, its texts and the functions that
 * list, group and look up entries. Entries store their schema as compact JSON, and
 * template_schema_text gives the same schema indented, which is also the form the listing document
 * carries. A change to the catalogue has to be repeated in the expected lists here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/tools/schema/library.h"
#include "engine/tools/schema/schema_json.h"

namespace vellumtide::tools::schema {
namespace {

TEST(SchemaLibrary, CatalogueInOrder) {
  // Flattened to one line per entry, so a single comparison covers order, count and the three
  // fields.
  std::vector<std::string> seen;
  for (const schema_template& t : schema_library()) {
    seen.push_back(std::string(t.category) + " / " + std::string(t.name) + " / " + std::string(t.description));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "AWS / AWS S3 Bucket / Schema for AWS S3 bucket configuration",
                      "AWS / AWS Lambda Function / Schema for AWS Lambda function configuration",
                      "Google Cloud / Google Cloud Storage / Schema for Google Cloud Storage bucket",
                      "Stripe / Stripe Payment Intent / Schema for Stripe payment intent",
                      "Stripe / Stripe Customer / Schema for Stripe customer object",
                      "Common / REST API User / Common user object schema for REST APIs",
                      "Common / REST API Product / Common product object schema for e-commerce APIs",
                  }));
}

TEST(SchemaLibrary, ListingCarriesEachEntryWithItsLoadedText) {
  const json::document listing = library_document();
  const auto shown = listing.root().items();
  const auto entries = schema_library();
  // Stops the test before shown can be indexed past its end.
  ASSERT_EQ(shown.size(), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The expected entry goes through parse and write as well, so differences in escaping or
    // spacing cancel out while values and member order still count. The schema member is a string
    // holding the indented text, not a nested object.
    EXPECT_EQ(json::write(shown[i], json::layout::compact),
              json::write(json::parse(std::string(R"({"name":)") + json::quote(entries[i].name) +
                                      R"(,"description":)" + json::quote(entries[i].description) +
                                      R"(,"category":)" + json::quote(entries[i].category) + R"(,"schema":)" +
                                      json::quote(template_schema_text(entries[i])) + "}")
                              ->root(),
                          json::layout::compact));
  }
}

TEST(SchemaLibrary, CategoriesInOrderOfFirstEntry) {
  // Seven entries fall into four categories: AWS, Stripe and Common occur twice in the catalogue
  // but are listed once.
  EXPECT_EQ(library_categories(), (std::vector<std::string_view>{"AWS", "Google Cloud", "Stripe", "Common"}));
}

TEST(SchemaLibrary, EverySchemaIsAnObjectSchemaInKeyOrder) {
  for (const schema_template& t : schema_library()) {
    const auto doc = json::parse(t.schema);
    ASSERT_TRUE(doc.ok()) << t.name;
    const auto members = doc->root().members();
    // The count is exact, so a template with a further top-level keyword such as
    // additionalProperties fails here. It must also hold before the members are indexed below.
    ASSERT_EQ(members.size(), 3u) << t.name;
    EXPECT_EQ(members[0].name(), "type");
    EXPECT_EQ(members[0].value().as_string(), "object");
    EXPECT_EQ(members[1].name(), "properties");
    EXPECT_EQ(members[2].name(), "required");
    EXPECT_EQ(template_schema_text(t), json::write(doc->root(), json::layout::indented));
  }
}

TEST(SchemaLibrary, EntriesHoldTheirConstraints) {
  const schema_template* payment = find_template("Stripe Payment Intent");
  ASSERT_NE(payment, nullptr);
  // Compared as raw text, so a changed space or member order fails even if the schema means the
  // same.
  EXPECT_EQ(payment->schema,
            R"({"type":"object","properties":{"amount":{"type":"integer","minimum":1},)"
            R"("currency":{"type":"string","pattern":"^[a-z]{3}$"},)"
            R"("payment_method_types":{"type":"array","items":{"type":"string","enum":["card","us_bank_account","sepa_debit"]}},)"
            R"("metadata":{"type":"object","additionalProperties":{"type":"string"}}},"required":["amount","currency"]})");
  const schema_template* user = find_template("REST API User");
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->schema,
            R"({"type":"object","properties":{"id":{"type":"integer"},"username":{"type":"string","minLength":3,"maxLength":30},)"
            R"("email":{"type":"string","format":"email"},"firstName":{"type":"string"},"lastName":{"type":"string"},)"
            R"("age":{"type":"integer","minimum":0,"maximum":150},"active":{"type":"boolean"}},"required":["id","username","email"]})");
  // Lookup is case-sensitive: this differs from a catalogue name in case alone and finds nothing.
  EXPECT_EQ(find_template("aws s3 bucket"), nullptr);
}

}  // namespace
}  // namespace vellumtide::tools::schema
