#pragma once
// A subcommand of vellumtide-cli. Each command file defines its own; command_table.cpp
// lists them in the order --help shows.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vellumtide::cli {

// Exit statuses shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitNotApplied = 1;  // the action ran but did not apply, or a check failed
inline constexpr int kExitUsage = 2;       // bad arguments or unreadable input

struct command {
  std::string_view name;
  std::string_view summary;
  std::string_view usage;  // printed by --help, after the summary
  int (*run)(std::span<const std::string_view> args);
};

std::span<const command> commands();

}  // namespace vellumtide::cli
