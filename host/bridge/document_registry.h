#pragma once
// Parsed documents owned by id ("handles"), per page. Views ask for models of a handle; the
// page releases what it no longer shows, and a page that goes away takes its handles along.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

#include "engine/json/value.h"
#include "host/bridge/bridge_call.h"

namespace vellumtide::host {

using handle_id = std::uint64_t;

class document_registry {
 public:
  handle_id adopt(page_id page, json::document doc);
  // The document, sharing its storage (no copy); none when unknown.
  std::optional<json::document> find(page_id page, handle_id handle) const;
  bool release(page_id page, handle_id handle);
  void drop_page(page_id page);
  std::size_t count(page_id page) const;

 private:
  mutable std::mutex mutex_;
  std::map<page_id, std::map<handle_id, json::document>> pages_;
  handle_id next_ = 1;
};

}  // namespace vellumtide::host
