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

}  // namespace vellumtide::json
