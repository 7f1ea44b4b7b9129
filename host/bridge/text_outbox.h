#pragma once
// Whole texts on their way from the host to the page. A bridge answer names a text by its
// token (the last part of its path). When the web process's extension is there, a text is
// written into a memory file that is handed to the extension before the answer goes out, and
// the page takes it from there (`__vellumtideTakeText`), the fastest route measured
// (bench/host/transport.mjs); otherwise the page reads it once as a response on the
// program's own scheme (`fetch`). Either way there is no JSON quoting on the way out and no
// JSON parse in the page. Texts belong to the page that asked for them and go with it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "host/bridge/bridge_call.h"

namespace vellumtide::host {

class text_outbox {
 public:
  // The path under the program's origin at which the text waits.
  static constexpr std::string_view kPathPrefix = "/__text/";
  // Gives the extension the memory file of the text with `token`; the callee owns `fd`.
  // Called on the thread that puts the text, before `put` returns.
  using hand_over = std::function<void(std::uint64_t token, int fd)>;

  text_outbox() = default;
  ~text_outbox();  // closes the memory files of texts never taken
  text_outbox(const text_outbox&) = delete;
  text_outbox& operator=(const text_outbox&) = delete;

  // Texts are handed over as memory files from now on.
  void hand_over_with(hand_over give);

  // Any thread. Returns the text's path.
  std::string put(page_id page, std::string_view text);
  // Any thread: the text at `path`, removed; none when unknown or already taken.
  std::optional<std::string> take(std::string_view path);
  void drop_page(page_id page);
  std::size_t size() const;

 private:
  struct entry {
    page_id page;
    std::string text;
    int fd = -1;             // the memory file, when handed over
    std::size_t bytes = 0;   // its size when written; the extension empties it when it takes it
  };
  void close_taken();  // with the lock held
  mutable std::mutex mutex_;
  std::map<std::uint64_t, entry> texts_;
  std::uint64_t next_ = 1;
  hand_over give_;
};

}  // namespace vellumtide::host
