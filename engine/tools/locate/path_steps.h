#pragma once
// Reading the diff page's and the schema page's location texts back into steps from the root.
// Those texts write keys as they are ("a.b" may be the key a.b, or b inside a), so a text is
// read against the document it was made from: the reading taken is the first, in member
// order, that leads to a value.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/json/value.h"

namespace vellumtide::tools::locate {

// One step down: into the member `key` of an object, or the element `index` of an array.
struct path_step {
  bool is_index = false;
  std::size_t index = 0;
  std::string_view key;  // points into the document's names
};

enum class path_notation {
  difference,  // the diff list's: "" for the root, "a.b[2]", "[0].x"
  validation,  // the schema errors': "root" for the root, "root[0]" for a root array's elements
};

// The steps to the value `path` names in `root`, or none when it names none.
std::optional<std::vector<path_step>> resolve_path(const json::value& root, std::string_view path, path_notation notation);

}  // namespace vellumtide::tools::locate
