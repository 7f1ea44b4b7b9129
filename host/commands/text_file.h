#pragma once
// Reading and writing the user's text files for the interface.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/result.h"
#include "host/commands/mapped_file.h"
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
// Failures carry the system's text with " (os error N)". With `read_so_far`, the bytes read
// are counted into it as the read goes, for another thread to show.
result<std::string> read_text_file(const std::string& path,
                                   std::optional<std::uint64_t> available = available_memory(),
                                   std::atomic<std::size_t>* read_so_far = nullptr);

// As read_text_file, mapping the file in place of holding it, so the text costs memory only
// for the pages being read. It is checked a piece at a time, read beside the mapping, and each
// piece is handed to `each_piece` in order. None (and no error) when the file cannot be
// mapped; it is read instead.
result<std::shared_ptr<const mapped_file>> map_text_file(const std::string& path,
                                                        std::optional<std::uint64_t> available = available_memory(),
                                                        std::atomic<std::size_t>* read_so_far = nullptr,
                                                        const std::function<void(std::string_view)>& each_piece = {});

// Replaces the file's content with `contents`, byte for byte; links are the kernel's to
// follow. The whole text is first written and flushed to a private temporary file beside the
// target, then renamed over it, and the folder is flushed; as root the file keeps its owner too.
// A file that renaming would change (more than one name, another owner, a group we cannot give)
// or whose folder takes no new file is rewritten in place from that copy (in the user's state
// folder when the target's folder takes none), which is removed once the rewrite is on disk and
// named in the error if it fails. Either way a failure leaves the old content whole or the new
// text whole in the named copy. Leftover temporary files of killed saves beside the target are
// removed on its next save. Pipes and devices are written as they are.
result<std::monostate> write_text_file(const std::string& path, std::string_view contents);

// Makes a file's text, handing it to `put` a piece at a time in order; `put` answers false when
// the piece could not be written, and making stops. An error from the maker (a cancel, a
// failed conversion) fails the save.
using text_pieces = std::function<result<std::monostate>(const std::function<bool(std::string_view)>& put)>;

// write_text_file for a text made while it is written (an export streamed from its document),
// with the same guarantees: a failure or a stop midway leaves the old content whole.
result<std::monostate> write_text_file_in_pieces(const std::string& path, const text_pieces& pieces);

}  // namespace vellumtide::host
