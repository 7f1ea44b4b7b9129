#pragma once
// The engine door's native side: the parsed documents (handles), the workspaces (a worker
// and a mirror of the editor's text each) and a small pool for the other engine calls.
// Nothing here runs on the window's thread; answers go to callbacks on the worker threads.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/value.h"
#include "engine/result.h"
#include "host/bridge/big_text.h"
#include "host/bridge/document_registry.h"
#include "host/bridge/file_writes.h"
#include "host/bridge/task_pool.h"
#include "host/bridge/workspace_registry.h"

namespace vellumtide::host {

class engine_service {
 public:
  explicit engine_service(std::size_t pool_threads = 2) : pool_(pool_threads) {}

  document_registry& documents() { return documents_; }
  workspace_registry& workspaces() { return workspaces_; }
  big_text_registry& big_texts() { return big_texts_; }
  file_write_registry& file_writes() { return file_writes_; }

  // The page's document by handle, sharing its storage (no copy); none when unknown.
  std::optional<json::document> find_document(page_id page, handle_id handle) const {
    return documents_.find(page, handle);
  }
  bool release(page_id page, handle_id handle) { return documents_.release(page, handle); }
  // The document as JSON text (indented or compact), written on the pool.
  void write_text(json::document doc, bool indented, std::function<void(result<std::string>)> done);
  // Runs a task on the shared pool, off the window's thread.
  void post_work(std::function<void()> task) { pool_.post(std::move(task)); }

  // A page went away: its handles are freed, its workers stopped and its mirrors dropped.
  void drop_page(page_id page) {
    workspaces_.drop_page(page);
    documents_.drop_page(page);
    big_texts_.drop_page(page);
    file_writes_.drop_page(page);
  }
  std::size_t handle_count(page_id page) const { return documents_.count(page); }

 private:
  document_registry documents_;
  workspace_registry workspaces_;  // after the documents: its tasks adopt into them
  big_text_registry big_texts_;
  file_write_registry file_writes_;
  task_pool pool_;
};

}  // namespace vellumtide::host
