#pragma once
// The seven export writers: the document text in, a file's content, name and media type out.
// Only CSV refuses text that is not JSON; the others write a plain rendering of it. Every
// writer also fails rather than build a text past kMaxOutputBytes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/result.h"
#include "engine/workspace/convert/output_budget.h"

namespace vellumtide::workspace::convert {

enum class export_format { json, xml, csv, yaml, sql, toml, toon };

struct export_format_info {
  export_format format;
  std::string_view menu_entry;  // "JSON", "XML", ...
  std::string_view extension;   // "json", "xml", ...
  std::string_view media_type;
};

// The formats in menu order.
std::span<const export_format_info> export_formats();
const export_format_info& info_of(export_format format);

// The format whose menu entry or extension is `name`, in any letter case.
std::optional<export_format> export_format_named(std::string_view name);

inline constexpr std::string_view kCsvExportFailure = "Unable to convert JSON to CSV";

// The file's content, as UTF-8. `max_bytes` is lowered only by tests of the bound.
result<std::string> export_text(export_format format, std::string_view document_text,
                                std::size_t max_bytes = kMaxOutputBytes);

// "export-YYYY-MM-DD.ext" for the UTC date of `now_ms` (milliseconds since the Unix epoch,
// passed in by the caller: the engine reads no clock).
std::string default_export_name(export_format format, std::int64_t now_ms);

struct export_file {
  std::string name;
  std::string_view media_type;
  std::string content;
};

// The file a writer delivers: the name given by the caller, else the default name.
result<export_file> export_document(export_format format, std::string_view document_text, std::string_view file_name,
                                    std::int64_t now_ms);

}  // namespace vellumtide::workspace::convert
