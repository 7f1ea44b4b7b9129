#include "engine/workspace/convert/import.h"

#include <algorithm>

#include "engine/json/write.h"
#include "engine/text/utf.h"
#include "engine/workspace/convert/import_csv.h"
#include "engine/workspace/convert/import_xml.h"
#include "engine/workspace/convert/import_yaml.h"
#include "engine/workspace/convert/output_budget.h"

namespace vellumtide::workspace::convert {
namespace {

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

}  // namespace

std::optional<import_source> import_source_of(std::string_view file_name, std::string_view mime_type) {
  const std::size_t dot = file_name.rfind('.');
  const std::string extension = lower_ascii(dot == std::string_view::npos ? file_name : file_name.substr(dot + 1));
  const std::string media = lower_ascii(mime_type);
  const auto has = [&](std::string_view part) { return media.find(part) != std::string::npos; };
  if (has("xml") || extension == "xml") return import_source::xml;
  if (has("csv") || extension == "csv") return import_source::csv;
  if (has("yaml") || has("yml") || extension == "yaml" || extension == "yml") return import_source::yaml;
  return std::nullopt;
}

std::string_view source_name(import_source source) {
  switch (source) {
    case import_source::xml: return "xml";
    case import_source::csv: return "csv";
    case import_source::yaml: return "yaml";
  }
  return {};
}

result<import_result> import_file(const import_request& request) {
  const std::optional<import_source> source = import_source_of(request.file_name, request.mime_type);
  if (!source) return import_result{std::string(request.content), std::nullopt, "File imported successfully!"};
  if (const std::size_t bad = text::find_invalid_utf8(request.content); bad != std::string_view::npos) {
    return error{error_kind::invalid_input, "The file is not UTF-8 text (byte " + std::to_string(bad) + ")",
                 text_position{bad, 1, 1}};
  }
  switch (*source) {
    case import_source::xml: {
      auto text = written_indented(xml_to_json(request.content));
      if (!text) return text.error();
      return import_result{std::move(text).value(), source, "XML file converted to JSON!"};
    }
    case import_source::csv: {
      auto text = csv_to_json_text(request.content);
      if (!text) return text.error();
      return import_result{std::move(text).value(), source, "CSV file converted to JSON!"};
    }
    case import_source::yaml: {
      auto text = written_indented(yaml_to_json(request.content));
      if (!text) return text.error();
      return import_result{std::move(text).value(), source, "YAML file converted to JSON!"};
    }
  }
  return error{error_kind::unsupported, "Unknown import format", std::nullopt};
}

}  // namespace vellumtide::workspace::convert
