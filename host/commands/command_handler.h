#pragma once
// The six host commands: dispatch by name, arguments checked before a command runs,
// and every answer either a JSON result or a plain error text.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/value.h"
#include "host/config/host_config.h"

namespace vellumtide::host {

struct command_reply {
  bool ok = true;
  std::string body;  // the result as JSON text when ok, else the error text itself
  static command_reply success(std::string json) { return {true, std::move(json)}; }
  static command_reply failure(std::string text) { return {false, std::move(text)}; }
};
using command_done = std::function<void(command_reply)>;

// Hands an address to the system's browser; the failure text, or nothing once started.
using url_launcher = std::function<std::optional<std::string>(const std::string& url)>;

// Starts the update check; `done` is called once, on the window's thread, when it ends.
using update_fetch = std::function<void(command_done done)>;

inline constexpr std::string_view kUpdateCheckUnavailable = "The update check is not available yet.";
inline constexpr std::string_view kPathHoldsNul = "A file path cannot hold the character U+0000.";

class command_handler {
 public:
  command_handler(host_config config, std::vector<std::string> launch_args, url_launcher launcher,
                  update_fetch fetch_update = {});

  // `done` is called exactly once; every command but the update fetch answers before
  // run() returns.
  void run(std::string_view name, const json::value& params, const command_done& done) const;

  // Hands the browser an address the program itself holds (a manual's), never one the page
  // sent, so it skips open_external_url's check; the failure text, or nothing once started.
  std::optional<std::string> open_program_url(const std::string& url) const;

 private:
  void run_command(std::string_view name, const json::value& params, const command_done& done) const;

  host_config config_;
  std::vector<std::string> launch_args_;
  url_launcher launcher_;
  update_fetch fetch_update_;
};

}  // namespace vellumtide::host
