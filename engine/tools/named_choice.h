#pragma once
// A choice a tool offers in a menu: its value, the id callers name it by and the label shown.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vellumtide::tools {

template <typename Value>
struct named_choice {
  Value value;
  std::string_view id;
  std::string_view label;
};

template <typename Value>
std::optional<Value> choice_from_id(std::span<const named_choice<Value>> choices, std::string_view id) {
  for (const auto& choice : choices) {
    if (choice.id == id) return choice.value;
  }
  return std::nullopt;
}

// "a, b, c": the ids, for a message saying what may be chosen.
template <typename Value>
std::string choice_ids(std::span<const named_choice<Value>> choices) {
  std::string ids;
  for (const auto& choice : choices) {
    if (!ids.empty()) ids += ", ";
    ids += choice.id;
  }
  return ids;
}

}  // namespace vellumtide::tools
