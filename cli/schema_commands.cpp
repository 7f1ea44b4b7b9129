// schema: validate a document against a schema, generate a schema from a sample, show the
// schema library, and make mock rows from a schema.

#include <charconv>
#include <chrono>
#include <cmath>
#include <iostream>
#include <utility>

#include "cli/command.h"
#include "cli/input.h"
#include "cli/output.h"
#include "engine/json/write.h"
#include "engine/tools/input_document.h"
#include "engine/tools/schema/generate.h"
#include "engine/tools/schema/library.h"
#include "engine/tools/schema/mock.h"
#include "engine/tools/schema/schema_json.h"
#include "engine/tools/schema/validate.h"

namespace vellumtide::cli {
namespace {

namespace schema = tools::schema;

}  // namespace

// Reads the document first and the schema second. Standard input can supply only one of them,
// since its end is reached by the first read.
int run_schema_validate(const arguments& args) {
  if (args.operand(0) == "-" && args.operand(1) == "-") {
    print_error("only one input can be standard input");
    return kExitUsage;
  }
  const auto data = read_input(args.operand(0));
  if (!data) return kExitUsage;
  const auto schema_text = read_input(args.operand(1));
  if (!schema_text) return kExitUsage;
  // The outcome has two layers. An empty outer one means there was nothing to validate and counts
  // as a usage error; the inner one holds either an error or the result.
  const auto outcome = schema::validate_texts(*data, *schema_text);
  if (!outcome) {
    print_error("Enter JSON and Schema to validate");
    return kExitUsage;
  }
  if (!*outcome) {
    print_error(outcome->error().message);
    return kExitNotApplied;
  }
  const schema::validation_result& checked = outcome->value();
  const int printed = print_indented(schema::validation_document(checked).root(), "The validation report");
  // The report is printed for a valid and an invalid document alike, and the status tells them
  // apart: an invalid one turns kExitOk into kExitNotApplied. If printing failed, its own status
  // is kept.
  return printed == kExitOk && !checked.valid ? kExitNotApplied : printed;
}

int run_schema_generate(const arguments& args) {
  const auto text = read_input(args.operand());
  if (!text) return kExitUsage;
  const auto data = tools::read_input_document(*text);
  if (!data) {
    print_error("Invalid JSON: " + data.error().message);
    return kExitNotApplied;
  }
  const auto generated = schema::generate_schema(data->root());
  if (!generated) {
    // An error may come with an empty message, so a general one stands in for it.
    print_error(generated.error().message.empty() ? "Failed to generate schema" : generated.error().message);
    return kExitNotApplied;
  }
  return print_indented(generated->root(), "The generated schema");
}

// With no operand it lists the names one per line, each usable as the operand of a second call,
// which prints that schema's text.
int run_schema_library(const arguments& args) {
  if (args.operand_count() == 0) {
    for (const schema::schema_template& entry : schema::schema_library()) std::cout << entry.name << '\n';
    return kExitOk;
  }
  const schema::schema_template* entry = schema::find_template(args.operand());
  if (!entry) {
    print_error("no schema named '" + std::string(args.operand()) + "' in the library; run 'schema library' for the names");
    return kExitUsage;
  }
  std::cout << schema::template_schema_text(*entry) << '\n';
  return kExitOk;
}

namespace {

// Accepts the text only if all of it is a finite number. "1e3" gives 1000; "10px" stops at the "p"
// and is refused, and "1e999" is out of range. from_chars also parses "inf" and "nan", which is
// why isfinite is checked as well.
std::optional<double> read_number(std::string_view option, std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    print_error(std::string(option) + " needs a number, not '" + std::string(text) + "'");
    return std::nullopt;
  }
  return value;
}

}  // namespace

// Options are checked before the input is read, so a bad number fails without waiting on standard
// input.
int run_schema_mock(const arguments& args) {
  schema::mock_request request;
  // The fallback is the field's own value, so leaving out --profile keeps the default of
  // mock_request. The loop below does the same for rows and seed by skipping options not given.
  request.profile = args.value("--profile", request.profile);
  for (const std::string_view option : {"--rows", "--seed"}) {
    if (!args.has(option)) continue;
    const auto number = read_number(option, args.value(option));
    if (!number) return kExitUsage;
    (option == "--rows" ? request.rows : request.seed) = *number;
  }
  const std::string_view source = args.operand();
  const auto text = read_input(source);
  if (!text) return kExitUsage;
  const auto schema_doc = tools::read_input_document(*text);
  // A schema that is JSON null parses without error but is refused with the same message as
  // invalid JSON. The order matters: root() can be asked for only once parsing has succeeded.
  if (!schema_doc || schema_doc->root().is_null()) {
    print_error(std::string(schema::kInvalidSchemaMessage));
    return kExitNotApplied;
  }
  // The request carries the current time in milliseconds since the epoch, so it must be set before
  // generate_mock is called.
  request.now_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  const auto rows = schema::generate_mock(*schema_doc, request);
  if (!rows) {
    print_error(rows.error().message);
    return kExitNotApplied;
  }
  return print_indented(rows->root(), "The mock data");
}

}  // namespace vellumtide::cli
