#pragma once
// Reading and writing the user's text files for the interface.

#include <string>
#include <string_view>
#include <variant>

#include "engine/result.h"

namespace vellumtide::host {

inline constexpr std::string_view kNotUtf8 = "stream did not contain valid UTF-8";

// The whole file as text; strictly UTF-8, a byte-order mark kept. Failures carry the
// system's text with " (os error N)".
result<std::string> read_text_file(const std::string& path);

// Replaces the file's content with `contents`, byte for byte. The new text goes to a
// temporary file in the same folder that is then renamed over the target (a link is
// followed to its target, whose permissions are kept), so a failed write never leaves the
// user's file truncated. Only when the folder cannot take a new file, or the target is not
// a regular file, is the target written in place.
result<std::monostate> write_text_file(const std::string& path, std::string_view contents);

}  // namespace vellumtide::host
