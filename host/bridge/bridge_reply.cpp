/*
 * Builds the JSON of the bridge's answers and wraps it in the reply envelope. An engine error is
 * mapped to a bridge kind, then to its wire name, and stored beside the message; a host command's
 * failure is a bare string instead. envelope_text places either of them under "error", or a result
 * under "result", as the ok flag says.
 */
#include "host/bridge/bridge_reply.h"

#include "engine/json/builder.h"
#include "engine/json/write.h"

namespace vellumtide::host {
namespace {

failure_kind failure_kind_of(error_kind kind) {
  // There is no default case, so a compiler that warns about unhandled enumerators points here
  // when a kind is added. The return below covers values outside the enum.
  switch (kind) {
    case error_kind::syntax: return failure_kind::syntax;
    case error_kind::limit: return failure_kind::limit;
    case error_kind::invalid_input: return failure_kind::invalid_input;
    case error_kind::unsupported: return failure_kind::unsupported;
    case error_kind::out_of_memory: return failure_kind::out_of_memory;
    case error_kind::cancelled: return failure_kind::cancelled;
  }
  return failure_kind::invalid_input;
}

}  // namespace

std::string_view failure_kind_name(failure_kind kind) {
  switch (kind) {
    case failure_kind::syntax: return "syntax";
    case failure_kind::limit: return "limit";
    case failure_kind::invalid_input: return "invalid_input";
    case failure_kind::unsupported: return "unsupported";
    case failure_kind::out_of_memory: return "out_of_memory";
    case failure_kind::cancelled: return "cancelled";
    case failure_kind::out_of_step: return "out_of_step";
    case failure_kind::unknown_handle: return "unknown_handle";
    case failure_kind::too_large: return "too_large";
  }
  return "invalid_input";
}

json::document string_document(std::string_view wtf8) {
  json::document_builder b;
  auto root = b.string(wtf8);
  return std::move(b).finish(root);
}

json::document number_document(double number) {
  json::document_builder b;
  return std::move(b).finish(json::value::number(number));
}

bridge_reply bridge_reply::failure(failure_kind kind, std::string_view message) {
  json::document_builder b;
  // The kind goes out as its name, so renaming one changes what the page compares against.
  auto root = b.object({{"kind", b.string(failure_kind_name(kind))}, {"message", b.string(message)}});
  return {false, std::move(b).finish(root)};
}

bridge_reply bridge_reply::failure(const error& e) { return failure(failure_kind_of(e.kind), e.message); }

bridge_reply bridge_reply::plain_failure(std::string_view message) { return {false, string_document(message)}; }

std::string envelope_text(const json::value& id, const bridge_reply& reply) {
  json::document_builder b;
  // The reply's storage is tied to the builder before its root is placed inside the new object.
  b.retain(reply.value);
  // A failed call with id 7 becomes {"id":7,"ok":false,"error":...}. An id that is not a number is
  // not echoed; a default value takes its place.
  auto root = b.object({{"id", id.is_number() ? id : json::value()},
                        {"ok", json::value::boolean(reply.ok)},
                        {reply.ok ? "result" : "error", reply.value.root()}});
  return json::write(root, json::layout::compact);
}

}  // namespace vellumtide::host
