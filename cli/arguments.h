#pragma once
// The one argument parser of vellumtide-cli. A command's row in the command table declares
// its options and how many operands it takes; the parser checks the arguments against it.
// Options come anywhere, as "--name VALUE" or "--name=VALUE" (flags take no value); "--"
// ends the options; "-" is an operand meaning standard input.

#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "cli/usage/usage.h"

namespace vellumtide::cli {

class arguments {
 public:
  // The option's value (the last one given), or `fallback` when it is absent.
  std::string_view value(std::string_view option, std::string_view fallback = {}) const;
  bool has(std::string_view option) const { return given_.contains(option); }
  // Operand `i`, or "-" (standard input) when fewer were given.
  std::string_view operand(std::size_t i = 0) const { return i < operands_.size() ? operands_[i] : "-"; }
  std::size_t operand_count() const { return operands_.size(); }

 private:
  friend std::optional<arguments> parse_arguments(const usage::command&, std::size_t, std::size_t,
                                                  std::span<const std::string_view>);
  std::map<std::string_view, std::string_view> given_;  // by option name, "--" included
  std::vector<std::string_view> operands_;
};

// Prints a usage error naming the command and returns nothing on an unknown option, a
// missing value, or fewer than `min_operands` or more than `max_operands` operands.
std::optional<arguments> parse_arguments(const usage::command& doc, std::size_t min_operands, std::size_t max_operands,
                                         std::span<const std::string_view> args);

}  // namespace vellumtide::cli
