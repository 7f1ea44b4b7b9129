/*
 * Builds the errors for an output past the budget and for a failed allocation, which callers
 * return in place of a result.
 */
#include "engine/budget.h"

namespace vellumtide {

error output_too_large(std::string_view what) {
  return {error_kind::limit,
          std::string(what) + " would be larger than " + std::string(kMaxOutputName) + ", the most this program writes",
          std::nullopt};
}

error out_of_memory() {
  return {error_kind::out_of_memory, "Not enough memory to finish this operation; nothing was changed", std::nullopt};
}

}  // namespace vellumtide
