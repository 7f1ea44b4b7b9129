/*
 * Sorts the command line into operands and options in one pass, checking each option against the
 * command's row, then checks the operand count. The result holds views, not copies, so the
 * argument text and the command table must outlive it.
 */
#include "cli/arguments.h"

#include <string>

#include "cli/input.h"

namespace vellumtide::cli {

std::string_view arguments::value(std::string_view option, std::string_view fallback) const {
  const auto it = given_.find(option);
  return it == given_.end() ? fallback : it->second;
}

std::optional<arguments> parse_arguments(const usage::command& doc, std::size_t min_operands, std::size_t max_operands,
                                         std::span<const std::string_view> args) {
  const std::string see = "; see 'vellumtide-cli " + std::string(doc.name) + " --help'";
  arguments out;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // This test comes first so that, after "--", an argument such as "-x" or a second "--" counts
    // as an operand.
    if (options_ended || arg == "-" || !arg.starts_with("-")) {
      out.operands_.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    const std::size_t equals = arg.find('=');
    // For "--lang=go" equals is 6 and the name is "--lang"; without "=" the whole argument is the
    // name.
    const std::string_view name = arg.substr(0, equals);
    const usage::option* known = nullptr;
    for (const usage::option& o : doc.options) {
      if (o.name == name) known = &o;
    }
    if (!known) {
      print_error("unknown option " + std::string(name) + see);
      return std::nullopt;
    }
    // An empty value placeholder in the table marks a flag.
    if (known->value.empty()) {
      if (equals != std::string_view::npos) {
        print_error("option " + std::string(name) + " takes no value" + see);
        return std::nullopt;
      }
      out.given_[known->name] = {};
    } else if (equals != std::string_view::npos) {
      out.given_[known->name] = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it looks like, so "--name --lang" names the type
      // "--lang"; the increment keeps it from being read again.
      out.given_[known->name] = args[++i];
    } else {
      print_error("option " + std::string(name) + " needs a value (" + std::string(known->value) + ")" + see);
      return std::nullopt;
    }
  }
  const std::size_t count = out.operands_.size();
  if (count < min_operands || count > max_operands) {
    const std::string expected = doc.operands.empty() ? "no operands" : std::string(doc.operands);
    print_error(std::string(doc.name) + " takes " + expected + ", not " + std::to_string(count) + " operand" +
                (count == 1 ? "" : "s") + see);
    return std::nullopt;
  }
  return out;
}

}  // namespace vellumtide::cli
