/*
 * Compares and hashes JSON values by what their compact text would be, without producing that
 * text. Both functions walk nested values with a pending list on the heap, so deep data does not
 * use up the call stack. Both classify values through written_kind and must keep to the same
 * notion of equality: if the comparison is loosened, the hash has to follow, or equal values could
 * land under different hashes.
 */
#include "engine/tools/schema/same_text.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace vellumtide::tools::schema {
namespace {

// The result depends on the order of the calls, so the same parts mixed in another order normally
// give another hash.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
  return h * 0xBF58476D1CE4E5B9ULL;
}

// Non-finite numbers (from literals like 1e400) are written as null.
json::kind written_kind(const json::value& v) {
  if (v.is_number() && !std::isfinite(v.as_number())) return json::kind::null;
  return v.type();
}

}  // namespace

bool same_compact_text(const json::value& a, const json::value& b) {
  // Scalars, the usual case for enum and const, need no walk.
  if (!a.is_container() || !b.is_container()) {
    // At least one side is a scalar here, so equal kinds mean that both are. The default case
    // below is therefore reached only by two nulls.
    if (written_kind(a) != written_kind(b)) return false;
    switch (written_kind(a)) {
      case json::kind::boolean: return a.as_bool() == b.as_bool();
      case json::kind::number: return a.as_number() == b.as_number();
      case json::kind::string: return a.as_string() == b.as_string();
      default: return true;
    }
  }
  // Pairs are taken from the back, so later children are compared first; this affects only how
  // soon a difference is found.
  std::vector<std::pair<const json::value*, const json::value*>> pending{{&a, &b}};
  while (!pending.empty()) {
    const auto [x, y] = pending.back();
    pending.pop_back();
    if (written_kind(*x) != written_kind(*y)) return false;
    switch (written_kind(*x)) {
      case json::kind::null: break;
      case json::kind::boolean: if (x->as_bool() != y->as_bool()) return false; break;
      case json::kind::number: if (x->as_number() != y->as_number()) return false; break;
      case json::kind::string: if (x->as_string() != y->as_string()) return false; break;
      case json::kind::array: {
        const auto xs = x->items();
        const auto ys = y->items();
        if (xs.size() != ys.size()) return false;
        for (std::size_t i = 0; i < xs.size(); ++i) pending.emplace_back(&xs[i], &ys[i]);
        break;
      }
      case json::kind::object: {
        const auto xs = x->members();
        const auto ys = y->members();
        if (xs.size() != ys.size()) return false;
        for (std::size_t i = 0; i < xs.size(); ++i) {
          // Names are compared by position, so {"a":1,"b":2} and {"b":2,"a":1} differ.
          if (xs[i].name() != ys[i].name()) return false;
          pending.emplace_back(&xs[i].value(), &ys[i].value());
        }
        break;
      }
    }
  }
  return true;
}

// Equal hashes do not prove equal values, so a match still needs same_compact_text, as has_repeat
// does. Strings go through std::hash, which is consistent only within one run of the program, so
// the result should not be stored.
std::uint64_t compact_text_hash(const json::value& v) {
  std::uint64_t h = 0;
  std::vector<const json::value*> pending{&v};
  while (!pending.empty()) {
    const json::value* x = pending.back();
    pending.pop_back();
    h = mix(h, static_cast<std::uint64_t>(written_kind(*x)));
    switch (written_kind(*x)) {
      case json::kind::null: break;
      case json::kind::boolean: h = mix(h, x->as_bool()); break;
      case json::kind::number: {
        const double d = x->as_number() == 0 ? 0.0 : x->as_number();  // -0 writes as 0
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        h = mix(h, bits);
        break;
      }
      case json::kind::string: h = mix(h, std::hash<std::string_view>{}(x->as_string())); break;
      case json::kind::array:
        // The size keeps different nestings apart: without it, [1,[2]] and [[1,2]] would both feed
        // in array, array, 2, 1.
        h = mix(h, x->size());
        for (const json::value& item : x->items()) pending.push_back(&item);
        break;
      case json::kind::object:
        h = mix(h, x->size());
        for (const json::member& m : x->members()) {
          h = mix(h, std::hash<std::string_view>{}(m.name()));
          pending.push_back(&m.value());
        }
        break;
    }
  }
  return h;
}

}  // namespace vellumtide::tools::schema
