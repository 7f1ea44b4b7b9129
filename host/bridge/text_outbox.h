#pragma once
// Whole texts on their way from the host to the page. A bridge answer names a text by its
// token; the page reads it once as a response on the program's own scheme (`fetch`), the
// fastest route measured (bench/host/transport.mjs): no JSON quoting on the way out, no JSON
// parse in the page. Texts belong to the page that asked for them and go with it.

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
  };
  mutable std::mutex mutex_;
  std::map<std::uint64_t, entry> texts_;
  std::uint64_t next_ = 1;
};

}  // namespace vellumtide::host
