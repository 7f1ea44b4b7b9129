/*
 * Turns a program's description into its version line, help texts and roff manual page, as strings
 * the caller prints. The help texts share one aligned two-column layout, built by rows. The manual
 * page passes the description's strings through roff, so that their characters are not taken for
 * markup. Help and manual page draw on the same data, so an option or command added there shows up
 * in both.
 */
#include "cli/usage/usage.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace vellumtide::usage {
namespace {

std::string option_label(const option& o) {
  return o.value.empty() ? std::string(o.name) : std::string(o.name) + " " + std::string(o.value);
}

// Rows of a two-column list, the second column aligned.
std::string rows(std::span<const std::pair<std::string, std::string_view>> entries) {
  // The longest label sets the column. With labels of 6 and 10 characters width is 10, so the
  // first gets 6 spaces after it and the second 2, and both texts start in the same place.
  std::size_t width = 0;
  for (const auto& [label, _] : entries) width = std::max(width, label.size());
  std::string out;
  for (const auto& [label, text] : entries) {
    out += "  " + label + std::string(width + 2 - label.size(), ' ') + std::string(text) + "\n";
  }
  return out;
}

std::string option_rows(std::span<const option> options) {
  std::vector<std::pair<std::string, std::string_view>> entries;
  for (const option& o : options) entries.emplace_back(option_label(o), o.help);
  return rows(entries);
}

// Roff treats a leading dot or quote as a request and backslash as an escape; hyphens in
// option names must be \- to stay ASCII hyphens when typeset.
std::string roff(std::string_view text) {
  std::string out;
  // Starts as true because the result may be placed at the start of a line.
  bool line_start = true;
  for (const char c : text) {
    // "\&" prints nothing but keeps the dot or quote from being first, so ".x" becomes "\&.x" and
    // shows as text.
    if (line_start && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
    // Text can span several lines, and each of them could begin with a request character.
    line_start = c == '\n';
  }
  return out;
}

}  // namespace

std::string version_text(const program& p) { return std::string(p.name) + " " + std::string(p.version) + "\n"; }

std::string help_text(const program& p) {
  std::string out = "Usage: " + std::string(p.name) + " " + std::string(p.usage) + "\n\n" +
                    std::string(p.description) + "\n";
  if (!p.options.empty()) out += "\nOptions:\n" + option_rows(p.options);
  if (!p.commands.empty()) {
    std::vector<std::pair<std::string, std::string_view>> entries;
    for (const command& c : p.commands) entries.emplace_back(std::string(c.name), c.summary);
    out += "\nCommands:\n" + rows(entries) + "\nRun '" + std::string(p.name) + " COMMAND --help' for a command's options.\n";
  }
  // Printed exactly as given, so exit_status must bring its own indentation and line breaks.
  // manual_page takes the same text apart again.
  out += "\nExit status:\n" + std::string(p.exit_status);
  return out;
}

std::string command_help(const program& p, const command& c) {
  std::string out = "Usage: " + std::string(p.name) + " " + std::string(c.name);
  if (!c.options.empty()) out += " [OPTIONS]";
  if (!c.operands.empty()) out += " " + std::string(c.operands);
  // The period is added here and in manual_page, so a summary should not end in one.
  out += "\n\n" + std::string(c.summary) + ".\n";
  if (!c.details.empty()) out += "\n" + std::string(c.details) + "\n";
  if (!c.options.empty()) out += "\nOptions:\n" + option_rows(c.options);
  return out;
}

std::string manual_page(const program& p) {
  std::string name(p.name);
  std::string upper = name;
  // Takes unsigned char because toupper is undefined for negative values, which a plain char can
  // hold.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char ch) { return std::toupper(ch); });
  // The empty argument after the section number is the date, so the page does not change with the
  // day it is made.
  std::string out = ".TH " + roff(upper) + " 1 \"\" \"" + roff(name + " " + std::string(p.version)) + "\" \"User Commands\"\n";
  out += ".SH NAME\n" + roff(name) + " \\- " + roff(p.summary) + "\n";
  out += ".SH SYNOPSIS\n.B " + roff(name) + "\n" + roff(p.usage) + "\n";
  out += ".SH DESCRIPTION\n" + roff(p.description) + "\n";
  // ".TP" makes the next line the label and what follows its indented text. The "\fI" and "\fR"
  // around the value are added outside roff, which would turn their backslashes into printed ones.
  const auto option_items = [](std::span<const option> options) {
    std::string items;
    for (const option& o : options) {
      items += ".TP\n.B " + roff(o.name) + (o.value.empty() ? "" : " \\fI" + roff(o.value) + "\\fR") + "\n" + roff(o.help) + "\n";
    }
    return items;
  };
  if (!p.options.empty()) out += ".SH OPTIONS\n" + option_items(p.options);
  if (!p.commands.empty()) {
    out += ".SH COMMANDS\n";
    for (const command& c : p.commands) {
      out += ".SS \"" + roff(c.name) + (c.operands.empty() ? "" : " " + roff(c.operands)) + "\"\n" + roff(c.summary) + ".\n";
      if (!c.details.empty()) out += ".PP\n" + roff(c.details) + "\n";
      out += option_items(c.options);
    }
  }
  out += ".SH \"EXIT STATUS\"\n";
  std::string_view status = p.exit_status;
  // Turns the help's exit status table into labelled items, one line at a time. The last line may
  // lack a line break: find then gives npos, substr takes all that is left, and the loop ends.
  while (!status.empty()) {
    const std::size_t end = status.find('\n');
    std::string_view line = status.substr(0, end);
    status = end == std::string_view::npos ? std::string_view() : status.substr(end + 1);
    while (line.starts_with(' ')) line.remove_prefix(1);
    // With the indentation gone, the first double space ends the label: "  0  Done" gives "0" and
    // "Done". Single spaces may appear within a label.
    const std::size_t gap = line.find("  ");
    // A line without a double space, such as a blank one, is left out of the page, and so is a
    // continuation line.
    if (gap == std::string_view::npos) continue;
    std::string_view text = line.substr(gap);
    while (text.starts_with(' ')) text.remove_prefix(1);
    out += ".TP\n.B " + roff(line.substr(0, gap)) + "\n" + roff(text) + "\n";
  }
  return out;
}

}  // namespace vellumtide::usage
