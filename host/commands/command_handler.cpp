#include "host/commands/command_handler.h"

#include <cstdio>
#include <new>

#include "engine/json/write.h"
#include "engine/text/utf.h"
#include "host/commands/external_url.h"
#include "host/commands/launch_file.h"
#include "host/commands/text_file.h"

namespace vellumtide::host {
namespace {

std::string argument_error(std::string_view command, std::string_view argument) {
  return "Invalid argument `" + std::string(argument) + "` of `" + std::string(command) +
         "`: expected a string.";
}

// A string argument, or nothing when it is missing or not a string.
const json::value* string_argument(const json::value& params, std::string_view name) {
  const json::value* v = params.find(name);
  return v != nullptr && v->is_string() ? v : nullptr;
}

// The system cuts a path at its first NUL, which would name another file.
std::optional<std::string> path_argument(const json::value& params) {
  const auto* path = string_argument(params, "path");
  if (path == nullptr || path->as_string().find('\0') != std::string_view::npos) return std::nullopt;
  return std::string(path->as_string());
}

std::string path_error(std::string_view command, const json::value& params) {
  return string_argument(params, "path") == nullptr ? argument_error(command, "path")
                                                     : std::string(kPathHoldsNul);
}

// Text from the page may hold lone surrogates, which UTF-8 cannot carry; a file gets
// U+FFFD in their place, as any UTF-8 encoder writes them, so it always reads back.
std::string to_utf8(std::string_view wtf8) {
  if (text::is_valid_utf8(wtf8)) return std::string(wtf8);
  std::string out;
  out.reserve(wtf8.size());
  for (std::size_t pos = 0; pos < wtf8.size();) {
    char32_t c = text::decode_wtf8(wtf8, pos);
    text::append_wtf8(out, c >= 0xD800 && c <= 0xDFFF ? text::kReplacementCharacter : c);
  }
  return out;
}

}  // namespace

command_handler::command_handler(host_config config, std::vector<std::string> launch_args,
                                 url_launcher launcher, update_fetch fetch_update)
    : config_(std::move(config)),
      launch_args_(std::move(launch_args)),
      launcher_(std::move(launcher)),
      fetch_update_(std::move(fetch_update)) {}

void command_handler::run(std::string_view name, const json::value& params,
                          const command_done& done) const {
  // A huge file's text may not fit in memory a second time, as the reply; the program
  // goes on either way.
  // The one command that answers later, from its own task.
  if (name == "fetch_latest_update") {
    if (!fetch_update_) return done(command_reply::failure(std::string(kUpdateCheckUnavailable)));
    return fetch_update_(done);
  }
  bool answered = false;
  try {
    run_command(name, params, [&](command_reply reply) {
      answered = true;
      done(std::move(reply));
    });
  } catch (const std::bad_alloc&) {
    if (!answered) done(command_reply::failure(std::string(kOutOfMemory)));
  }
}

void command_handler::run_command(std::string_view name, const json::value& params,
                                  const command_done& done) const {
  if (name == "get_launch_file_path") {
    auto file = find_launch_file(launch_args_);
    done(command_reply::success(file ? json::quote(*file) : "null"));
  } else if (name == "read_text_file_path") {
    auto path = path_argument(params);
    if (!path) return done(command_reply::failure(path_error(name, params)));
    auto text = read_text_file(*path);
    done(text ? command_reply::success(json::quote(*text))
              : command_reply::failure(text.error().message));
  } else if (name == "write_text_file_path") {
    auto path = path_argument(params);
    const auto* contents = string_argument(params, "contents");
    if (!path) return done(command_reply::failure(path_error(name, params)));
    if (contents == nullptr) return done(command_reply::failure(argument_error(name, "contents")));
    auto written = write_text_file(*path, to_utf8(contents->as_string()));
    done(written ? command_reply::success("null") : command_reply::failure(written.error().message));
  } else if (name == "desktop_app_version") {
    done(command_reply::success(json::quote(config_.version)));
  } else if (name == "open_external_url") {
    const auto* url = string_argument(params, "url");
    if (url == nullptr) return done(command_reply::failure(argument_error(name, "url")));
    std::string address(url->as_string());
    if (!is_allowed_external_url(address, config_.product_domain)) {
      return done(command_reply::failure(std::string(kLinkNotAllowed)));
    }
    auto failure = open_program_url(address);
    done(failure ? command_reply::failure(*failure) : command_reply::success("null"));
  } else {
    done(command_reply::failure("Unknown command `" + std::string(name) + "`."));
  }
}

std::optional<std::string> command_handler::open_program_url(const std::string& url) const {
  auto failure = launcher_(url);
  if (!failure) return std::nullopt;
  // The launcher's words stay in the log for whoever mends the desktop's setup.
  std::fprintf(stderr, "vellumtide: no browser for %s: %s\n", url.c_str(), failure->c_str());
  return browser_not_started_text(url);
}

}  // namespace vellumtide::host
