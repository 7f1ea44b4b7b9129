/*
 * Runs the check on a detached thread and hands its answer to all waiting callers through the
 * poster. The waiting list, guarded by the mutex, doubles as the running flag. No result is
 * cached, so a start after the list is emptied checks again.
 */
#include "host/update/update_task.h"

#include <memory>
#include <thread>
#include <utility>

#include "engine/json/write.h"

namespace vellumtide::host::update {

update_checker::update_checker(update_task_settings settings, task_poster post)
    : settings_(std::move(settings)), post_(std::move(post)) {}

void update_checker::start(update_answer done) {
  {
    std::lock_guard lock(state_->mutex);
    state_->waiting.push_back(std::move(done));
    // Only the caller that finds the list empty goes on to start a thread.
    if (state_->waiting.size() > 1) return;  // joins the running check
  }
  std::thread([settings = settings_, post = post_, state = state_] {
    auto checked = check_for_update(settings.sources, settings.current_version,
                                    [&](const std::string& url) { return curl_get(url, settings.http); });
    bool ok = checked.ok();
    std::string body = ok ? json::write(update_result_document(*checked).root(), json::layout::compact)
                          : checked.error().message;
    std::vector<update_answer> answered;
    {
      std::lock_guard lock(state->mutex);
      // Taking the list also marks the check as finished, in one locked step, so no caller is left
      // waiting. The callbacks run later, outside the lock.
      answered.swap(state->waiting);
    }
    post([answered = std::move(answered), ok, body = std::move(body)] {
      for (const auto& done : answered) done(ok, body);
    });
  }).detach();
}

}  // namespace vellumtide::host::update
