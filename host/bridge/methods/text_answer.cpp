/*
 * Assembles the shared answer for calls that give the workspace a text. The five fixed members are
 * present in every answer, null where the caller passed nothing, so a page can read them without
 * testing for the key.
 */
#include "host/bridge/methods/text_answer.h"

#include "host/bridge/methods/notice_value.h"

namespace vellumtide::host {
namespace {

json::value number(std::uint64_t n) { return json::value::number(static_cast<double>(n)); }

}  // namespace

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
  // The extra members' strings must come from the same `b`, since it is finished into the document
  // here; workspace.restore adds its path this way.
  members.insert(members.end(), extra.begin(), extra.end());
  auto root = b.object(std::span(members));
  return std::move(b).finish(root);
}

}  // namespace vellumtide::host
