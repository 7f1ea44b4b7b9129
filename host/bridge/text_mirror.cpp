#include "host/bridge/text_mirror.h"

namespace vellumtide::host {
namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Bytes and UTF-16 units of the WTF-8 sequence a lead byte starts.
std::size_t sequence_bytes(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  return 4;
}
std::size_t sequence_units(unsigned char lead) { return sequence_bytes(lead) == 4 ? 2 : 1; }

// A lone surrogate in WTF-8 is ED A0..BF xx: A0..AF a high (leading) half, B0..BF a low one.
bool starts_lone_low(std::string_view text, std::size_t at) {
  return at + 3 <= text.size() && static_cast<unsigned char>(text[at]) == 0xED &&
         (static_cast<unsigned char>(text[at + 1]) & 0xF0) == 0xB0;
}
bool ends_lone_high(std::string_view text, std::size_t at) {
  return at >= 3 && static_cast<unsigned char>(text[at - 3]) == 0xED &&
         (static_cast<unsigned char>(text[at - 2]) & 0xF0) == 0xA0;
}
// Two lone halves meeting at `at` would be one character in the editor's text.
bool joins_halves(std::string_view text, std::size_t at) { return ends_lone_high(text, at) && starts_lone_low(text, at); }

}  // namespace

std::optional<text_version> text_mirror::version() const {
  if (!in_step_) return std::nullopt;
  return version_;
}

void text_mirror::set(text_version version, std::string text) { set(version, std::make_shared<std::string>(std::move(text))); }

void text_mirror::set(text_version version, std::shared_ptr<std::string> text) {
  text_ = std::move(text);
  file_.reset();
  version_ = version;
  in_step_ = true;
  mark_units_ = 0;
  mark_bytes_ = 0;
}

void text_mirror::set(text_version version, std::shared_ptr<const mapped_file> file) {
  set(version, std::make_shared<std::string>());
  file_ = std::move(file);
}

bool text_mirror::apply(text_version base, text_version next, std::span<const text_delta> changes) {
  if (!at(base) || next == base) {
    in_step_ = false;
    return false;
  }
  if (file_) {
    text_ = std::make_shared<std::string>(file_->bytes());
    file_.reset();
  }
  for (const auto& change : changes) {
    if (!apply_one(change)) {
      in_step_ = false;
      return false;
    }
  }
  version_ = next;
  return true;
}

bool text_mirror::apply_one(const text_delta& change) {
  auto from = byte_offset(change.offset);
  if (!from) return false;
  std::size_t from_units = change.offset;
  auto to = byte_offset(change.offset + change.removed);
  if (!to) return false;
  if (text_.use_count() > 1) {
    // A reader holds this text: the changed one is built beside it, in one pass.
    auto changed = std::make_shared<std::string>();
    changed->reserve(text_->size() - (*to - *from) + change.inserted.size());
    changed->append(*text_, 0, *from).append(change.inserted).append(*text_, *to);
    text_ = std::move(changed);
  } else {
    text_->replace(*from, *to - *from, change.inserted);
  }
  std::size_t end = *from + change.inserted.size();
  if (joins_halves(*text_, *from) || joins_halves(*text_, end)) return false;
  mark_bytes_ = *from;
  mark_units_ = from_units;
  return true;
}

std::optional<std::size_t> text_mirror::byte_offset(std::size_t units) {
  std::size_t u = 0;
  std::size_t b = 0;
  if (units >= mark_units_) {
    u = mark_units_;
    b = mark_bytes_;
  } else if (units >= mark_units_ / 2) {
    // Nearer the mark than the start: walk back to a sequence start at or before `units`.
    u = mark_units_;
    b = mark_bytes_;
    while (u > units) {
      do --b;
      while (is_continuation(static_cast<unsigned char>((*text_)[b])));
      u -= sequence_units(static_cast<unsigned char>((*text_)[b]));
    }
  }
  while (u < units) {
    if (b >= text_->size()) return std::nullopt;
    auto lead = static_cast<unsigned char>((*text_)[b]);
    b += sequence_bytes(lead);
    u += sequence_units(lead);
  }
  if (u != units) return std::nullopt;  // inside a surrogate pair
  mark_units_ = units;
  mark_bytes_ = b;
  return b;
}

}  // namespace vellumtide::host
