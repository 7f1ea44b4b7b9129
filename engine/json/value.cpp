#include "engine/json/value.h"

#include "engine/json/arena.h"

namespace vellumtide::json {

std::string_view value::as_string() const noexcept {
  if (!is_string()) return {};
  if (raw_[kTag] & kInlineFlag) return {reinterpret_cast<const char*>(raw_), raw_[kInlineSize]};
  return {load<const char*>(0), load<std::uint32_t>(8)};
}

std::span<const value> value::items() const noexcept {
  if (!is_array()) return {};
  return {load<const value*>(0), load<std::uint32_t>(8)};
}

std::span<const member> value::members() const noexcept {
  if (!is_object()) return {};
  return {load<const member*>(0), load<std::uint32_t>(8)};
}

const value* value::find(std::string_view name) const noexcept {
  for (const member& m : members()) {
    if (m.name() == name) return &m.value();
  }
  return nullptr;
}

std::string_view member::name() const noexcept {
  std::uint32_t length;
  std::memcpy(&length, name_ - 4, sizeof length);
  return {name_, length};
}

std::uint32_t member::index() const noexcept {
  std::uint32_t index;
  std::memcpy(&index, name_ - 8, sizeof index);
  return index;
}

std::size_t document::storage_bytes() const noexcept {
  std::size_t total = 0;
  for (const auto& a : arenas_) total += a->bytes_reserved();
  return total;
}

std::uint32_t array_index_of(std::string_view name) noexcept {
  if (name.empty() || name.size() > 10) return member::kNotIndex;
  if (name.size() > 1 && name[0] == '0') return member::kNotIndex;
  std::uint64_t n = 0;
  for (const char c : name) {
    if (c < '0' || c > '9') return member::kNotIndex;
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
  }
  // 4294967295 (2^32 - 1) is not an array index, which is also why it can mark "none".
  return n < member::kNotIndex ? static_cast<std::uint32_t>(n) : member::kNotIndex;
}

}  // namespace vellumtide::json
