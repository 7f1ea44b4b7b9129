/*
 * Exports a document as one of seven text formats, either piece by piece to a sink or as a whole
 * string with a file name. The format's writer fills a bounded_text, which is given the byte limit
 * and passes text on through a callback. That callback trims each piece to whole characters and
 * converts it to UTF-8. Exceptions carry an overflow or a stop out of the writers and become
 * results in export_to_sink, which the string versions build on.
 */
#include "engine/workspace/convert/export.h"

#include <array>
#include <chrono>
#include <cstdio>

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/json/number_text.h"
#include "engine/text/utf.h"
#include "engine/workspace/convert/export_writers.h"

namespace vellumtide::workspace::convert {
namespace {

// info_of uses the enum value as an index, so the entries must stand in the order of
// export_format's values.
constexpr std::array<export_format_info, 7> kFormats{{
    {export_format::json, "JSON", "json", "application/json"},
    {export_format::xml, "XML", "xml", "application/xml"},
    {export_format::csv, "CSV", "csv", "text/csv"},
    {export_format::yaml, "YAML", "yaml", "application/x-yaml"},
    {export_format::sql, "SQL", "sql", "text/sql"},
    {export_format::toml, "TOML", "toml", "text/toml"},
    {export_format::toon, "TOON", "toon", "text/plain"},
}};

bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::span<const export_format_info> export_formats() { return kFormats; }

const export_format_info& info_of(export_format format) { return kFormats[static_cast<std::size_t>(format)]; }

std::optional<export_format> export_format_named(std::string_view name) {
  for (const export_format_info& f : kFormats) {
    if (same_letters(name, f.menu_entry) || same_letters(name, f.extension)) return f.format;
  }
  return std::nullopt;
}

void put_scalar_text(const json::value& v, bounded_text& out) {
  switch (v.type()) {
    case json::kind::null: out.put("null"); break;
    case json::kind::boolean: out.put(v.as_bool() ? "true" : "false"); break;
    case json::kind::number: {
      char digits[json::kMaxNumberText];
      out.put(std::string_view(digits, static_cast<std::size_t>(json::write_number(digits, v.as_number()) - digits)));
      break;
    }
    // Strings go out raw, without quotes or escapes, and a container writes nothing.
    case json::kind::string: out.put(v.as_string()); break;
    default: break;
  }
}

void write_json_pieces(const json::value& v, json::layout form, const json::piece_sink& put) {
  json::write_in_pieces(v, form, kExportPieceBytes, put);
}

void put_compact_json(const json::value& v, bounded_text& out) {
  write_json_pieces(v, json::layout::compact, [&out](std::string_view piece) { out.put(piece); });
}

namespace {

// Where a piece may end: not inside a character's bytes. Lone surrogates are written as
// U+FFFD only once their three bytes are all here.
std::size_t whole_characters(std::string_view text) {
  std::size_t end = text.size();
  // Steps back over at most three trailing bytes to the lead byte, whose value tells the
  // character's length. A text ending in E2 82 has back 1 and length 3, so it is cut before E2;
  // once AC follows, back is 2 and the whole text passes.
  std::size_t back = 0;
  while (back < 3 && back < end && (static_cast<unsigned char>(text[end - 1 - back]) & 0xC0) == 0x80) ++back;
  if (back == end) return end;
  const auto lead = static_cast<unsigned char>(text[end - 1 - back]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return length > back + 1 ? end - 1 - back : end;
}

// Thrown when the sink asks to stop; caught at export_to_sink, never leaving the engine.
struct sink_stopped {};

}  // namespace

std::size_t streamed_export_limit(std::size_t document_bytes) {
  return document_bytes > kMaxOutputBytes / kStreamedExportGrowth ? document_bytes * kStreamedExportGrowth
                                                                   : kMaxOutputBytes;
}

result<export_end> export_to_sink(export_format format, const json::value* parsed, std::string_view document_text,
                                  const export_sink& sink, std::size_t max_bytes, std::size_t piece_bytes) {
  // parsed may be null, as export_text passes it when the text does not parse; the writer then has
  // only the text.
  const export_input in{parsed, document_text};
  bounded_text out(max_bytes, piece_bytes, [&sink](std::string_view text, bool last) {
    // The returned count tells bounded_text how much was taken. A character cut at the end is held
    // back until its other bytes arrive, except in the last piece, which goes out whole.
    const std::size_t whole = last ? text.size() : whole_characters(text);
    if (whole > 0 && !sink(text::wtf8_to_utf8(text.substr(0, whole)))) throw sink_stopped{};
    return whole;
  });
  try {
    switch (format) {
      case export_format::json: write_json_export(in, out); break;
      case export_format::xml: write_xml_export(in, out); break;
      case export_format::csv:
        // CSV is the one writer here that reports failure by its return value. Returning now skips
        // finish, so text not yet sent stays unsent.
        if (auto done = write_csv_export(in, out); !done) return done.error();
        break;
      case export_format::yaml: write_yaml_export(in, out); break;
      case export_format::sql: write_sql_export(in, out); break;
      case export_format::toml: write_toml_export(in, out); break;
      case export_format::toon: write_toon_export(in, out); break;
    }
    // finish can still call the sink with the last piece and so throw sink_stopped, which is why
    // it belongs inside the try.
    out.finish();
  } catch (const output_overflow&) {
    // Pieces sent before the overflow are already with the sink, so its owner has to discard them.
    return output_too_large();
  } catch (const sink_stopped&) {
    return export_end::stopped;
  }
  return export_end::finished;
}

result<std::string> export_text(export_format format, std::string_view document_text, std::size_t max_bytes) {
  const result<json::document> parsed = json::parse(document_text);
  std::string content;
  auto written = export_to_sink(format, parsed ? &parsed->root() : nullptr, document_text, [&content](std::string_view piece) {
    content.append(piece);
    return true;
  }, max_bytes);
  if (!written) return written.error();
  return content;
}

std::string default_export_name(export_format format, std::int64_t now_ms) {
  using namespace std::chrono;
  // floor, unlike truncation, keeps times before 1970 on the right day: -1 ms falls on 1969-12-31.
  // The day is taken in UTC, and 0 with CSV gives export-1970-01-01.csv.
  const sys_days day = floor<days>(sys_time<milliseconds>(milliseconds(now_ms)));
  const year_month_day date(day);
  char text[32];
  std::snprintf(text, sizeof text, "export-%04d-%02u-%02u.", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text + std::string(info_of(format).extension);
}

result<export_file> export_document(export_format format, std::string_view document_text, std::string_view file_name,
                                    std::int64_t now_ms) {
  auto content = export_text(format, document_text);
  if (!content) return content.error();
  // A given name is used as it is, with no extension added.
  return export_file{file_name.empty() ? default_export_name(format, now_ms) : std::string(file_name),
                     info_of(format).media_type, std::move(content).value()};
}

}  // namespace vellumtide::workspace::convert
