#pragma once
// The save or export a workspace has under way, for the page to show its progress and offer
// a Cancel: bytes written (of the whole when known in advance) and a cancel the writer heeds
// between pieces. A write that is cancelled or fails leaves no target changed (the save's own
// guarantee); this only reports and stops it.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>

#include "host/bridge/bridge_call.h"
#include "host/bridge/shared_text.h"
#include "host/commands/text_file.h"

namespace vellumtide::host {

struct file_write {
  explicit file_write(std::uint64_t whole) : total(whole) {}
  const std::uint64_t total;  // 0 when the size is not known until the end (an export)
  std::atomic<std::uint64_t> written = 0;
  std::atomic<bool> cancelled = false;
};

// A file write's pieces, counted into `progress` and stopped once it is cancelled: `make`
// hands its text to the put it is given, as text_pieces does.
text_pieces counted_pieces(std::shared_ptr<file_write> progress, text_pieces make);

// The text in pieces of a few megabytes, so its save shows progress and can be cancelled. A
// mapped file is read beside its mapping; one shortened meanwhile fails the save.
text_pieces pieces_of(shared_text text);

class file_write_registry {
 public:
  // The workspace's write from now on; one at a time per workspace.
  std::shared_ptr<file_write> start(page_id page, std::uint64_t workspace, std::uint64_t total);
  void finish(page_id page, std::uint64_t workspace, const std::shared_ptr<file_write>& write);
  std::shared_ptr<file_write> find(page_id page, std::uint64_t workspace) const;
  void drop_page(page_id page);

 private:
  mutable std::mutex mutex_;
  std::map<std::pair<page_id, std::uint64_t>, std::shared_ptr<file_write>> writes_;
};

}  // namespace vellumtide::host
