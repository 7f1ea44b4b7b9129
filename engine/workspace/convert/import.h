#pragma once
// The import conversion: a file's text, name and media type in, the JSON text to load out.
// XML, CSV and YAML files are converted and written indented; anything else is taken as it is.

#include <optional>
#include <string>
#include <string_view>

#include "engine/result.h"

namespace vellumtide::workspace::convert {

struct import_request {
  std::string_view content;
  std::string_view file_name;  // may be empty
  std::string_view mime_type;  // may be empty
};

enum class import_source { xml, csv, yaml };

struct import_result {
  std::string json;
  std::optional<import_source> converted_from;  // none for a file taken as it is
  std::string success_message;
};

// What the Import file chooser offers.
inline constexpr std::string_view kImportAccept =
    ".json,application/json,.xml,text/xml,.csv,text/csv,.yaml,.yml,application/x-yaml,text/yaml,text/x-yaml";

// The conversion a file gets by its media type and name, or none when it is taken as it is.
std::optional<import_source> import_source_of(std::string_view file_name, std::string_view mime_type);

// "xml", "csv" or "yaml".
std::string_view source_name(import_source source);

result<import_result> import_file(const import_request& request);

}  // namespace vellumtide::workspace::convert
