#pragma once
// Tree views the pages have open, by id. A tree's expansion set, mode and search live here
// beside the documents, so a page asks only for the rows in sight. A tree belongs to one
// page; trees whose document handle the engine no longer holds (the page closed or went
// elsewhere) are dropped the next time a tree opens.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "engine/views/tree/tree_state.h"
#include "host/bridge/engine_service.h"

namespace vellumtide::host {

using tree_id = std::uint64_t;

struct tree_session {
  std::mutex mutex;  // calls on one tree run one at a time
  page_id page = 0;
  std::atomic<handle_id> handle = 0;  // the document shown; read without the lock by the purge
  views::tree::tree_state state;
};

class tree_sessions {
 public:
  // `alive` tells whether a page still holds a handle.
  tree_id open(page_id page, handle_id handle, json::document doc,
               const std::function<bool(page_id, handle_id)>& alive);
  std::shared_ptr<tree_session> find(page_id page, tree_id id) const;
  void close(page_id page, tree_id id);

 private:
  mutable std::mutex mutex_;
  std::map<tree_id, std::shared_ptr<tree_session>> trees_;
  tree_id next_ = 1;
};

}  // namespace vellumtide::host
