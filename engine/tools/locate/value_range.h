#pragma once
// Where a value stands in the text it was read from, so that a page can show it in its
// editor: the text is scanned along the steps, never parsed into values again.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "engine/json/value.h"
#include "engine/tools/locate/path_steps.h"

namespace vellumtide::tools::locate {

// [from, to) in the units the caller names.
struct text_range {
  std::size_t from = 0;
  std::size_t to = 0;
};

// The bytes of the value the steps lead to in `text`, a text the strict parse accepts once
// trimmed. A repeated key leads to its last value, the one the document keeps.
std::optional<text_range> value_bytes(std::string_view text, std::span<const path_step> steps);

// The value `path` names, in UTF-16 units as an editor counts them; `root` is the text's
// value as the page read it. None when the path names no value there.
std::optional<text_range> locate_value(std::string_view text, const json::value& root, std::string_view path,
                                       path_notation notation);

}  // namespace vellumtide::tools::locate
