/*
 * Hands out tree sessions by id from one locked table, purging those whose handle is gone whenever
 * a tree opens. The shared pointer from `find` outlives a later `close`.
 */
#include "host/bridge/methods/tree_sessions.h"

namespace vellumtide::host {

tree_id tree_sessions::open(page_id page, handle_id handle, json::document doc,
                            const std::function<bool(page_id, handle_id)>& alive) {
  std::lock_guard lock(mutex_);
  // `alive` runs with `mutex_` held, so it must not call back into this table.
  std::erase_if(trees_, [&](const auto& entry) { return !alive(entry.second->page, entry.second->handle); });
  auto session = std::make_shared<tree_session>();
  session->page = page;
  session->handle = handle;
  session->state.set_document(std::move(doc));
  const tree_id id = next_++;
  trees_.emplace(id, std::move(session));
  return id;
}

std::shared_ptr<tree_session> tree_sessions::find(page_id page, tree_id id) const {
  std::lock_guard lock(mutex_);
  const auto it = trees_.find(id);
  // Another page's tree answers exactly as an unknown id does.
  if (it == trees_.end() || it->second->page != page) return nullptr;
  return it->second;
}

void tree_sessions::close(page_id page, tree_id id) {
  std::lock_guard lock(mutex_);
  const auto it = trees_.find(id);
  if (it != trees_.end() && it->second->page == page) trees_.erase(it);
}

}  // namespace vellumtide::host
