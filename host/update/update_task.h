#pragma once
// Runs the update check as a background task, so the window never waits on the network. One
// check runs at a time: a request made while one runs joins it and gets its answer.

#include <functional>
#include <memory>
#include <mutex>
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

class update_checker {
 public:
  update_checker(update_task_settings settings, task_poster post);
  // The check's thread holds the checker's state, so the checker may go before it ends.
  void start(update_answer done);

 private:
  struct shared_state {
    std::mutex mutex;
    std::vector<update_answer> waiting;  // non-empty while a check runs
  };
  update_task_settings settings_;
  task_poster post_;
  std::shared_ptr<shared_state> state_ = std::make_shared<shared_state>();
};

}  // namespace vellumtide::host::update
