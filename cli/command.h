#pragma once
// A subcommand of vellumtide-cli. Each command file defines its run function; command_table.cpp
// lists the commands with their options, in the order --help shows them. main() parses the
// arguments against the row (cli/arguments.h) before calling run, and answers --help itself.

#include <cstddef>
#include <span>

#include "cli/arguments.h"
#include "cli/usage/usage.h"

namespace vellumtide::cli {

// Exit statuses shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitNotApplied = 1;  // the action ran but did not apply, or a check failed
inline constexpr int kExitUsage = 2;       // bad arguments or unreadable input

struct command {
  usage::command doc;
  std::size_t min_operands = 0;
  std::size_t max_operands = 1;
  int (*run)(const arguments& args) = nullptr;
};

std::span<const command> commands();

// The program's description: its help text and manual page are written from it.
usage::program program_description();

}  // namespace vellumtide::cli
