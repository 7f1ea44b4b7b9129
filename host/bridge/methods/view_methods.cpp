// Models the views draw, computed from a document handle.

#include "engine/views/summary/document_summary.h"
#include "host/bridge/methods/document_access.h"

namespace vellumtide::host {

void add_view_methods(method_table& table, bridge_services& services) {
  table.add("engine.summary", [&services](bridge_call& call, bridge_done done) {
    answer_from_document(services, call, std::move(done), [](const json::document& doc, const json::value&) {
      return result<json::document>(views::document_summary(doc.root()));
    });
  });
}

}  // namespace vellumtide::host
