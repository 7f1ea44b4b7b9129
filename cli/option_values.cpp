/*
 * Splits arguments in one pass from left to right into option values and at most one operand,
 * stopping at the first problem. The result holds views into the caller's arguments, so their text
 * must outlive it.
 */
#include "cli/option_values.h"

#include <string>

#include "cli/input.h"

namespace vellumtide::cli {

std::optional<option_values> split_option_values(std::span<const std::string_view> args,
                                                 std::span<const std::string_view> known_options) {
  option_values out;
  bool have_operand = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg.starts_with("--")) {
      const std::size_t equals = arg.find('=');
      const std::string_view name = arg.substr(0, equals);
      bool known = false;
      for (const std::string_view option : known_options) known |= name == option;
      if (!known) {
        print_error("unknown option " + std::string(name));
        return std::nullopt;
      }
      if (equals != std::string_view::npos) {
        // Only the first "=" splits, so "--a=b=c" gives "b=c" and "--a=" an empty value. A
        // repeated option keeps its last value.
        out.values[name] = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        // Takes the next argument whatever it looks like, even one starting with "--", and steps
        // past it.
        out.values[name] = args[++i];
      } else {
        print_error("option " + std::string(name) + " needs a value");
        return std::nullopt;
      }
    } else if (!have_operand) {
      out.operand = arg;
      have_operand = true;
    } else {
      print_error("only one input may be given");
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace vellumtide::cli
