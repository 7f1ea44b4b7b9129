#pragma once
// A bounded least-recently-used map from query texts to their parsed forms. The panel
// re-runs the same query on every pause in typing; the bound keeps a session that types
// thousands of distinct queries from growing without end. Safe to share between threads.

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace vellumtide::jsonpath {

template <class T>
class lru_cache {
 public:
  explicit lru_cache(std::size_t capacity) : capacity_(capacity) {}

  std::shared_ptr<const T> find(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto it = index_.find(std::string(key));
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return it->second->second;
  }

  void insert(std::string_view key, std::shared_ptr<const T> item) {
    std::lock_guard lock(mutex_);
    std::string owned(key);
    if (const auto it = index_.find(owned); it != index_.end()) {
      it->second->second = std::move(item);
      order_.splice(order_.begin(), order_, it->second);
      return;
    }
    order_.emplace_front(owned, std::move(item));
    index_.emplace(std::move(owned), order_.begin());
    if (order_.size() > capacity_) {
      index_.erase(order_.back().first);
      order_.pop_back();
    }
  }

  std::size_t size() {
    std::lock_guard lock(mutex_);
    return order_.size();
  }

 private:
  using entry = std::pair<std::string, std::shared_ptr<const T>>;
  std::size_t capacity_;
  std::mutex mutex_;
  std::list<entry> order_;
  std::unordered_map<std::string, typename std::list<entry>::iterator> index_;
};

}  // namespace vellumtide::jsonpath
