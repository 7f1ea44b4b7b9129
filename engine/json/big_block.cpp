#include "engine/json/big_block.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace vellumtide::json {

void* allocate_big_block(std::size_t bytes) {
  if (bytes < kBigBlockThreshold) {
    void* p = std::malloc(bytes);
    if (!p) throw std::bad_alloc();
    return p;
  }
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  madvise(p, bytes, MADV_HUGEPAGE);
  return p;
}

void* resize_big_block(void* block, std::size_t old_bytes, std::size_t new_bytes) {
  if (old_bytes < kBigBlockThreshold) {
    if (new_bytes < kBigBlockThreshold) {
      void* p = std::realloc(block, new_bytes);
      if (!p) throw std::bad_alloc();
      return p;
    }
    void* p = allocate_big_block(new_bytes);
    __builtin_memcpy(p, block, old_bytes);
    std::free(block);
    return p;
  }
  void* p = mremap(block, old_bytes, new_bytes, MREMAP_MAYMOVE);
  if (p == MAP_FAILED) throw std::bad_alloc();
  madvise(p, new_bytes, MADV_HUGEPAGE);
  return p;
}

void free_big_block(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (bytes < kBigBlockThreshold) {
    std::free(block);
  } else {
    munmap(block, bytes);
  }
}

}  // namespace vellumtide::json
