#pragma once
// A whole text on its way to the editor. A big one travels with its line index, worked out
// here in a fraction of the time the editor takes to scan the text itself.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/json/builder.h"
#include "engine/text/line_index.h"
#include "engine/text/line_map.h"
#include "host/commands/mapped_file.h"
#include "host/bridge/text_outbox.h"

namespace vellumtide::host {

// Texts this long or longer are indexed: the editor takes them as a fresh model.
inline constexpr std::size_t kIndexedTextBytes = std::size_t{4} << 20;

struct editor_text {
  // Shared, so a parse of it may run on another thread while the mirror takes it.
  std::shared_ptr<std::string> text;
  std::optional<text::utf16_line_index> lines;
  // What the page takes when it is not `text` itself: a big text of Latin-1 letters as one
  // byte per character, which the page decodes in a fraction of UTF-8's time.
  std::optional<std::string> single_bytes;
  // A text of big_text_bytes() or more goes to the big-text view instead, with its lines'
  // map and neither form above.
  std::optional<text::line_map> big_lines;
  // A big file's pages, mapped in place of read: then the text, and `text` is null.
  std::shared_ptr<const mapped_file> file;
};

// The text, indexed when it is big, and made one byte per character when it can be; past
// big_text_bytes() only mapped for the big-text view, unless `into_editor` all the same.
editor_text editor_text_of(std::string text, bool into_editor = false);

// Where the page takes a posted text, and the facts of its line index when it has one.
struct posted_text {
  std::string at;
  std::optional<std::string> lines_at;  // the line starts: 32-bit numbers in this machine's order
  text::utf16_line_index lines;         // the counts and marks; its starts went to the outbox;
                                        // `single_byte`: the text went as one byte per character
};

// Puts the text and its line starts in the outbox for `page`; the text itself stays with
// `sent`, for the mirror.
posted_text post_editor_text(text_outbox& outbox, page_id page, editor_text& sent);

// {at, count, units, cr, lf, crlf, basicAscii, rtl, separators, singleByte} or null.
json::value lines_value(json::document_builder& b, const posted_text& posted);

}  // namespace vellumtide::host
