#include "host/commands/command_handler.h"

#include <cstdio>

#include "engine/text/utf.h"
#include "host/commands/external_url.h"
#include "host/commands/launch_file.h"
#include "host/commands/text_file.h"

namespace vellumtide::host {
namespace {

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

std::optional<std::string> command_handler::launch_file_path() const { return find_launch_file(launch_args_); }

result<std::monostate> command_handler::write_text(const std::string& path, std::string_view wtf8) const {
  return write_text_file(path, to_utf8(wtf8));
}

void command_handler::fetch_latest_update(update_done done) const {
  if (!fetch_update_) return done(false, std::string(kUpdateCheckUnavailable));
  fetch_update_(std::move(done));
}

std::optional<std::string> command_handler::open_external_url(const std::string& url) const {
  if (!is_allowed_external_url(url, config_.product_domain)) return std::string(kLinkNotAllowed);
  return open_program_url(url);
}

std::optional<std::string> command_handler::open_program_url(const std::string& url) const {
  auto failure = launcher_(url);
  if (!failure) return std::nullopt;
  // The launcher's words stay in the log for whoever mends the desktop's setup.
  std::fprintf(stderr, "vellumtide: no browser for %s: %s\n", url.c_str(), failure->c_str());
  return browser_not_started_text(url);
}

}  // namespace vellumtide::host
