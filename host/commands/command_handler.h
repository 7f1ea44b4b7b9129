#pragma once
// The six host commands' work and what it needs (the configuration, the command line, the
// browser launcher, the update check). Their rows in the bridge's method table
// (bridge/methods/host_command_methods.cpp) check the arguments and shape the answers.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/result.h"
#include "host/config/host_config.h"

namespace vellumtide::host {

// Hands an address to the system's browser; the failure text, or nothing once started.
using url_launcher = std::function<std::optional<std::string>(const std::string& url)>;

// The update check's answer: its result as JSON text when ok, else the failure text.
using update_done = std::function<void(bool ok, std::string body)>;
// Starts the update check; `done` is called once, on the window's thread, when it ends.
using update_fetch = std::function<void(update_done done)>;

inline constexpr std::string_view kUpdateCheckUnavailable = "The update check is not available yet.";

class command_handler {
 public:
  command_handler(host_config config, std::vector<std::string> launch_args, url_launcher launcher,
                  update_fetch fetch_update = {});

  // get_launch_file_path: computed from the command line on every call.
  std::optional<std::string> launch_file_path() const;
  // desktop_app_version
  const std::string& version() const { return config_.version; }
  // write_text_file_path: the page's text (WTF-8) written as UTF-8.
  result<std::monostate> write_text(const std::string& path, std::string_view wtf8) const;
  // fetch_latest_update: answers later, from its own task.
  void fetch_latest_update(update_done done) const;
  // open_external_url: the failure text, or nothing once the browser started.
  std::optional<std::string> open_external_url(const std::string& url) const;

  // Hands the browser an address the program itself holds (a manual's), never one the page
  // sent, so it skips open_external_url's check; the failure text, or nothing once started.
  std::optional<std::string> open_program_url(const std::string& url) const;

 private:
  host_config config_;
  std::vector<std::string> launch_args_;
  url_launcher launcher_;
  update_fetch fetch_update_;
};

}  // namespace vellumtide::host
