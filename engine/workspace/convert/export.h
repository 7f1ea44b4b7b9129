#pragma once
// The seven export writers: the document text in, a file's content, name and media type out.
// Only CSV refuses text that is not JSON; the others write a plain rendering of it. Every
// writer also fails rather than build a text past kMaxOutputBytes.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/json/value.h"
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

// Receives an export's content in order, a piece of UTF-8 at a time; false stops the export.
using export_sink = std::function<bool(std::string_view piece)>;

enum class export_end { finished, stopped };

// About how much of an export is held before it goes to the sink.
inline constexpr std::size_t kExportPieceBytes = std::size_t{1} << 20;

// A streamed export holds only a piece at a time, so it may write past the engine's output
// budget: up to this many times its document's text (a deep document's indentation still
// ends in a message rather than filling the disk).
inline constexpr std::size_t kStreamedExportGrowth = 4;
std::size_t streamed_export_limit(std::size_t document_bytes);

// export_text's content handed to `sink` in pieces, from a document already parsed (`parsed`,
// or null when `document_text` is not valid JSON). Stopped when the sink answers false.
result<export_end> export_to_sink(export_format format, const json::value* parsed, std::string_view document_text,
                                  const export_sink& sink, std::size_t max_bytes = kMaxOutputBytes,
                                  std::size_t piece_bytes = kExportPieceBytes);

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
