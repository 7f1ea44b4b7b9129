#include "engine/json/big_block.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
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

namespace {

// madvise takes whole pages: the part of [block, block + bytes) on whole pages of `page` bytes.
void advise_whole_pages(void* block, std::size_t bytes, std::uintptr_t page, int advice) noexcept {
  const auto start = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(page - 1);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, advice);
}

}  // namespace

void touch_pages(void* block, std::size_t bytes) noexcept {
  // A huge page at a time: each step holds the process's memory map, and a thread that maps
  // memory meanwhile (the window's, drawing) would wait for a longer one.
  constexpr std::size_t kStep = std::size_t{2} << 20;
  auto* at = static_cast<char*>(block);
  for (std::size_t done = 0; done < bytes; done += kStep) {
    advise_whole_pages(at + done, std::min(kStep, bytes - done), static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)), MADV_POPULATE_WRITE);
  }
}

void advise_huge_pages(void* block, std::size_t bytes) noexcept {
  advise_whole_pages(block, bytes, std::uintptr_t{2} << 20, MADV_HUGEPAGE);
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
