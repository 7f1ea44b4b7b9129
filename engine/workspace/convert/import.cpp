/*
 * Decides which conversion an imported file gets and turns its text into the JSON text to load.
 * import_file picks the format from the media type and name, convert_as checks the bytes and runs
 * the matching converter, and a failure comes back prefixed with the format's label. XML and YAML
 * arrive as documents that are serialised here, while CSV already arrives as text. A file of no
 * recognised format skips both the UTF-8 check and the conversion.
 */
#include "engine/workspace/convert/import.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/json/write.h"
#include "engine/text/position.h"
#include "engine/text/utf.h"
#include "engine/workspace/convert/import_csv.h"
#include "engine/workspace/convert/import_xml.h"
#include "engine/workspace/convert/import_yaml.h"
#include "engine/workspace/convert/output_budget.h"

namespace vellumtide::workspace::convert {
namespace {

// Only A to Z change, whatever the locale; bytes of multi-byte characters pass through.
std::string lower_ascii(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
  return out;
}

result<std::string> written_indented(result<json::document> converted) {
  if (!converted) return converted.error();
  const json::value& root = converted->root();
  return json::write_within_budget(root, json::layout::indented, "The converted text");
}

// Each format's names: the label its messages use and the name `convertedFrom` gives.
struct source_names {
  std::string_view label;
  std::string_view name;
};

// In the order of import_source.
constexpr std::array<source_names, 3> kSourceNames{{
    {"XML", "xml"},
    {"CSV", "csv"},
    {"YAML", "yaml"},
}};

// The enumerator's number is the table index (xml 0, csv 1, yaml 2), so the enum and the table
// must change together.
const source_names& names_of(import_source source) { return kSourceNames[static_cast<std::size_t>(source)]; }

result<std::string> convert_as(import_source source, std::string_view content) {
  // Checked before any converter runs, so a bad byte is reported with its line and column in the
  // same way for the three formats.
  if (const std::size_t bad = text::find_invalid_utf8(content); bad != std::string_view::npos) {
    const text_position at = text::position_of(content, bad);
    return error{error_kind::invalid_input, "The file is not UTF-8 text" + text::at_line_column(at), at};
  }
  switch (source) {
    case import_source::xml: return written_indented(xml_to_json(content));
    case import_source::csv: return csv_to_json_text(content);
    case import_source::yaml: return written_indented(yaml_to_json(content));
  }
  return error{error_kind::unsupported, "Unknown import format", std::nullopt};
}

}  // namespace

std::optional<import_source> import_source_of(std::string_view file_name, std::string_view mime_type) {
  const std::size_t dot = file_name.rfind('.');
  // A name without a dot is taken whole as the extension, so a file called "csv" counts as CSV.
  const std::string extension = lower_ascii(dot == std::string_view::npos ? file_name : file_name.substr(dot + 1));
  const std::string media = lower_ascii(mime_type);
  const auto has = [&](std::string_view part) { return media.find(part) != std::string::npos; };
  // Media type and extension are tried together, format by format, so the order settles a
  // conflict: data.xml sent as text/csv is XML. The media type matches by substring, so
  // image/svg+xml is XML too.
  if (has("xml") || extension == "xml") return import_source::xml;
  if (has("csv") || extension == "csv") return import_source::csv;
  if (has("yaml") || has("yml") || extension == "yaml" || extension == "yml") return import_source::yaml;
  return std::nullopt;
}

std::string import_too_large_template() {
  constexpr std::uint64_t kBytesPerMb = 1'048'576;
  // 209,715,200 / 1,048,576 gives a limit of 200 MB; integer division would drop a fraction.
  return "File is too large. The limit is " + std::to_string(kImportCeilingBytes / kBytesPerMb) +
         " MB; this file is {size} MB.";
}

std::string_view source_name(import_source source) { return names_of(source).name; }

result<import_result> import_file(const import_request& request) {
  const std::optional<import_source> source = import_source_of(request.file_name, request.mime_type);
  if (!source) return import_result{std::string(request.content), std::nullopt, "File imported successfully!"};
  auto converted = convert_as(*source, request.content);
  if (!converted) {
    // Several formats fail alike (a bad byte, a size limit): the message names the one tried.
    error e = converted.error();
    e.message = std::string(names_of(*source).label) + ": " + e.message;
    return e;
  }
  return import_result{std::move(converted).value(), source, std::string(names_of(*source).label) + " file converted to JSON!"};
}

}  // namespace vellumtide::workspace::convert
