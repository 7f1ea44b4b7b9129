#pragma once
// Line and column of a byte offset, as an editor shows them.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/result.h"

namespace vellumtide::text {

// Lines end at a line feed; the column counts UTF-16 code units from 1.
text_position position_of(std::string_view text, std::size_t offset);

// " at line L, column C": how a message names the place it is about.
std::string at_line_column(const text_position& where);

}  // namespace vellumtide::text
