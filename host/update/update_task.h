#pragma once
// Runs the update check as a background task, so the window never waits on the network.

#include <functional>
#include <string>
#include <vector>

#include "host/update/curl_client.h"

namespace vellumtide::host::update {

struct update_task_settings {
  std::vector<std::string> sources;
  std::string current_version;
  curl_options http;
};

// `done` receives {ok, JSON result or error text}, on whatever thread `post` runs tasks on.
using update_answer = std::function<void(bool ok, std::string body)>;
using task_poster = std::function<void(std::function<void()>)>;

void start_update_check(update_task_settings settings, task_poster post, update_answer done);

}  // namespace vellumtide::host::update
