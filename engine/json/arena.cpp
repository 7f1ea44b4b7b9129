/*
 * Hands out memory by moving a cursor through chunks, and frees the used chunks together when the
 * arena is destroyed. Chunk sizes double from 16 KiB to 64 MiB; from then on, starting a chunk
 * also starts a thread that prepares the next. seal() waits for that spare chunk and gives it
 * back.
 */
#include "engine/json/arena.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "engine/json/big_block.h"

namespace vellumtide::json {
namespace {

// The alignment must be a power of two: with 8, 0x1003 becomes 0x1008, and 0x1008 stays as it is.
char* align_up(char* p, std::size_t alignment) {
  const auto address = reinterpret_cast<std::uintptr_t>(p);
  return reinterpret_cast<char*>((address + alignment - 1) & ~(alignment - 1));
}

// A block whose pages are all in place, ready to fill.
char* touched_block(std::size_t size) {
  auto* data = static_cast<char*>(allocate_big_block(size));
  touch_pages(data, size);
  return data;
}

}  // namespace

arena::~arena() {
  seal();
  for (const chunk& c : chunks_) free_big_block(c.data, c.size);
}

void arena::seal() noexcept {
  if (!next_largest_.valid()) return;
  try {
    free_big_block(next_largest_.get(), kLargestChunk);
  } catch (const std::bad_alloc&) {
    // nothing was made ready
  }
}

char* arena::new_chunk(std::size_t size) {
  // Making room first means the push_back below cannot throw and lose the new block.
  chunks_.reserve(chunks_.size() + 1);
  char* data = nullptr;
  if (size == kLargestChunk) {
    // Waits if the spare chunk is not ready yet; an allocation that failed on the other thread is
    // rethrown here.
    data = next_largest_.valid() ? next_largest_.get() : static_cast<char*>(allocate_big_block(size));
    next_largest_ = std::async(std::launch::async, touched_block, size);
  } else {
    data = static_cast<char*>(allocate_big_block(size));
  }
  chunks_.push_back({data, size});
  reserved_ += size;
  return data;
}

void arena::adopt(void* block, std::size_t bytes) {
  chunks_.push_back({static_cast<char*>(block), bytes});
  reserved_ += bytes;
}

void* arena::allocate(std::size_t bytes, std::size_t alignment) {
  if (cursor_) {
    char* start = align_up(cursor_, alignment);
    if (start + bytes <= end_) {
      cursor_ = start + bytes;
      return start;
    }
  }
  // The extra alignment bytes ensure the request still fits once a fresh chunk's start is aligned.
  const std::size_t needed = bytes + alignment;
  if (needed > kLargestChunk) {
    // A block larger than any chunk gets one of its own, so the open chunk keeps its tail.
    return align_up(new_chunk(needed), alignment);
  }
  const std::size_t size = std::max(next_chunk_, needed);
  cursor_ = new_chunk(size);
  if (next_chunk_ < kLargestChunk) next_chunk_ *= 2;
  end_ = cursor_ + size;
  char* start = align_up(cursor_, alignment);
  cursor_ = start + bytes;
  return start;
}

void arena::shrink_last(void* block, std::size_t old_bytes, std::size_t new_bytes) noexcept {
  char* p = static_cast<char*>(block);
  // Only a block that ends at the cursor can shrink; for an earlier one nothing changes.
  if (p + old_bytes == cursor_) cursor_ = p + new_bytes;
}

}  // namespace vellumtide::json
