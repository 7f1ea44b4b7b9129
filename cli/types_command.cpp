// types: type declarations for one of nine languages from a sample JSON document.

#include <iostream>
#include <string>

#include "cli/command.h"
#include "cli/input.h"
#include "engine/json/parse.h"
#include "engine/text/utf.h"
#include "engine/tools/types/generate_types.h"

namespace vellumtide::cli {

int run_types(const arguments& args) {
  const std::string_view id = args.value("--lang", "typescript");
  const auto language = tools::type_language_from_id(id);
  if (!language) {
    print_error("unknown language '" + std::string(id) + "'; one of " + tools::choice_ids(tools::type_languages()));
    return kExitUsage;
  }
  const auto text = read_input(args.operand());
  if (!text) return kExitUsage;
  // A blank sample counts as an empty object, as on the page.
  const std::string_view sample = text::trim_js_whitespace(*text).empty() ? std::string_view("{}") : *text;
  const auto document = json::parse(sample);
  if (!document) {
    std::cerr << "Invalid JSON. Please check your JSON syntax.\n";
    return kExitNotApplied;
  }
  const auto declarations = tools::generate_types(document->root(), *language, args.value("--name", "Root"));
  if (!declarations) {
    std::cerr << (declarations.error().message.empty() ? "Generation failed" : declarations.error().message) << '\n';
    return kExitNotApplied;
  }
  std::cout << *declarations;
  return kExitOk;
}

}  // namespace vellumtide::cli
