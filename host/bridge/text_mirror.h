#pragma once
// The host's copy of a workspace's text, kept in step with the editor by its edits. Every
// text the editor can hold has one version number; an edit names the version it was made
// on (`base`) and the one it makes. An edit that does not fit (made on another version,
// reaching past the end, cutting a surrogate pair in two or joining two halves into one) is
// refused, and from then on the mirror is out of step: it refuses every edit and every read
// until the editor sends its whole text again. So the mirror is either the editor's text
// at a known version or nothing, never a different text.
//
// Offsets and lengths count UTF-16 code units, as the editor does; the text is kept as
// WTF-8 for the engine. One thread uses a mirror at a time (its workspace's worker).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/bridge/shared_text.h"

namespace vellumtide::host {

using text_version = std::uint64_t;

struct text_delta {
  std::size_t offset = 0;   // where the change starts
  std::size_t removed = 0;  // how many units it replaces
  std::string inserted;     // WTF-8
};

class text_mirror {
 public:
  // Applies the edit's changes one after another, each on the text the one before left.
  // False when refused; the mirror is then out of step.
  bool apply(text_version base, text_version next, std::span<const text_delta> changes);
  // The editor's whole text, or a text the host made for it.
  void set(text_version version, std::string text);
  // As set, taking a text others may still read: the first edit then makes a changed copy.
  void set(text_version version, std::shared_ptr<std::string> text);
  // As set, taking an unchanged file's mapped pages: the first edit makes a changed copy.
  void set(text_version version, std::shared_ptr<const mapped_file> file);
  void lose_step() { in_step_ = false; }

  bool at(text_version version) const { return in_step_ && version_ == version; }
  std::optional<text_version> version() const;
  // The text; meaningful only while in step.
  std::string_view text() const { return file_ ? file_->bytes() : std::string_view(*text_); }
  // The text for readers on other threads: while they hold it, an edit makes a changed text
  // beside it instead.
  shared_text share() const { return file_ ? shared_text(file_) : shared_text(text_); }
  // Whether a reader holds the text now.
  bool shared() const { return (file_ ? file_.use_count() : text_.use_count()) > 1; }

 private:
  bool apply_one(const text_delta& change);
  // Byte offset of a UTF-16 offset; none past the end or inside a surrogate pair.
  std::optional<std::size_t> byte_offset(std::size_t units);

  std::shared_ptr<std::string> text_ = std::make_shared<std::string>();
  std::shared_ptr<const mapped_file> file_;  // when set, the text, in place of text_
  text_version version_ = 0;
  bool in_step_ = true;
  // The point the last edit left: typing stays near it, so the next offset is found by
  // scanning a few bytes instead of the whole text.
  std::size_t mark_units_ = 0;
  std::size_t mark_bytes_ = 0;
};

}  // namespace vellumtide::host
