// schema: validate a document against a schema, generate a schema from a sample, show the
// schema library, and make mock rows from a schema.

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <iostream>
#include <utility>

#include "cli/command.h"
#include "cli/input.h"
#include "cli/output.h"
#include "engine/json/builder.h"
#include "engine/json/write.h"
#include "engine/tools/input_document.h"
#include "engine/tools/schema/generate.h"
#include "engine/tools/schema/library.h"
#include "engine/tools/schema/mock.h"
#include "engine/tools/schema/validate.h"

namespace vellumtide::cli {
namespace {

using named = std::pair<std::string_view, json::value>;
namespace schema = tools::schema;

int run_validate(std::span<const std::string_view> args) {
  if (args.size() != 2) {
    print_error("schema validate needs DATA and SCHEMA");
    return kExitUsage;
  }
  if (args[0] == "-" && args[1] == "-") {
    print_error("only one input can be standard input");
    return kExitUsage;
  }
  const auto data = read_input(args[0]);
  if (!data) return kExitUsage;
  const auto schema_text = read_input(args[1]);
  if (!schema_text) return kExitUsage;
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
  json::document_builder out;
  std::vector<json::value> errors;
  errors.reserve(checked.errors.size());
  for (const schema::validation_error& e : checked.errors) {
    const std::array<named, 2> fields{named{"path", out.string(e.path)}, named{"message", out.string(e.message)}};
    errors.push_back(out.object(fields));
  }
  const std::array<named, 2> report{named{"valid", json::value::boolean(checked.valid)},
                                    named{"errors", out.array(errors)}};
  const int printed = print_indented(out.object(report), "The validation report");
  return printed == kExitOk && !checked.valid ? kExitNotApplied : printed;
}

int run_generate(std::span<const std::string_view> args) {
  const auto parsed = split_args(args, {});
  if (!parsed) return kExitUsage;
  const auto text = read_input(parsed->operand);
  if (!text) return kExitUsage;
  const auto data = tools::read_input_document(*text);
  if (!data) {
    print_error("Invalid JSON: " + data.error().message);
    return kExitNotApplied;
  }
  const auto generated = schema::generate_schema(data->root());
  if (!generated) {
    print_error(generated.error().message.empty() ? "Failed to generate schema" : generated.error().message);
    return kExitNotApplied;
  }
  return print_indented(generated->root(), "The generated schema");
}

int run_library(std::span<const std::string_view> args) {
  if (args.size() > 1) {
    print_error("schema library takes at most one NAME");
    return kExitUsage;
  }
  if (args.empty()) {
    for (const schema::schema_template& entry : schema::schema_library()) std::cout << entry.name << '\n';
    return kExitOk;
  }
  const schema::schema_template* entry = schema::find_template(args[0]);
  if (!entry) {
    print_error("no schema named '" + std::string(args[0]) + "' in the library; run 'schema library' for the names");
    return kExitUsage;
  }
  std::cout << schema::template_schema_text(*entry) << '\n';
  return kExitOk;
}

std::optional<double> read_number(std::string_view option, std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    print_error(std::string(option) + " needs a number, not '" + std::string(text) + "'");
    return std::nullopt;
  }
  return value;
}

int run_mock(std::span<const std::string_view> args) {
  schema::mock_request request;
  std::string_view source;
  bool have_source = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--rows" || arg == "--seed" || arg == "--profile") {
      if (i + 1 == args.size()) {
        print_error(std::string(arg) + " needs a value");
        return kExitUsage;
      }
      const std::string_view value = args[++i];
      if (arg == "--profile") {
        request.profile = value;
        continue;
      }
      const auto number = read_number(arg, value);
      if (!number) return kExitUsage;
      (arg == "--rows" ? request.rows : request.seed) = *number;
    } else if (arg.starts_with("--")) {
      print_error("unknown option " + std::string(arg));
      return kExitUsage;
    } else if (have_source) {
      print_error("only one schema may be given");
      return kExitUsage;
    } else {
      source = arg;
      have_source = true;
    }
  }
  if (!have_source) {
    print_error("schema mock needs a SCHEMA (a file, or - for standard input)");
    return kExitUsage;
  }
  const auto text = read_input(source);
  if (!text) return kExitUsage;
  const auto schema_doc = tools::read_input_document(*text);
  if (!schema_doc || schema_doc->root().is_null()) {
    print_error(std::string(schema::kInvalidSchemaMessage));
    return kExitNotApplied;
  }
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

}  // namespace

int run_schema(std::span<const std::string_view> args) {
  const std::string_view action = args.empty() ? std::string_view() : args[0];
  const std::span<const std::string_view> rest = args.empty() ? args : args.subspan(1);
  if (action == "validate") return run_validate(rest);
  if (action == "generate") return run_generate(rest);
  if (action == "library") return run_library(rest);
  if (action == "mock") return run_mock(rest);
  print_error("schema needs one of: validate, generate, library, mock; see 'vellumtide-cli schema --help'");
  return kExitUsage;
}

}  // namespace vellumtide::cli
