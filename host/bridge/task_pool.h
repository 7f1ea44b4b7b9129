#pragma once
// A few threads taking tasks in arrival order: engine calls run here, never on the thread
// that draws the window.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vellumtide::host {

class task_pool {
 public:
  explicit task_pool(std::size_t threads);
  ~task_pool();  // drops tasks not yet started and waits for running ones
  task_pool(const task_pool&) = delete;
  task_pool& operator=(const task_pool&) = delete;

  void post(std::function<void()> task);

  // Drops queued tasks and lets the threads end after their current task, without waiting.
  void shut_down();
  // True once shut down and every thread has ended, so destroying the pool cannot block.
  bool finished() const;

 private:
  void run();
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::size_t running_threads_ = 0;
  std::vector<std::thread> threads_;
};

}  // namespace vellumtide::host
