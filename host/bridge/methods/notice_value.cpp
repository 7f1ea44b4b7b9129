/*
 * Turns an optional notice into the JSON value a page receives, with its strings made by the
 * caller's builder, so the value belongs in the document which that builder finishes.
 */
#include "host/bridge/methods/notice_value.h"

namespace vellumtide::host {
namespace {

std::string_view kind_name(workspace::notice_kind kind) {
  switch (kind) {
    case workspace::notice_kind::success: return "success";
    case workspace::notice_kind::warning: return "warning";
    case workspace::notice_kind::error: return "error";
    // Shares the final return, which also names a value outside the enumerators.
    case workspace::notice_kind::information: break;
  }
  return "information";
}

}  // namespace

json::value notice_value(json::document_builder& b, const std::optional<workspace::notice>& n) {
  if (!n) return {};
  return b.object({{"kind", b.string(kind_name(n->kind))},
                   {"text", b.string(n->text)},
                   {"autoFix", json::value::boolean(n->offers_auto_fix)},
                   {"durationMs", json::value::number(n->duration_ms)}});
}

}  // namespace vellumtide::host
