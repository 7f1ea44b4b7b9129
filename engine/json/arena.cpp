#include "engine/json/arena.h"

#include <algorithm>
#include <cstdint>

namespace vellumtide::json {
namespace {

char* align_up(char* p, std::size_t alignment) {
  const auto address = reinterpret_cast<std::uintptr_t>(p);
  return reinterpret_cast<char*>((address + alignment - 1) & ~(alignment - 1));
}

}  // namespace

void* arena::allocate(std::size_t bytes, std::size_t alignment) {
  if (cursor_) {
    char* start = align_up(cursor_, alignment);
    if (start + bytes <= end_) {
      cursor_ = start + bytes;
      return start;
    }
  }
  const std::size_t needed = bytes + alignment;
  if (needed > kLargestChunk) {
    // A block larger than any chunk gets one of its own, so the open chunk keeps its tail.
    chunks_.push_back(std::make_unique_for_overwrite<char[]>(needed));
    reserved_ += needed;
    return align_up(chunks_.back().get(), alignment);
  }
  const std::size_t size = std::max(next_chunk_, needed);
  chunks_.push_back(std::make_unique_for_overwrite<char[]>(size));
  reserved_ += size;
  if (next_chunk_ < kLargestChunk) next_chunk_ *= 2;
  cursor_ = chunks_.back().get();
  end_ = cursor_ + size;
  char* start = align_up(cursor_, alignment);
  cursor_ = start + bytes;
  return start;
}

void arena::shrink_last(void* block, std::size_t old_bytes, std::size_t new_bytes) noexcept {
  char* p = static_cast<char*>(block);
  if (p + old_bytes == cursor_) cursor_ = p + new_bytes;
}

}  // namespace vellumtide::json
