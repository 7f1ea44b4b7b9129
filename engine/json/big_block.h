#pragma once
// Large blocks of memory straight from the kernel, backed by huge pages where the system
// offers them. First touches of fresh pages dominate the cost of building a big document or
// text, and huge pages take one fault where small pages take five hundred.

#include <cstddef>

namespace vellumtide::json {

// Blocks smaller than this come from malloc.
inline constexpr std::size_t kBigBlockThreshold = 2 * 1024 * 1024;

void* allocate_big_block(std::size_t bytes);
// Grows a block; may move it (without copying pages where the kernel can remap them).
void* resize_big_block(void* block, std::size_t old_bytes, std::size_t new_bytes);
void free_big_block(void* block, std::size_t bytes) noexcept;
// Puts the whole pages inside a block in place now (where the kernel can), so the thread that
// fills the block later takes no faults; done on another thread, that costs the filler nothing.
void touch_pages(void* block, std::size_t bytes) noexcept;
// Asks for huge pages under the whole 2 MiB pages inside a block allocated elsewhere (such
// as a long string's buffer) before it is first written.
void advise_huge_pages(void* block, std::size_t bytes) noexcept;

}  // namespace vellumtide::json
