/*
 * Converts between JSON text and the update structs, in both directions. Reading parses the text,
 * insists on an object with a string version, then runs the optional members through one shared
 * check. Writing builds a document from the check's answer, innermost values first. The two
 * directions use the same member names, so a renamed or added member has to change in both.
 */
#include "host/update/manifest.h"

#include <array>
#include <utility>

#include "engine/json/builder.h"
#include "engine/json/parse.h"

namespace vellumtide::host::update {
namespace {

error invalid(std::string_view why) {
  return error{error_kind::syntax, std::string(kInvalidManifest) + std::string(why), std::nullopt};
}

// A member that may be absent or null; anything but a string there is an error.
result<std::optional<std::string>> optional_text(const json::value& root, std::string_view name) {
  // Absent and null both give an empty optional, so a caller cannot tell them apart; an empty
  // string stays a present value.
  const json::value* v = root.find(name);
  if (v == nullptr || v->is_null()) return std::optional<std::string>();
  if (!v->is_string()) return invalid("`" + std::string(name) + "` must be a string or null");
  return std::optional<std::string>(std::string(v->as_string()));
}

json::value text_or_null(json::document_builder& builder, const std::optional<std::string>& text) {
  return text ? builder.string(*text) : json::value();
}

}  // namespace

result<latest_manifest> parse_manifest(std::string_view text) {
  auto parsed = json::parse(text);
  if (!parsed) return invalid(parsed.error().message);
  // A reference into `parsed`, which has to stay alive while members are read; the manifest gets
  // its own string copies.
  const json::value& root = parsed->root();
  if (!root.is_object()) return invalid("expected an object");
  const json::value* version = root.find("version");
  if (version == nullptr) return invalid("missing field `version`");
  if (!version->is_string()) return invalid("`version` must be a string");

  latest_manifest manifest{std::string(version->as_string()), {}, {}, {}, {}};
  // Pairs each JSON name with the field it fills. For {"version":"1.2.0","url":null,"notes":5} the
  // loop stops at `notes` with an error, and no partly filled manifest is returned.
  std::pair<std::string_view, std::optional<std::string>*> optional_members[] = {
      {"notes", &manifest.notes}, {"url", &manifest.url}, {"linuxUrl", &manifest.linux_url},
      {"pageUrl", &manifest.page_url}};
  for (auto [name, slot] : optional_members) {
    auto value = optional_text(root, name);
    if (!value) return value.error();
    *slot = std::move(*value);
  }
  return manifest;
}

json::document update_result_document(const update_check_result& result) {
  json::document_builder builder;
  // Keeps its default value when there is no update, so the `update` member is still written.
  json::value update;
  if (result.update) {
    const latest_manifest& m = *result.update;
    std::array<std::pair<std::string_view, json::value>, 5> members{{
        {"version", builder.string(m.version)},
        {"notes", text_or_null(builder, m.notes)},
        {"url", text_or_null(builder, m.url)},
        {"linuxUrl", text_or_null(builder, m.linux_url)},
        {"pageUrl", text_or_null(builder, m.page_url)},
    }};
    update = builder.object(members);
  }
  std::array<std::pair<std::string_view, json::value>, 2> members{{
      {"currentVersion", builder.string(result.current_version)},
      {"update", update},
  }};
  json::value root = builder.object(members);
  // Finishing consumes the builder, so every value must be built before this.
  return std::move(builder).finish(root);
}

}  // namespace vellumtide::host::update
