/*
 * Cuts a save's text into pieces, counts them as they are written and keeps the write under way
 * for each page and workspace. Pieces flow from a maker to the writer through `put`, whose false
 * answer stops the maker. The registry and the writer share one file_write, so a cancel set by
 * either side's holder is seen at the next piece.
 */
#include "host/bridge/file_writes.h"

namespace vellumtide::host {
namespace {

constexpr std::size_t kSavePieceBytes = std::size_t{8} << 20;

}  // namespace

text_pieces counted_pieces(std::shared_ptr<file_write> progress, text_pieces make) {
  return [progress = std::move(progress), make = std::move(make)](
             const std::function<bool(std::string_view)>& put) -> result<std::monostate> {
    auto made = make([&](std::string_view piece) {
      if (progress->cancelled || !put(piece)) return false;
      // Counted once `put` has taken it, so a refused piece does not show as written.
      progress->written += piece.size();
      return true;
    });
    // A maker stopped by the cancel ends well by its own account; the save must not.
    if (made && progress->cancelled) return error{error_kind::invalid_input, "The write was cancelled.", std::nullopt};
    return made;
  };
}

text_pieces pieces_of(shared_text text) {
  return [text = std::move(text)](const std::function<bool(std::string_view)>& put) -> result<std::monostate> {
    auto pieces = text.in_pieces();
    for (std::size_t at = 0; at < pieces.size; at += kSavePieceBytes) {
      auto piece = pieces.read(at, at + kSavePieceBytes);
      // A full piece is expected except at the end: 20 MiB go as 8, 8 and 4. Fewer bytes than that
      // mean the source ended early, and going on would save a text with a gap.
      if (piece.size() < std::min(kSavePieceBytes, pieces.size - at)) {
        return error{error_kind::invalid_input, std::string(kFileCutWhileOpen), std::nullopt};
      }
      if (!put(piece)) break;
    }
    return std::monostate{};
  };
}

std::shared_ptr<file_write> file_write_registry::start(page_id page, std::uint64_t workspace, std::uint64_t total) {
  auto write = std::make_shared<file_write>(total);
  std::lock_guard lock(mutex_);
  writes_[{page, workspace}] = write;
  return write;
}

void file_write_registry::finish(page_id page, std::uint64_t workspace, const std::shared_ptr<file_write>& write) {
  std::lock_guard lock(mutex_);
  auto at = writes_.find({page, workspace});
  // A later start() may have replaced the entry, so a write that ends removes only its own.
  if (at != writes_.end() && at->second == write) writes_.erase(at);
}

std::shared_ptr<file_write> file_write_registry::find(page_id page, std::uint64_t workspace) const {
  std::lock_guard lock(mutex_);
  auto at = writes_.find({page, workspace});
  return at == writes_.end() ? nullptr : at->second;
}

void file_write_registry::drop_page(page_id page) {
  std::lock_guard lock(mutex_);
  for (auto at = writes_.begin(); at != writes_.end();) {
    if (at->first.first == page) {
      // The writer holds its own share, so it still sees the cancel after the entry is erased.
      at->second->cancelled = true;
      at = writes_.erase(at);
    } else {
      ++at;
    }
  }
}

}  // namespace vellumtide::host
