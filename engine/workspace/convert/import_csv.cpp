#include "engine/workspace/convert/import_csv.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "engine/json/value.h"
#include "engine/json/write.h"
#include "engine/text/utf.h"
#include "engine/workspace/convert/output_budget.h"

namespace vellumtide::workspace::convert {
namespace {

bool is_blank(std::string_view line) {
  if (!line.empty()) {
    const auto first = static_cast<unsigned char>(line[0]);
    if (first > 0x20 && first < 0x80) return false;  // the usual line, decided at once
  }
  return text::trim_js_whitespace(line).empty();
}

// Bytes that send a field through the JSON string writer: controls, '"', '\', and 0xED, the
// lead byte of a WTF-8 surrogate.
constexpr std::array<bool, 256> kNeedsEscape = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[c] = true;
  table['"'] = table['\\'] = table[0xED] = true;
  return table;
}();

// Appends the field as a JSON string; fields rarely need escapes, so check before quoting.
void append_json_string(std::string& out, std::string_view s) {
  for (const char c : s) {
    if (kNeedsEscape[static_cast<unsigned char>(c)]) {
      out += json::quote(s);
      return;
    }
  }
  out.push_back('"');
  out.append(s.data(), s.size());
  out.push_back('"');
}

// Fields rarely start or end with whitespace; look at the two ends before decoding anything.
std::string_view trimmed(std::string_view field) {
  const auto printable = [](char c) { return static_cast<unsigned char>(c) - 0x21u < 0x5Eu; };
  if (field.empty() || (printable(field.front()) && printable(field.back()))) return field;
  return text::trim_js_whitespace(field);
}

// A column of the output objects: its member text and the header position it takes its
// value from (the last column of a repeated name).
struct column {
  std::string prefix;  // indentation, quoted name and ": "
  std::size_t source;
};

// Members in the value model's order: array-index names first, ascending, then the others in
// the order the header gives them.
std::vector<column> plan_columns(const std::vector<std::string_view>& header) {
  std::vector<std::pair<std::string_view, std::size_t>> names;
  std::unordered_map<std::string_view, std::size_t> position;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const auto [it, added] = position.try_emplace(header[i], names.size());
    if (added) {
      names.emplace_back(header[i], i);
    } else {
      names[it->second].second = i;
    }
  }
  std::stable_partition(names.begin(), names.end(),
                        [](const auto& n) { return json::array_index_of(n.first) != json::member::kNotIndex; });
  const auto index_end = std::find_if(names.begin(), names.end(),
                                      [](const auto& n) { return json::array_index_of(n.first) == json::member::kNotIndex; });
  std::sort(names.begin(), index_end,
            [](const auto& a, const auto& b) { return json::array_index_of(a.first) < json::array_index_of(b.first); });
  std::vector<column> columns;
  for (const auto& [name, source] : names) columns.push_back({"    " + json::quote(name) + ": ", source});
  return columns;
}

}  // namespace

void split_csv_line(std::string_view line, std::vector<std::string_view>& fields, std::string& scratch) {
  fields.clear();
  scratch.clear();
  scratch.reserve(line.size());  // unquoted fields never outgrow the line, so views stay valid
  const std::size_t n = line.size();
  std::size_t pos = 0;
  for (;;) {
    const std::size_t start = pos;
    while (pos < n && line[pos] != ',' && line[pos] != '"') ++pos;
    if (pos < n && line[pos] == '"') {
      // A field with quotes: copy it without them, "" inside quotes standing for one quote.
      const std::size_t begin = scratch.size();
      scratch.append(line.substr(start, pos - start));
      bool in_quotes = false;
      while (pos < n) {
        const char c = line[pos];
        if (c == '"') {
          if (in_quotes && pos + 1 < n && line[pos + 1] == '"') {
            scratch.push_back('"');
            pos += 2;
          } else {
            in_quotes = !in_quotes;
            ++pos;
          }
        } else if (c == ',' && !in_quotes) {
          break;
        } else {
          scratch.push_back(c);
          ++pos;
        }
      }
      fields.push_back(trimmed(std::string_view(scratch).substr(begin)));
    } else {
      fields.push_back(trimmed(line.substr(start, pos - start)));
    }
    if (pos >= n) return;
    ++pos;  // the comma
  }
}

result<std::string> csv_to_json_text(std::string_view content, std::size_t max_bytes) {
  std::string out;
  reserve_output(out, std::min(content.size() * 3 + 16, max_bytes));
  out += '[';
  std::vector<std::string_view> fields;
  std::string scratch;
  std::vector<column> columns;
  bool have_header = false;
  bool single_column = false;
  bool any_row = false;
  std::size_t pos = 0;
  while (pos < content.size()) {
    const void* found = std::memchr(content.data() + pos, '\n', content.size() - pos);
    const std::size_t end = found ? static_cast<std::size_t>(static_cast<const char*>(found) - content.data()) : content.size();
    std::string_view line = content.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (is_blank(line)) continue;
    split_csv_line(line, fields, scratch);
    if (!have_header) {
      have_header = true;
      single_column = fields.size() == 1;
      if (!single_column) columns = plan_columns(fields);
      continue;
    }
    out += any_row ? ",\n" : "\n";
    any_row = true;
    if (single_column) {
      out += "  ";
      append_json_string(out, fields[0]);
    } else {
      out += "  {\n";
      for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c) out += ",\n";
        out += columns[c].prefix;
        append_json_string(out, columns[c].source < fields.size() ? fields[columns[c].source] : std::string_view());
      }
      out += "\n  }";
    }
    if (out.size() > max_bytes) return output_too_large();
  }
  out += any_row ? "\n]" : "]";
  return out;
}

}  // namespace vellumtide::workspace::convert
