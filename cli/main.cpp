// vellumtide-cli: the Vellumtide engine from a terminal and from scripts.

#include <iostream>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "engine/budget.h"

namespace {

using vellumtide::cli::command;

void print_overview() {
  std::cout << "Usage: vellumtide-cli COMMAND [OPTIONS] [FILE|-]\n\n"
               "Reads FILE, or standard input when FILE is - or missing, and writes standard output.\n"
               "Errors go to standard error. Exit status: 0 done, 1 not applied or check failed, 2 bad\n"
               "arguments or unreadable input.\n\nCommands:\n";
  for (const command& c : vellumtide::cli::commands()) {
    std::cout << "  " << c.name << std::string(12 - std::min<std::size_t>(c.name.size(), 11), ' ') << c.summary
              << '\n';
  }
  std::cout << "\nRun 'vellumtide-cli COMMAND --help' for a command's options.\n";
}

void print_command_help(const command& c) {
  std::cout << "Usage: vellumtide-cli " << c.name << ' ' << c.usage << "\n\n" << c.summary << ".\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    print_overview();
    return args.empty() ? vellumtide::cli::kExitUsage : vellumtide::cli::kExitOk;
  }
  for (const command& c : vellumtide::cli::commands()) {
    if (c.name != args[0]) continue;
    const std::span<const std::string_view> rest(args.begin() + 1, args.end());
    for (const std::string_view arg : rest) {
      if (arg == "--help" || arg == "-h") {
        print_command_help(c);
        return vellumtide::cli::kExitOk;
      }
    }
    // The engine holds its outputs to a budget; this is for a machine simply short of memory.
    try {
      return c.run(rest);
    } catch (const std::bad_alloc&) {
      std::cerr << "vellumtide-cli: " << vellumtide::out_of_memory().message << '\n';
      return vellumtide::cli::kExitNotApplied;
    }
  }
  std::cerr << "vellumtide-cli: unknown command '" << args[0] << "'; see 'vellumtide-cli --help'\n";
  return vellumtide::cli::kExitUsage;
}
