/*
 * Keeps the workers in maps by page and workspace id, guarded by `mutex_`, and moves them between
 * pages, the kept set and the retired threads. A posted task shares its workspace's state, so it
 * stays valid after the map entry is gone, and the `stopped` flag turns tasks still queued into
 * no-ops. Journal problems have a lock of their own.
 */
#include "host/bridge/workspace_registry.h"

namespace vellumtide::host {

// The threads are moved out under the lock but joined after it is released, so a running task that
// calls back into the registry can still get the lock and finish.
workspace_registry::~workspace_registry() {
  std::vector<std::unique_ptr<task_pool>> threads;
  {
    std::lock_guard lock(mutex_);
    for (auto& [page, workers] : pages_) {
      for (auto& [id, w] : workers) {
        w.state->stopped = true;
        threads.push_back(std::move(w.thread));
      }
    }
    pages_.clear();
    for (auto& [id, w] : kept_) {
      w.state->stopped = true;
      threads.push_back(std::move(w.thread));
    }
    kept_.clear();
    for (auto& r : retired_) threads.push_back(std::move(r));
  }
  threads.clear();  // joins, outside the lock
}

// The thread is parked, not destroyed, since destroying it would join it while the caller holds
// `mutex_`. Each call also clears out the parked threads that have finished.
void workspace_registry::retire(worker w) {
  w.state->stopped = true;
  w.thread->shut_down();
  retired_.push_back(std::move(w.thread));
  std::erase_if(retired_, [](const auto& t) { return t->finished(); });
}

std::optional<workspace_id> workspace_registry::start(page_id page, bool journaled) {
  std::lock_guard lock(mutex_);
  auto& workers = pages_[page];
  if (workers.size() >= kMaxWorkspacesPerPage) return std::nullopt;
  // Ids come from one counter for all pages, so a kept workspace can move to another page under
  // its own id without a clash.
  auto id = next_++;
  auto state = std::make_shared<workspace_state>(journaled ? journals_ : nullptr, [this](const std::string& m) { report_journal_problem(m); });
  workers.emplace(id, worker{std::make_unique<task_pool>(1), std::move(state), journaled});
  return id;
}

void workspace_registry::stop(page_id page, workspace_id workspace) {
  std::lock_guard lock(mutex_);
  auto p = pages_.find(page);
  if (p == pages_.end()) return;
  auto w = p->second.find(workspace);
  if (w == p->second.end()) return;
  retire(std::move(w->second));
  p->second.erase(w);
}

bool workspace_registry::post(page_id page, workspace_id workspace, std::function<void(workspace_state&)> task) {
  std::lock_guard lock(mutex_);
  auto p = pages_.find(page);
  if (p == pages_.end()) return false;
  auto w = p->second.find(workspace);
  if (w == p->second.end()) return false;
  w->second.thread->post([state = w->second.state, task = std::move(task)] {
    // Checked when the task's turn comes, not when it is queued: a true from post() does not
    // promise that the task runs.
    if (!state->stopped) task(*state);
  });
  return true;
}

std::shared_ptr<work_progress> workspace_registry::progress(page_id page, workspace_id workspace) const {
  std::lock_guard lock(mutex_);
  auto p = pages_.find(page);
  if (p == pages_.end()) return nullptr;
  auto w = p->second.find(workspace);
  return w == p->second.end() ? nullptr : w->second.state->progress;
}

void workspace_registry::drop_page(page_id page) {
  std::lock_guard lock(mutex_);
  auto p = pages_.find(page);
  if (p == pages_.end()) return;
  for (auto& [id, w] : p->second) retire(std::move(w));
  pages_.erase(p);
}

void workspace_registry::report_journal_problem(std::string message) {
  std::lock_guard lock(problem_mutex_);
  // The first problem is the one kept; later ones are dropped, also after it has been told.
  if (!journal_problem_told_ && !journal_problem_) journal_problem_ = std::move(message);
}

std::optional<std::string> workspace_registry::take_journal_problem() {
  std::lock_guard lock(problem_mutex_);
  if (!journal_problem_) return std::nullopt;
  journal_problem_told_ = true;
  return std::exchange(journal_problem_, std::nullopt);
}

void workspace_registry::keep_for_next_page(page_id page) {
  std::lock_guard lock(mutex_);
  // Whatever was kept before goes even if `page` has no workspaces. Those moved in below are not
  // marked stopped, so their tasks carry on.
  for (auto& [id, w] : kept_) retire(std::move(w));
  kept_.clear();
  auto p = pages_.find(page);
  if (p == pages_.end()) return;
  kept_ = std::move(p->second);
  pages_.erase(p);
}

std::optional<workspace_id> workspace_registry::take_kept(page_id page) {
  std::lock_guard lock(mutex_);
  std::optional<workspace_id> taken;
  for (auto& [id, w] : kept_) {
    // The map runs in id order, so the lowest journaled id wins: of 3 (not journaled), 5 and 7
    // (both journaled), 5 moves to the page and the others are retired.
    if (w.journaled && !taken) {
      taken = id;
      pages_[page].emplace(id, std::move(w));
    } else {
      retire(std::move(w));
    }
  }
  kept_.clear();
  return taken;
}

std::size_t workspace_registry::count(page_id page) const {
  std::lock_guard lock(mutex_);
  auto p = pages_.find(page);
  return p == pages_.end() ? 0 : p->second.size();
}

}  // namespace vellumtide::host
