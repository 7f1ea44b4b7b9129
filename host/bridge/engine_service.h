#pragma once
// The engine door's native side. Parsed documents stay here, owned by id ("handles"), and
// pages ask for what they draw. Each workspace has one parse worker: a thread of its own
// that takes requests strictly in order. Other engine calls share a small pool. Nothing
// here runs on the window's thread; answers go to callbacks on the worker threads.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/value.h"
#include "engine/result.h"
#include "engine/workspace/notice.h"
#include "engine/workspace/structural_check.h"
#include "host/bridge/bridge_call.h"
#include "host/bridge/task_pool.h"

namespace vellumtide::host {

using handle_id = std::uint64_t;
using workspace_id = std::uint64_t;

struct parse_outcome {
  std::int64_t id = 0;                // the page's request id, echoed
  std::optional<handle_id> document;  // none on failure
  std::string error;                  // only on failure
  std::int64_t duration_ms = 0;       // the parse alone, rounded to whole milliseconds
};

// What a toolbar action does to the document: the new text, when it replaces it, and the
// notice to raise.
struct text_action_outcome {
  std::optional<std::string> text;
  std::optional<workspace::notice> message;
};

class engine_service {
 public:
  explicit engine_service(std::size_t pool_threads = 2);
  ~engine_service();
  engine_service(const engine_service&) = delete;
  engine_service& operator=(const engine_service&) = delete;

  workspace_id start_parse_worker(page_id page);
  // Outstanding requests of the worker are dropped without an answer.
  void stop_parse_worker(page_id page, workspace_id workspace);

  // Queues a parse on the workspace's worker; false when there is no such worker.
  bool parse(page_id page, workspace_id workspace, std::int64_t request_id, std::string text,
             std::function<void(parse_outcome)> done);

  bool release(page_id page, handle_id handle);
  // The document as JSON text (indented or compact); an error when the handle is unknown.
  void write_text(page_id page, handle_id handle, bool indented,
                  std::function<void(result<std::string>)> done);

  // The page's document by handle, sharing its storage (no copy); none when unknown.
  std::optional<json::document> find_document(page_id page, handle_id handle) const;
  // Runs a task on the shared pool, off the window's thread.
  void post_work(std::function<void()> task);

  // The workspace's text actions: "beautify", "minify", "stringify", "parse", "fix", "import"
  // (the conversion by file name and media type, `argument` being the name; the media type
  // may be empty) and "export" (`argument` being the format); false for an unknown action.
  bool run_text_action(std::string_view action, std::string text, std::string argument, std::string media_type,
                       std::function<void(text_action_outcome)> done);

  // The background structural check, on the workspace's worker so that checks keep their
  // order and the once-per-reason memory; false when there is no such worker.
  bool check_in_background(page_id page, workspace_id workspace, std::string text,
                           std::function<void(std::optional<workspace::notice>)> done);

  // A page went away: its handles are freed and its workers stopped.
  void drop_page(page_id page);
  std::size_t handle_count(page_id page) const;

 private:
  struct worker {
    std::unique_ptr<task_pool> thread;
    std::shared_ptr<bool> stopped;  // read and written under mutex_
    std::shared_ptr<workspace::background_check> check = std::make_shared<workspace::background_check>();
  };
  struct page_state {
    std::map<handle_id, json::document> documents;
    std::map<workspace_id, worker> workers;
  };

  void retire(worker w);  // under mutex_
  std::optional<handle_id> adopt(page_id page, json::document doc, const std::shared_ptr<bool>& stopped);

  mutable std::mutex mutex_;
  std::map<page_id, page_state> pages_;
  std::vector<std::unique_ptr<task_pool>> retired_;
  std::uint64_t next_handle_ = 1;
  std::uint64_t next_workspace_ = 1;
  task_pool pool_;
};

}  // namespace vellumtide::host
