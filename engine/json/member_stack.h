#pragma once
// The builder's members of open containers, in one growing block. A huge array's millions of
// elements pass through it: growing by remapping the block moves no bytes and never holds an
// old and a new copy at once, as a vector's growth would.

#include <cstddef>
#include <new>

#include "engine/json/big_block.h"
#include "engine/json/value.h"

namespace vellumtide::json {

class member_stack {
 public:
  member_stack() = default;
  ~member_stack() { free_big_block(data_, capacity_ * sizeof(member)); }
  member_stack(const member_stack&) = delete;
  member_stack& operator=(const member_stack&) = delete;

  std::size_t size() const noexcept { return size_; }
  member* data() noexcept { return data_; }
  member& operator[](std::size_t i) noexcept { return data_[i]; }

  void emplace_back(const char* name, const value& v) {
    if (size_ == capacity_) grow();
    new (data_ + size_) member(name, v);
    ++size_;
  }
  // Drops the members from `size` on.
  void truncate(std::size_t size) noexcept { size_ = size; }

  // Gives up the block, for a caller that keeps what it holds; the stack starts afresh.
  struct block {
    void* data;
    std::size_t bytes;
  };
  block release() noexcept {
    const block given{data_, capacity_ * sizeof(member)};
    data_ = nullptr;
    size_ = capacity_ = 0;
    return given;
  }

 private:
  void grow() {
    const std::size_t capacity = capacity_ ? capacity_ * 2 : 1024;
    data_ = static_cast<member*>(resize_big_block(data_, capacity_ * sizeof(member), capacity * sizeof(member)));
    capacity_ = capacity;
  }

  member* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace vellumtide::json
