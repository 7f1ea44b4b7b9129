#pragma once
// A bump allocator: storage for one document's strings, elements and members. Everything
// is freed at once with the arena, which is what keeps freeing a deep document flat.

#include <cstddef>
#include <future>
#include <memory>
#include <vector>

namespace vellumtide::json {

class arena {
 public:
  arena() = default;
  ~arena();
  arena(const arena&) = delete;
  arena& operator=(const arena&) = delete;

  void* allocate(std::size_t bytes, std::size_t alignment);
  // Gives back the tail of the most recent allocation (used when decoding shrinks a string).
  void shrink_last(void* block, std::size_t old_bytes, std::size_t new_bytes) noexcept;
  // Takes a block from allocate_big_block (or resize_big_block) to free with the arena.
  void adopt(void* block, std::size_t bytes);
  std::size_t bytes_reserved() const noexcept { return reserved_; }
  // No more allocations: a chunk made ready ahead goes back.
  void seal() noexcept;

 private:
  struct chunk {
    char* data;
    std::size_t size;
  };
  char* new_chunk(std::size_t size);

  static constexpr std::size_t kFirstChunk = 16 * 1024;
  // Untouched pages of a chunk cost no memory, so chunks can grow large.
  static constexpr std::size_t kLargestChunk = 64 * 1024 * 1024;

  // Once chunks reach their largest size the document is huge, and the next chunk is mapped
  // and its pages touched on another thread while this one fills: first touches of fresh
  // memory cost a third of building a huge document, and a second core can take them.
  std::future<char*> next_largest_;

  std::vector<chunk> chunks_;
  char* cursor_ = nullptr;
  char* end_ = nullptr;
  std::size_t next_chunk_ = kFirstChunk;
  std::size_t reserved_ = 0;
};

}  // namespace vellumtide::json
