#include "engine/json/equal.h"

#include <utility>
#include <vector>

namespace vellumtide::json {

bool equal(const value& a, const value& b) {
  std::vector<std::pair<const value*, const value*>> pending{{&a, &b}};
  while (!pending.empty()) {
    const auto [x, y] = pending.back();
    pending.pop_back();
    if (x->type() != y->type()) return false;
    switch (x->type()) {
      case kind::null: break;
      case kind::boolean: if (x->as_bool() != y->as_bool()) return false; break;
      case kind::number: if (x->as_number() != y->as_number()) return false; break;
      case kind::string: if (x->as_string() != y->as_string()) return false; break;
      case kind::array: {
        if (x->size() != y->size()) return false;
        const auto xs = x->items();
        const auto ys = y->items();
        for (std::size_t i = 0; i < xs.size(); ++i) pending.emplace_back(&xs[i], &ys[i]);
        break;
      }
      case kind::object: {
        if (x->size() != y->size()) return false;
        for (const member& m : x->members()) {
          const value* other = y->find(m.name());
          if (!other) return false;
          pending.emplace_back(&m.value(), other);
        }
        break;
      }
    }
  }
  return true;
}

}  // namespace vellumtide::json
