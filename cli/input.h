#pragma once
// Reading a document for a command: a file name, "-" or nothing for standard input.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vellumtide::cli {

// The text of the one input argument, which must be UTF-8. Prints the problem to standard
// error and returns nothing when it cannot be read.
std::optional<std::string> read_input(std::string_view path);

// Splits arguments into flags (starting with "--") and at most one operand. Prints a usage
// error and returns false on anything else.
struct parsed_args {
  std::vector<std::string_view> flags;
  std::string_view operand = "-";
};
std::optional<parsed_args> split_args(std::span<const std::string_view> args, std::span<const std::string_view> known_flags);

void print_error(std::string_view message);

}  // namespace vellumtide::cli
