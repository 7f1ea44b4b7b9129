#pragma once
// The texts of the diff and schema pages as the engine read them, kept per page session so
// that an edit sends and reads only the text that changed. A page closes its session when
// it leaves; sessions of pages that went away without closing are dropped as soon as a
// later page calls.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/tools/input_document.h"
#include "host/bridge/bridge_call.h"

namespace vellumtide::host {

struct text_session {
  std::mutex mutex;  // one call at a time works on a session
  struct slot {
    std::uint64_t version = 0;
    tools::input_text text = tools::read_input_text("");
  };
  std::map<std::string, slot, std::less<>> slots;

  // Reads the text into the slot unless a newer version is already there.
  void set(std::string_view name, std::uint64_t version, std::string_view text);
  // The slot's text as read; a slot never set is blank.
  const tools::input_text& get(std::string_view name);
};

class text_sessions {
 public:
  std::uint64_t open(page_id page);
  void close(page_id page, std::uint64_t id);
  std::shared_ptr<text_session> find(page_id page, std::uint64_t id) const;

 private:
  void drop_older_pages(page_id page);  // under mutex_

  mutable std::mutex mutex_;
  std::map<std::pair<page_id, std::uint64_t>, std::shared_ptr<text_session>> sessions_;
  std::uint64_t next_id_ = 1;
};

}  // namespace vellumtide::host
