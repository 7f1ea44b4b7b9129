#include "engine/workspace/convert/output_budget.h"

#include <cstdint>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace vellumtide::workspace::convert {

error output_too_large() {
  return {error_kind::limit, "The converted text would be larger than 1 GiB, the most this program writes", std::nullopt};
}

void reserve_output(std::string& text, std::size_t bytes) {
  text.reserve(bytes);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kHugePage = std::uintptr_t{1} << 21;
  if (bytes < 4 * kHugePage) return;
  const auto start = reinterpret_cast<std::uintptr_t>(text.data());
  const std::uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (start + text.capacity()) & ~(kHugePage - 1);
  // Only a hint: where the system refuses it, pages are simply small.
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

bool indented_size_exceeds(const json::value& root, std::size_t limit) {
  struct open {
    const json::value* v;
    std::size_t depth;
  };
  std::vector<open> stack{{&root, 0}};
  std::size_t total = 0;
  while (!stack.empty()) {
    const open top = stack.back();
    stack.pop_back();
    const json::value& v = *top.v;
    switch (v.type()) {
      case json::kind::null: total += 4; break;
      case json::kind::boolean: total += 4; break;
      case json::kind::number: total += 1; break;
      case json::kind::string: total += v.as_string().size() + 2; break;
      case json::kind::array:
      case json::kind::object: {
        total += 2;
        if (v.size() == 0) break;
        // Each child sits on its own line: newline, indentation, and a comma for all but one;
        // then the closing line's newline and indentation.
        const std::size_t line = 1 + 2 * (top.depth + 1) + 1;
        total += v.size() * line + 1 + 2 * top.depth;
        for (const json::value& item : v.items()) stack.push_back({&item, top.depth + 1});
        for (const json::member& m : v.members()) {
          total += m.name().size() + 4;  // quotes and ": "
          stack.push_back({&m.value(), top.depth + 1});
        }
        break;
      }
    }
    if (total > limit) return true;
  }
  return false;
}

}  // namespace vellumtide::workspace::convert
