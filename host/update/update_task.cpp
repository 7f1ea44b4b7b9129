#include "host/update/update_task.h"

#include <thread>

#include "engine/json/write.h"

namespace vellumtide::host::update {

void start_update_check(update_task_settings settings, task_poster post, update_answer done) {
  std::thread([settings = std::move(settings), post = std::move(post), done = std::move(done)] {
    auto checked = check_for_update(settings.sources, settings.current_version,
                                    [&](const std::string& url) { return curl_get(url, settings.http); });
    bool ok = checked.ok();
    std::string body = ok ? json::write(update_result_document(*checked).root(), json::layout::compact)
                          : checked.error().message;
    post([done, ok, body = std::move(body)]() mutable { done(ok, std::move(body)); });
  }).detach();
}

}  // namespace vellumtide::host::update
