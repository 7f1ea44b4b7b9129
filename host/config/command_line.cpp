/*
 * Builds one description of the desktop program and answers the informational options from it.
 * informational_output compares the arguments in turn and renders help, version or manual page
 * from that same description, so a change in host_usage reaches the three texts. An empty result
 * tells the caller to go on starting.
 */
#include "host/config/command_line.h"

#include <array>

namespace vellumtide::host {

usage::program host_usage() {
  // Static, so the array outlives the call even if the returned description merely refers to it.
  static constexpr std::array kOptions{
      usage::option{"--help", "", "show this help and exit"},
      usage::option{"--version", "", "show the version and exit"},
      usage::option{"--automation", "", "let a WebDriver session drive the window (for end-to-end tests)"},
  };
  return {
      .name = "vellumtide",
      .version = VELLUMTIDE_VERSION,
      .summary = "privacy-first JSON workspace",
      .usage = "[OPTIONS] [FILE]",
      .description = "Opens a window to paste, type or open JSON (YAML, CSV and XML are converted on load), check, "
                     "repair, format, view as a tree, table, graph or diagram, query with jq or JSONPath, and "
                     "export it. FILE, when given, is opened at start. Everything stays on this computer; the only "
                     "network request is the update check. Run vellumtide-cli for the same engine in a terminal.",
      .options = kOptions,
      .exit_status = "  0  the window was closed\n"
                     "  1  the program could not start\n",
  };
}

std::optional<std::string> informational_output(const std::vector<std::string>& args) {
  // The first match wins, so `--help --version` gives the help; a FILE or an unknown option is
  // passed over.
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") return usage::help_text(host_usage());
    if (arg == "--version") return usage::version_text(host_usage());
    if (arg == "--manual-page") return usage::manual_page(host_usage());
  }
  return std::nullopt;
}

}  // namespace vellumtide::host
