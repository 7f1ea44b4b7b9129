#pragma once
// Texts as cards show them: primitive values and cut keys and names.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/json/value.h"
#include "engine/views/cards/card_model.h"

namespace vellumtide::cards {

// At most `limit` UTF-16 code units of `wtf8`; a longer text keeps its first limit - 1
// units (a pair cut in half keeps its first half, as a script's slice does) and "…".
// `cut`, when given, tells whether the text was shortened.
std::string cut_text(std::string_view wtf8, std::size_t limit, bool* cut = nullptr);

// A primitive's value text: null, true, false, number text, or the string quoted after
// cutting it to kMaxValueText.
shown_value show_value(const json::value& v);

}  // namespace vellumtide::cards
