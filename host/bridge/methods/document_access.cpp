#include "host/bridge/methods/document_access.h"

#include <new>

namespace vellumtide::host {

void answer_from_document(bridge_services& services, bridge_call& call, bridge_done done, document_model model) {
  auto handle = call.id_param("handle");
  auto doc = handle ? services.engine.find_document(call.page, *handle) : std::nullopt;
  if (!doc) return done(bridge_reply::failure("Unknown document handle."));
  const json::value* params = &call.params;
  services.engine.post_work([doc = std::move(*doc), params, done = std::move(done), model = std::move(model)] {
    try {
      auto answer = model(doc, *params);
      done(answer ? bridge_reply::success(std::move(*answer)) : bridge_reply::failure(answer.error().message));
    } catch (const std::bad_alloc&) {
      done(bridge_reply::failure("Out of memory: the document is too large for this view."));
    }
  });
}

}  // namespace vellumtide::host
