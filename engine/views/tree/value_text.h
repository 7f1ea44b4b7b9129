#pragma once
// How the tree shows a value: the text of a primitive, and the key text of an array element.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/json/value.h"

namespace vellumtide::views::tree {

// null, true/false, the number text, or a string's raw text between double quotes.
std::string primitive_text(const json::value& v);

std::string index_text(std::size_t index);

}  // namespace vellumtide::views::tree
