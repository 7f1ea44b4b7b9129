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
#include "host/bridge/work_progress.h"
#include "host/bridge/workspace_actions.h"
#include "host/journal/text_journal.h"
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
  workspace_state(journal::journal_store* store, journal::journal_writer::failure_report on_failure)
      : journal(store, std::move(on_failure)) {}

  text_mirror mirror;
  // Keeps the text's unsaved changes on disk, beside the mirror.
  journal::text_journal journal;
  workspace::background_check check;
  // An opened file is parsed while the editor takes its text, so the first view finds it
  // parsed; it goes with the first parse asked for or the first change of the text.
  std::optional<early_parse> early;
  // Read by the page's calls while this worker reads a file or parses.
  std::shared_ptr<work_progress> progress = std::make_shared<work_progress>();

  // A whole new text at `version`, in any form the mirror takes: an early parse of the one
  // before goes.
  template <class Text>
  void set_text(text_version version, Text text) {
    early.reset();
    mirror.set(version, std::move(text));
    journal.replaced(version, mirror.share());
  }
  // The text of the file at `path`, as read: nothing unsaved to journal.
  template <class Text>
  void set_opened_text(text_version version, Text text, const std::string& path) {
    early.reset();
    mirror.set(version, std::move(text));
    journal.opened({path, journal::stamp_of(path)});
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

  // None when the page already has kMaxWorkspacesPerPage. `journaled`: the workspace's unsaved
  // text is kept on disk (the viewer's; not a passing one).
  std::optional<workspace_id> start(page_id page, bool journaled = false);
  // Queued tasks are dropped; the mirror goes with the last task that holds it.
  void stop(page_id page, workspace_id workspace);
  // Queues `task` on the workspace's worker; false when there is no such workspace.
  bool post(page_id page, workspace_id workspace, std::function<void(workspace_state&)> task);
  // The workspace's progress, readable while its worker is busy; none when there is no such workspace.
  std::shared_ptr<work_progress> progress(page_id page, workspace_id workspace) const;
  void drop_page(page_id page);
  std::size_t count(page_id page) const;
  // The page's web process ended: its workspaces, mirrors and workers stay, for the page that
  // replaces it to take (any kept before go).
  void keep_for_next_page(page_id page);
  // The kept workspace that journals its text (the viewer's), now `page`'s; the other kept
  // ones go. None when there is none.
  std::optional<workspace_id> take_kept(page_id page);

  // Workspaces started from now on journal their texts in `store` (none: not at all).
  void keep_journals(journal::journal_store* store) { journals_ = store; }
  journal::journal_store* journals() const { return journals_; }
  // Why journaling stopped, once; none when it works or this was told already.
  std::optional<std::string> take_journal_problem();
  void report_journal_problem(std::string message);

 private:
  struct worker {
    std::unique_ptr<task_pool> thread;
    std::shared_ptr<workspace_state> state;
    bool journaled = false;
  };
  void retire(worker w);  // under mutex_

  mutable std::mutex mutex_;
  std::map<page_id, std::map<workspace_id, worker>> pages_;
  std::map<workspace_id, worker> kept_;
  std::vector<std::unique_ptr<task_pool>> retired_;
  workspace_id next_ = 1;
  journal::journal_store* journals_ = nullptr;
  // A journal's writer reports from its own thread, maybe while mutex_ is held to stop it.
  std::mutex problem_mutex_;
  std::optional<std::string> journal_problem_;
  bool journal_problem_told_ = false;
};

}  // namespace vellumtide::host
