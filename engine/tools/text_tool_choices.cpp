#include "engine/tools/text_tool_choices.h"

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/builder.h"
#include "engine/tools/codecs/codecs.h"
#include "engine/tools/jwt/jwt_decode.h"
#include "engine/tools/types/type_language.h"

namespace vellumtide::tools {
namespace {

using members = std::vector<std::pair<std::string_view, json::value>>;

template <typename Info>
json::value id_label_list(json::document_builder& out, std::span<const Info> entries) {
  std::vector<json::value> items;
  for (const Info& entry : entries) {
    const members fields{{"id", out.string(entry.id)}, {"label", out.string(entry.label)}};
    items.push_back(out.object(fields));
  }
  return out.array(items);
}

}  // namespace

json::document text_tool_choices() {
  json::document_builder out;
  const members token{
      {"maxLength", json::value::number(static_cast<double>(kMaxTokenLength))},
      {"limitText", out.string(token_limit_text())},
      {"tooLargeMessage", out.string(token_too_large_message())},
  };
  const members fields{
      {"languages", id_label_list(out, type_languages())},
      {"schemes", id_label_list(out, codec_schemes())},
      {"token", out.object(token)},
  };
  const json::value root = out.object(fields);
  return std::move(out).finish(root);
}

}  // namespace vellumtide::tools
