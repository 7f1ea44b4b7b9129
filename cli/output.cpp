/*
 * Builds the whole text within the budget before printing any of it, so a result that is too large
 * leaves standard output empty.
 */
#include "cli/output.h"

#include <iostream>

#include "cli/command.h"
#include "cli/input.h"
#include "engine/json/write.h"

namespace vellumtide::cli {

int print_indented(const json::value& v, std::string_view what) {
  const auto text = json::write_within_budget(v, json::layout::indented, what);
  if (!text) {
    print_error(text.error().message);
    return kExitNotApplied;
  }
  std::cout << *text << '\n';
  return kExitOk;
}

}  // namespace vellumtide::cli
