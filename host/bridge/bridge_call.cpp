/*
 * Reads typed parameters from a call without converting between types: a missing parameter and one
 * of the wrong type give the same empty answer, or false for a flag.
 */
#include "host/bridge/bridge_call.h"

#include <cmath>

namespace vellumtide::host {

std::optional<std::string> bridge_call::string_param(std::string_view name) const {
  const auto* v = params.find(name);
  if (v == nullptr || !v->is_string()) return std::nullopt;
  return std::string(v->as_string());
}

std::optional<std::uint64_t> bridge_call::id_param(std::string_view name) const {
  auto d = number_param(name);
  // The range test is negated so that NaN fails it too, and it precedes the cast, which is
  // undefined for a double out of range. A fraction such as 3.5 is refused by the floor.
  if (!d || !(*d >= 0 && *d <= 9007199254740991.0) || std::floor(*d) != *d) return std::nullopt;
  return static_cast<std::uint64_t>(*d);
}

std::optional<double> bridge_call::number_param(std::string_view name) const {
  const auto* v = params.find(name);
  if (v == nullptr || !v->is_number()) return std::nullopt;
  return v->as_number();
}

bool bridge_call::flag_param(std::string_view name) const {
  const auto* v = params.find(name);
  return v != nullptr && v->is_bool() && v->as_bool();
}

}  // namespace vellumtide::host
