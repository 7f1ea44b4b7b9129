#include "engine/tools/types/generate_types.h"

#include "engine/tools/types/type_model.h"
#include "engine/tools/types/type_writer.h"

namespace vellumtide::tools {

result<std::string> generate_types(const json::value& sample, type_language language, std::string_view type_name) {
  auto model = infer_types(sample, language, type_name);
  if (!model) return model.error();
  return write_declarations(*model, language, type_name);
}

}  // namespace vellumtide::tools
