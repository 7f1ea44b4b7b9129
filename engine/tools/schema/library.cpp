/*
 * Holds a fixed catalogue of schema templates and answers questions about it: which categories
 * there are, which entry has a given name, and how an entry's schema reads when indented. The
 * other functions all go through schema_library(), so a new entry in its array shows up in each of
 * them. The array is static, so spans and pointers to its entries stay valid for the rest of the
 * program.
 */
#include "engine/tools/schema/library.h"

#include <algorithm>
#include <array>

#include "engine/json/parse.h"
#include "engine/json/write.h"

namespace vellumtide::tools::schema {

// The array's size is deduced from the list, so adding an entry needs no count changed. Adjacent
// raw literals join into a single JSON text with nothing put between them, so the comma between
// two members has to stand inside one of the pieces.
std::span<const schema_template> schema_library() {
  // Must be static, since the returned span refers to the array after the function has returned.
  static constexpr std::array entries{
      schema_template{
          "AWS S3 Bucket", "Schema for AWS S3 bucket configuration", "AWS",
          R"({"type":"object","properties":{"BucketName":{"type":"string","minLength":3,"maxLength":63},)"
          R"("Region":{"type":"string"},"Versioning":{"type":"boolean"},"Encryption":{"type":"boolean"}},)"
          R"("required":["BucketName","Region"]})"},
      schema_template{
          "AWS Lambda Function", "Schema for AWS Lambda function configuration", "AWS",
          R"({"type":"object","properties":{"FunctionName":{"type":"string"},)"
          R"("Runtime":{"type":"string","enum":["nodejs18.x","python3.9","java11","go1.x"]},)"
          R"("Handler":{"type":"string"},"MemorySize":{"type":"integer","minimum":128,"maximum":10240},)"
          R"("Timeout":{"type":"integer","minimum":1,"maximum":900}},)"
          R"("required":["FunctionName","Runtime","Handler"]})"},
      schema_template{
          "Google Cloud Storage", "Schema for Google Cloud Storage bucket", "Google Cloud",
          R"({"type":"object","properties":{"name":{"type":"string"},"location":{"type":"string"},)"
          R"("storageClass":{"type":"string","enum":["STANDARD","NEARLINE","COLDLINE","ARCHIVE"]},)"
          R"("versioning":{"type":"boolean"}},"required":["name","location"]})"},
      schema_template{
          "Stripe Payment Intent", "Schema for Stripe payment intent", "Stripe",
          R"({"type":"object","properties":{"amount":{"type":"integer","minimum":1},)"
          R"("currency":{"type":"string","pattern":"^[a-z]{3}$"},)"
          R"("payment_method_types":{"type":"array","items":{"type":"string","enum":["card","us_bank_account","sepa_debit"]}},)"
          R"("metadata":{"type":"object","additionalProperties":{"type":"string"}}},)"
          R"("required":["amount","currency"]})"},
      schema_template{
          "Stripe Customer", "Schema for Stripe customer object", "Stripe",
          R"({"type":"object","properties":{"email":{"type":"string","format":"email"},)"
          R"("name":{"type":"string"},"phone":{"type":"string"},"description":{"type":"string"},)"
          R"("metadata":{"type":"object","additionalProperties":{"type":"string"}}},)"
          R"("required":["email"]})"},
      schema_template{
          "REST API User", "Common user object schema for REST APIs", "Common",
          R"({"type":"object","properties":{"id":{"type":"integer"},)"
          R"("username":{"type":"string","minLength":3,"maxLength":30},)"
          R"("email":{"type":"string","format":"email"},"firstName":{"type":"string"},)"
          R"("lastName":{"type":"string"},"age":{"type":"integer","minimum":0,"maximum":150},)"
          R"("active":{"type":"boolean"}},"required":["id","username","email"]})"},
      schema_template{
          "REST API Product", "Common product object schema for e-commerce APIs", "Common",
          R"({"type":"object","properties":{"id":{"type":"string"},"name":{"type":"string","minLength":1},)"
          R"("price":{"type":"number","minimum":0},"currency":{"type":"string","pattern":"^[A-Z]{3}$"},)"
          R"("description":{"type":"string"},"inStock":{"type":"boolean"},)"
          R"("tags":{"type":"array","items":{"type":"string"}}},"required":["id","name","price"]})"},
  };
  return entries;
}

// Categories come in the order of their first entry, so moving entries in the catalogue can
// reorder this list. Entries of one category need not be adjacent: each is checked against all the
// categories found so far, and the seven entries give four.
std::vector<std::string_view> library_categories() {
  std::vector<std::string_view> out;
  for (const schema_template& entry : schema_library()) {
    if (std::find(out.begin(), out.end(), entry.category) == out.end()) out.push_back(entry.category);
  }
  return out;
}

// The match is exact, including case, and null means no entry has that name. If two entries shared
// a name, the later one could not be reached here, so names need to be unique.
const schema_template* find_template(std::string_view name) {
  // Bound by reference so that the address returned is that of the catalogue's own entry; a copy
  // would be gone once the loop ended.
  for (const schema_template& entry : schema_library()) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// The catalogue stores its schemas without line breaks, so the layout comes from parsing the text
// and writing it out again. The returned string is the caller's own.
std::string template_schema_text(const schema_template& entry) {
  // The catalogue's own texts always parse; a test holds every entry to that.
  const auto doc = json::parse(entry.schema);
  // Should the parse fail, the stored text is returned as it stands, so the caller gets the schema
  // without indentation and no sign of the failure.
  return doc ? json::write(doc->root(), json::layout::indented) : std::string(entry.schema);
}

}  // namespace vellumtide::tools::schema
