#pragma once
// Whole texts on their way from the host to the page. A bridge answer names a text by its
// token (the last part of its path). Kept in the program's private runtime folder, a text is
// taken by the web process's extension straight from its file (`__vellumtideTakeText`), the
// fastest route measured (bench/host/transport.mjs); otherwise, or when the extension is not
// there, the page reads it once as a response on the program's own scheme (`fetch`). Either
// way there is no JSON quoting on the way out and no JSON parse in the page. Texts belong to
// the page that asked for them and go with it.

#include <cstdint>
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

  text_outbox() = default;
  ~text_outbox();  // removes the files of texts never taken
  text_outbox(const text_outbox&) = delete;
  text_outbox& operator=(const text_outbox&) = delete;

  // Texts wait as files in `folder` from now on (a folder only this user can enter).
  void keep_in(std::string folder);
  const std::string& folder() const { return folder_; }

  // Any thread. Returns the text's path.
  std::string put(page_id page, std::string text);
  // Any thread: the text at `path`, removed; none when unknown or already taken.
  std::optional<std::string> take(std::string_view path);
  void drop_page(page_id page);
  std::size_t size() const;

 private:
  struct entry {
    page_id page;
    std::string text;
    bool in_file = false;
  };
  std::string file_of(std::uint64_t token) const { return folder_ + "/" + std::to_string(token); }
  mutable std::mutex mutex_;
  std::map<std::uint64_t, entry> texts_;
  std::uint64_t next_ = 1;
  std::string folder_;
};

}  // namespace vellumtide::host
