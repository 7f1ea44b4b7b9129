#pragma once
// Reading and writing the user's text files for the interface.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/result.h"
#include "host/commands/memory_room.h"

namespace vellumtide::host {

inline constexpr std::string_view kNotUtf8 = "stream did not contain valid UTF-8";
inline constexpr std::string_view kNotRegularFile =
    "Only regular files can be opened; this is a device, pipe or socket.";
inline constexpr std::string_view kOutOfMemory = "There is not enough memory to open this file.";

// The whole file as text; strictly UTF-8, a byte-order mark kept. Only regular files are
// read (nothing that could block the window, such as a pipe, or never end, such as
// /dev/zero), and only what `available` bytes of memory can hold (refusal_for_memory),
// refused before a byte is read; with no figure, only running out of memory stops it.
// Failures carry the system's text with " (os error N)".
result<std::string> read_text_file(const std::string& path,
                                   std::optional<std::uint64_t> available = available_memory());

// Replaces the file's content with `contents`, byte for byte. The kernel resolves links:
// the target is opened first, then the new text goes to a private temporary file in the
// target's own folder, which takes the target's mode and group only once its text is on
// disk, and is renamed over the target; the folder is flushed after. A failed write never
// leaves the user's file truncated. Where the file's owner, group or hard links could not
// be kept, or the folder takes no new file, or the target is not a regular file, the
// target is written in place.
result<std::monostate> write_text_file(const std::string& path, std::string_view contents);

}  // namespace vellumtide::host
