/*
 * Worker threads wait on one condition variable and take tasks from the front of a shared queue,
 * so tasks start in posting order but may finish in another. Once stopping is set, new tasks are
 * dropped.
 */
#include "host/bridge/task_pool.h"

#include "host/bridge/background_thread.h"

namespace vellumtide::host {

task_pool::task_pool(std::size_t threads) : running_threads_(threads) {
  for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

task_pool::~task_pool() {
  shut_down();
  for (auto& thread : threads_) thread.join();
}

void task_pool::shut_down() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    tasks_.clear();
  }
  wake_.notify_all();
}

bool task_pool::finished() const {
  std::lock_guard lock(mutex_);
  return stopping_ && running_threads_ == 0;
}

void task_pool::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void task_pool::run() {
  run_in_background();
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (stopping_) {
        --running_threads_;
        return;
      }
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    // Runs with the lock released, so other threads can post and take tasks meanwhile, and a task
    // may itself call post().
    task();
  }
}

}  // namespace vellumtide::host
