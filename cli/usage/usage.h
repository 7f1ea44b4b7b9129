#pragma once
// How the programs describe their command lines. One description per program gives its
// --help text and its manual page, so the two never disagree; the command-line tool's parser
// reads the same description (cli/arguments.h).

#include <span>
#include <string>
#include <string_view>

namespace vellumtide::usage {

struct option {
  std::string_view name;   // "--lang"
  std::string_view value;  // "ID"; empty for a flag
  std::string_view help;
};

struct command {
  std::string_view name;      // "types", or "schema validate" for an action of a command
  std::string_view operands;  // as usage shows them: "[FILE|-]", "A B"
  std::string_view summary;   // one line, no final full stop
  std::span<const option> options = {};
  std::string_view details = {};  // a further paragraph for help and manual, or empty
};

struct program {
  std::string_view name;     // "vellumtide-cli"
  std::string_view version;  // "0.1.8"
  std::string_view summary;  // the manual's NAME line
  std::string_view usage;    // after the name: "COMMAND [OPTIONS] [FILE|-]"
  std::string_view description;
  std::span<const option> options = {};    // the program's own options
  std::span<const command> commands = {};  // none for a program without commands
  std::string_view exit_status;            // one status a line: "0  done"
};

// "vellumtide-cli 0.1.8"
std::string version_text(const program& p);
// The overview --help prints: usage, description, options, commands, exit status.
std::string help_text(const program& p);
// One command's --help.
std::string command_help(const program& p, const command& c);
// The manual page in roff (man(7)), section 1.
std::string manual_page(const program& p);

}  // namespace vellumtide::usage
