#include <array>

#include "cli/command.h"

namespace vellumtide::cli {

int run_format(std::span<const std::string_view> args);
int run_minify(std::span<const std::string_view> args);
int run_stringify(std::span<const std::string_view> args);
int run_unwrap(std::span<const std::string_view> args);
int run_check(std::span<const std::string_view> args);
int run_fix(std::span<const std::string_view> args);

std::span<const command> commands() {
  static const std::array table{
      command{"format", "Beautify: indent with two spaces, unwrapping a document that is a JSON string",
              "[FILE|-]", run_format},
      command{"minify", "Minify: write without whitespace (invalid JSON gets its whitespace collapsed)",
              "[FILE|-]", run_minify},
      command{"stringify", "Stringify: write the document as one JSON string", "[FILE|-]", run_stringify},
      command{"unwrap", "Parse: replace a document that is a JSON string by the string's content", "[FILE|-]",
              run_unwrap},
      command{"check", "Run the structural check (depth, sizes, member names) and the markup check", "[FILE|-]",
              run_check},
      command{"fix", "Fix JSON: repair damaged JSON and print it indented (exit 1: partly fixed, 2: not fixable)",
              "[--changes] [FILE|-]", run_fix},
  };
  return table;
}

}  // namespace vellumtide::cli
