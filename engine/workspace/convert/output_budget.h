#pragma once
// Every import and export builds its whole output text in memory. Indentation grows with depth
// (quadratically for some writers) and YAML aliases multiply values, so a small input can ask
// for an enormous text; outputs are held to the engine's budget instead of exhausting memory.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/budget.h"

namespace vellumtide::workspace::convert {

// The failure for a converted text over kMaxOutputBytes (engine/budget.h).
error output_too_large();

// Reserves room for a large output text. Touching fresh memory page by page is most of the cost
// of writing hundreds of megabytes, so on Linux the room is also advised to use huge pages.
void reserve_output(std::string& text, std::size_t bytes);

}  // namespace vellumtide::workspace::convert
