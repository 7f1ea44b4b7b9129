#pragma once
// The import conversion: a file's text, name and media type in, the JSON text to load out.
// XML, CSV and YAML files are converted and written indented; anything else is taken as it is.

#include <cstdint>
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
// What the schema page's Import Schema chooser offers: the file is placed as it is.
inline constexpr std::string_view kSchemaImportAccept = ".json,application/json";

// The Import action refuses a file larger than this before reading it; opening a file or the
// launch file has no such limit.
inline constexpr std::uint64_t kImportCeilingBytes = 209'715'200;
// A file taken as it is and larger than this switches performance mode on.
inline constexpr std::uint64_t kLargeImportBytes = 5'242'880;

// The refusal of a file over the ceiling, with "{size}" where the file's size in MB (two
// decimals) goes: the page fills it in before it reads the file.
std::string import_too_large_template();

// The conversion a file gets by its media type and name, or none when it is taken as it is.
std::optional<import_source> import_source_of(std::string_view file_name, std::string_view mime_type);

// "xml", "csv" or "yaml".
std::string_view source_name(import_source source);

result<import_result> import_file(const import_request& request);

}  // namespace vellumtide::workspace::convert
