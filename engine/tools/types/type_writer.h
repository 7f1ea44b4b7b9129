#pragma once
// Lays out an inferred type model in one language's declaration forms.

#include <string>
#include <string_view>

#include "engine/tools/types/type_model.h"

namespace vellumtide::tools {

std::string write_declarations(const type_model& model, type_language language, std::string_view type_name);

}  // namespace vellumtide::tools
