/*
 * Supplies the error for an oversized conversion and reserves string room for large outputs,
 * advising Linux to back big buffers with huge pages.
 */
#include "engine/workspace/convert/output_budget.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace vellumtide::workspace::convert {

error output_too_large() { return vellumtide::output_too_large("The converted text"); }

void reserve_output(std::string& text, std::size_t bytes) {
  text.reserve(bytes);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kHugePage = std::uintptr_t{1} << 21;
  if (bytes < 4 * kHugePage) return;
  const auto start = reinterpret_cast<std::uintptr_t>(text.data());
  // Start rounds up and end rounds down to a 2 MiB boundary, so the advice covers only whole huge
  // pages inside the string's own buffer.
  const std::uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (start + text.capacity()) & ~(kHugePage - 1);
  // Only a hint: where the system refuses it, pages are simply small.
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

}  // namespace vellumtide::workspace::convert
