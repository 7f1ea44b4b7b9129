/*
 * Picks the file to open from the launch arguments, taking the first that passes. The name is
 * tested first and the disk is asked only when that fails, so a json name is returned even if no
 * such file exists.
 */
#include "host/commands/launch_file.h"

#include <sys/stat.h>

#include <string_view>

#include "engine/text/utf.h"

namespace vellumtide::host {
namespace {

bool has_json_extension(std::string_view arg) {
  while (arg.size() > 1 && arg.back() == '/') arg.remove_suffix(1);
  auto slash = arg.rfind('/');
  auto name = slash == std::string_view::npos ? arg : arg.substr(slash + 1);
  if (name == "..") return false;
  auto dot = name.rfind('.');
  // A dot in front marks a hidden name, not an extension: ".json" is turned down here, while
  // "a.JSON/" loses its slash, yields "JSON" and matches.
  if (dot == std::string_view::npos || dot == 0) return false;
  auto ext = name.substr(dot + 1);
  if (ext.size() != 4) return false;
  static constexpr std::string_view kJson = "json";
  for (std::size_t i = 0; i < 4; ++i) {
    char c = ext[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kJson[i]) return false;
  }
  return true;
}

bool names_regular_file(const std::string& arg) {
  struct stat info {};
  return ::stat(arg.c_str(), &info) == 0 && S_ISREG(info.st_mode);  // stat follows links
}

}  // namespace

std::optional<std::string> find_launch_file(std::span<const std::string> args) {
  for (const auto& arg : args) {
    if (arg.empty() || arg.front() == '-') continue;
    // An argument that is not text cannot be handed to the interface; skip it.
    if (!text::is_valid_utf8(arg)) continue;
    if (has_json_extension(arg) || names_regular_file(arg)) return arg;
  }
  return std::nullopt;
}

}  // namespace vellumtide::host
