/*
 * Keeps parsed documents in one map per page, with one mutex around every access. Handles count up
 * across all pages and are not reused, so a released handle finds nothing rather than a later
 * document, and a handle asked for under another page is unknown.
 */
#include "host/bridge/document_registry.h"

namespace vellumtide::host {

handle_id document_registry::adopt(page_id page, json::document doc) {
  std::lock_guard lock(mutex_);
  auto id = next_++;
  pages_[page].emplace(id, std::move(doc));
  return id;
}

std::optional<json::document> document_registry::find(page_id page, handle_id handle) const {
  std::lock_guard lock(mutex_);
  auto p = pages_.find(page);
  if (p == pages_.end()) return std::nullopt;
  auto d = p->second.find(handle);
  if (d == p->second.end()) return std::nullopt;
  // Returned by value, so the caller's document stays usable if another thread releases the handle
  // once the lock is gone.
  return d->second;
}

bool document_registry::release(page_id page, handle_id handle) {
  std::lock_guard lock(mutex_);
  auto p = pages_.find(page);
  // False for an unknown page or handle, and so for a second release of the same one.
  return p != pages_.end() && p->second.erase(handle) > 0;
}

void document_registry::drop_page(page_id page) {
  std::lock_guard lock(mutex_);
  pages_.erase(page);
}

std::size_t document_registry::count(page_id page) const {
  std::lock_guard lock(mutex_);
  auto p = pages_.find(page);
  return p == pages_.end() ? 0 : p->second.size();
}

}  // namespace vellumtide::host
