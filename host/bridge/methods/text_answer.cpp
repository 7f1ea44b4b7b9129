#include "host/bridge/methods/text_answer.h"

namespace vellumtide::host {
namespace {

std::string_view kind_name(workspace::notice_kind kind) {
  switch (kind) {
    case workspace::notice_kind::success: return "success";
    case workspace::notice_kind::warning: return "warning";
    case workspace::notice_kind::error: return "error";
    case workspace::notice_kind::information: break;
  }
  return "information";
}

json::value number(std::uint64_t n) { return json::value::number(static_cast<double>(n)); }

}  // namespace

json::value notice_value(json::document_builder& b, const std::optional<workspace::notice>& n) {
  if (!n) return {};
  return b.object({{"kind", b.string(kind_name(n->kind))},
                   {"text", b.string(n->text)},
                   {"autoFix", json::value::boolean(n->offers_auto_fix)},
                   {"durationMs", json::value::number(n->duration_ms)}});
}

json::document text_answer(json::document_builder&& b, const std::optional<posted_text>& posted,
                           const std::optional<workspace::notice>& n, std::optional<handle_id> handle,
                           std::optional<big_text_kept> big, answer_members extra) {
  answer_members members{{"text", posted ? b.string(posted->at) : json::value()},
                         {"lines", posted ? lines_value(b, *posted) : json::value()},
                         {"notice", notice_value(b, n)},
                         {"handle", handle ? number(*handle) : json::value()},
                         {"big", big ? b.object({{"id", number(big->id)},
                                                 {"bytes", number(big->bytes)},
                                                 {"lineCount", number(big->lines)}})
                                     : json::value()}};
  members.insert(members.end(), extra.begin(), extra.end());
  auto root = b.object(std::span(members));
  return std::move(b).finish(root);
}

}  // namespace vellumtide::host
