// vellumtide-cli: the Vellumtide engine from a terminal and from scripts.

#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "cli/input.h"
#include "engine/budget.h"

namespace {

namespace cli = vellumtide::cli;

bool asks_for_help(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// The command named by the first one or two arguments ("schema validate"), and how many
// arguments its name took.
const cli::command* find_command(const std::vector<std::string_view>& args, std::size_t& words) {
  for (const cli::command& c : cli::commands()) {
    const std::string_view name = c.doc.name;
    const std::size_t space = name.find(' ');
    if (space == std::string_view::npos ? args[0] == name
                                        : args.size() > 1 && args[0] == name.substr(0, space) &&
                                              args[1] == name.substr(space + 1)) {
      words = space == std::string_view::npos ? 1 : 2;
      return &c;
    }
  }
  return nullptr;
}

// The actions of a command that has them ("schema validate", "schema mock"), for "schema"
// alone, "schema --help" or an unknown action. Empty for a word that names no command.
std::string actions_help(std::string_view word) {
  std::string out;
  for (const cli::command& c : cli::commands()) {
    if (!c.doc.name.starts_with(std::string(word) + " ")) continue;
    out += "  " + std::string(c.doc.name.substr(word.size() + 1)) + " " + std::string(c.doc.operands) + "\n      " +
           std::string(c.doc.summary) + "\n";
  }
  if (out.empty()) return out;
  return "Usage: vellumtide-cli " + std::string(word) + " ACTION ...\n\nActions:\n" + out + "\nRun 'vellumtide-cli " +
         std::string(word) + " ACTION --help' for an action's options.\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const vellumtide::usage::program program = cli::program_description();
  if (args.empty() || asks_for_help(args[0])) {
    std::cout << vellumtide::usage::help_text(program);
    return args.empty() ? cli::kExitUsage : cli::kExitOk;
  }
  if (args[0] == "--version") {
    std::cout << vellumtide::usage::version_text(program);
    return cli::kExitOk;
  }
  // Used by the build to write the manual page; not a user's option.
  if (args[0] == "--manual-page") {
    std::cout << vellumtide::usage::manual_page(program);
    return cli::kExitOk;
  }
  std::size_t words = 0;
  const cli::command* c = find_command(args, words);
  if (!c) {
    if (const std::string actions = actions_help(args[0]); !actions.empty()) {
      if (args.size() > 1 && asks_for_help(args[1])) {
        std::cout << actions;
        return cli::kExitOk;
      }
      std::cerr << actions;
      return cli::kExitUsage;
    }
    cli::print_error("unknown command '" + std::string(args[0]) + "'; see 'vellumtide-cli --help'");
    return cli::kExitUsage;
  }
  const std::span<const std::string_view> rest(args.begin() + static_cast<std::ptrdiff_t>(words), args.end());
  for (const std::string_view arg : rest) {
    if (arg == "--") break;
    if (asks_for_help(arg)) {
      std::cout << vellumtide::usage::command_help(program, c->doc);
      return cli::kExitOk;
    }
  }
  const auto parsed = cli::parse_arguments(c->doc, c->min_operands, c->max_operands, rest);
  if (!parsed) return cli::kExitUsage;
  // The engine holds its outputs to a budget; this is for a machine simply short of memory.
  try {
    return c->run(*parsed);
  } catch (const std::bad_alloc&) {
    cli::print_error(vellumtide::out_of_memory().message);
    return cli::kExitNotApplied;
  }
}
