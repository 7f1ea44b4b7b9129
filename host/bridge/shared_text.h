#pragma once
// A text that readers on other threads hold while it stays as it is (a big text's view, the
// journal's snapshot, a parse whose strings point into it): a string the host made, or the
// mapped pages of an unchanged file.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/text_in_pieces.h"
#include "host/commands/mapped_file.h"

namespace vellumtide::host {

class shared_text {
 public:
  shared_text() = default;
  shared_text(std::shared_ptr<const std::string> made) : bytes_(made ? std::string_view(*made) : std::string_view()), owner_(std::move(made)) {}
  shared_text(std::shared_ptr<const mapped_file> file) : bytes_(file ? file->bytes() : std::string_view()), file_(file.get()), owner_(std::move(file)) {}

  std::string_view view() const { return bytes_; }
  const std::shared_ptr<const void>& owner() const { return owner_; }
  explicit operator bool() const { return owner_ != nullptr; }
  // A file's pages holding bytes [from, to) may go once read: they come back from the file.
  void release(std::size_t from, std::size_t to) const {
    if (file_) file_->release(from, to);
  }
  void release() const { release(0, bytes_.size()); }
  // A file's pages within bytes [from, to) are put in place ahead of a reader.
  void bring_in(std::size_t from, std::size_t to) const {
    if (file_) file_->bring_in(from, to);
  }
  bool mapped() const { return file_ != nullptr; }
  // The text for one pass over much of it: a file's bytes are read a piece at a time beside
  // the mapping (several times faster than its pages, and none stay in place).
  text::text_in_pieces in_pieces() const {
    if (!file_) return text::whole_text(bytes_);
    return {bytes_.size(), [owner = owner_, file = file_, buffer = std::make_shared<std::string>()](std::size_t from, std::size_t to) {
              return file->read(from, to, *buffer);
            }};
  }

 private:
  std::string_view bytes_;
  const mapped_file* file_ = nullptr;
  std::shared_ptr<const void> owner_;
};

}  // namespace vellumtide::host
