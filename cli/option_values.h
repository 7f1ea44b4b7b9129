#pragma once
// Arguments of commands whose options carry values: "--option VALUE" or "--option=VALUE",
// plus at most one operand ("-", standard input, when none is given).

#include <map>
#include <optional>
#include <span>
#include <string_view>

namespace vellumtide::cli {

struct option_values {
  std::map<std::string_view, std::string_view> values;  // by option name, "--" included
  std::string_view operand = "-";

  std::string_view get(std::string_view option, std::string_view fallback) const {
    const auto it = values.find(option);
    return it == values.end() ? fallback : it->second;
  }
};

// Prints a usage error and returns nothing on an unknown option, a missing value or a
// second operand.
std::optional<option_values> split_option_values(std::span<const std::string_view> args,
                                                 std::span<const std::string_view> known_options);

}  // namespace vellumtide::cli
