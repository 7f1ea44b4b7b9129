#pragma once
// The workspaces of every page: each has one worker, a thread of its own that takes its
// tasks strictly in order, and the state only that thread touches: the mirror of the
// editor's text and the background check's memory. Edits, parses, checks and text actions
// of a workspace therefore see its text in the order the page sent them.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/workspace/structural_check.h"
#include "host/bridge/bridge_call.h"
#include "host/bridge/task_pool.h"
#include "host/bridge/text_mirror.h"
#include "host/bridge/workspace_actions.h"
#include "host/commands/file_identity.h"

namespace vellumtide::host {

using workspace_id = std::uint64_t;

// Each workspace is a thread; a page needs a handful (the viewer, a tool's panes), and one
// asking for thousands would end the program.
inline constexpr std::size_t kMaxWorkspacesPerPage = 64;

// A parse made before the page asked for one, of the mirror's text at `version`.
struct early_parse {
  text_version version = 0;
  timed_parse parsed;
};

struct workspace_state {
  text_mirror mirror;
  workspace::background_check check;
  // An opened file is parsed while the editor takes its text, so the first view finds it
  // parsed; it goes with the first parse asked for or the first change of the text.
  std::optional<early_parse> early;

  // A whole new text at `version`: an early parse of the one before goes.
  void set_text(text_version version, std::string text) {
    early.reset();
    mirror.set(version, std::move(text));
  }
  // The file last opened or saved, as it was on disk then: a save first checks it is unchanged.
  std::optional<std::pair<std::string, file_identity>> file_on_disk;
  // Set when the workspace stops or its page goes: a running task answers nobody.
  std::atomic<bool> stopped = false;
};

class workspace_registry {
 public:
  workspace_registry() = default;
  ~workspace_registry();  // waits for running tasks
  workspace_registry(const workspace_registry&) = delete;
  workspace_registry& operator=(const workspace_registry&) = delete;

  // None when the page already has kMaxWorkspacesPerPage.
  std::optional<workspace_id> start(page_id page);
  // Queued tasks are dropped; the mirror goes with the last task that holds it.
  void stop(page_id page, workspace_id workspace);
  // Queues `task` on the workspace's worker; false when there is no such workspace.
  bool post(page_id page, workspace_id workspace, std::function<void(workspace_state&)> task);
  void drop_page(page_id page);
  std::size_t count(page_id page) const;
  // The page's web process ended: its workspaces, mirrors and workers stay, for the page that
  // replaces it to take (any kept before go).
  void keep_for_next_page(page_id page);
  // The kept workspaces, now `page`'s.
  std::vector<workspace_id> take_kept(page_id page);

 private:
  struct worker {
    std::unique_ptr<task_pool> thread;
    std::shared_ptr<workspace_state> state;
  };
  void retire(worker w);  // under mutex_

  mutable std::mutex mutex_;
  std::map<page_id, std::map<workspace_id, worker>> pages_;
  std::map<workspace_id, worker> kept_;
  std::vector<std::unique_ptr<task_pool>> retired_;
  workspace_id next_ = 1;
};

}  // namespace vellumtide::host
