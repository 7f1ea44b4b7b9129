#include "host/bridge/editor_text.h"

#include <new>

#include "host/bridge/big_text.h"
#include <string_view>
#include <utility>

namespace vellumtide::host {
namespace {

json::value count(std::size_t n) { return json::value::number(static_cast<double>(n)); }

}  // namespace

editor_text editor_text_of(std::string text, bool into_editor) {
  editor_text made{std::make_shared<std::string>(std::move(text)), std::nullopt, std::nullopt, std::nullopt, nullptr};
  const std::string& made_text = *made.text;
  if (made_text.size() < kIndexedTextBytes) return made;
  if (!into_editor && made_text.size() >= big_text_bytes()) {
    made.big_lines.emplace(made_text);
    return made;
  }
  try {
    made.lines = text::index_utf16_lines(made_text);
  } catch (const std::bad_alloc&) {
    return made;  // the editor can still scan the text itself
  }
  // A text as long in UTF-16 units as in bytes is ASCII: no other form is needed.
  if (made.lines && made.lines->single_byte && made.lines->units != made_text.size()) {
    try {
      made.single_bytes = text::single_byte_text(made_text);
    } catch (const std::bad_alloc&) {
      made.lines->single_byte = false;  // it goes as UTF-8
    }
  }
  return made;
}

posted_text post_editor_text(text_outbox& outbox, page_id page, editor_text& sent) {
  // A single-byte text that is ASCII goes as it is: its UTF-8 bytes are the one-byte form.
  posted_text posted{outbox.put(page, sent.single_bytes ? *sent.single_bytes : *sent.text), std::nullopt, {}};
  sent.single_bytes.reset();
  if (sent.lines) {
    const auto& starts = sent.lines->starts;
    // Host and page run on one machine: the page reads the numbers in the order written.
    posted.lines_at = outbox.put(
        page, std::string_view(reinterpret_cast<const char*>(starts.data()), starts.size() * sizeof(starts[0])));
    posted.lines = std::move(*sent.lines);
    std::exchange(posted.lines.starts, {});  // written out; the counts stay
  }
  return posted;
}

json::value lines_value(json::document_builder& b, const posted_text& posted) {
  if (!posted.lines_at) return {};
  const auto& l = posted.lines;
  return b.object({{"at", b.string(*posted.lines_at)},
                   {"count", count(l.cr + l.lf + l.crlf + 1)},
                   {"units", count(l.units)},
                   {"cr", count(l.cr)},
                   {"lf", count(l.lf)},
                   {"crlf", count(l.crlf)},
                   {"basicAscii", json::value::boolean(l.basic_ascii)},
                   {"rtl", json::value::boolean(l.might_hold_rtl)},
                   {"separators", json::value::boolean(l.might_hold_separators)},
                   {"singleByte", json::value::boolean(l.single_byte)}});
}

}  // namespace vellumtide::host
