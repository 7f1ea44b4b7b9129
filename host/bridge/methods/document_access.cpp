/*
 * Runs a computation on the engine's pool and turns its result or error into the reply. The
 * document is looked up before anything is queued, so an unknown handle is answered at once.
 */
#include "host/bridge/methods/document_access.h"

#include "engine/budget.h"

namespace vellumtide::host {

void answer_off_main(bridge_services& services, bridge_done done, std::function<result<json::document>()> compute) {
  services.engine.post_work([done = std::move(done), compute = std::move(compute)] {
    auto answer = within_memory(compute);
    done(answer ? bridge_reply::success(std::move(*answer)) : bridge_reply::failure(answer.error()));
  });
}

void answer_from_document(bridge_services& services, bridge_call& call, bridge_done done, document_model model) {
  auto handle = call.id_param("handle");
  auto doc = handle ? services.engine.find_document(call.page, *handle) : std::nullopt;
  if (!doc) return done(bridge_reply::unknown_document());
  const json::value* params = &call.params;
  // The task's own share keeps the document's storage if the page releases the handle meanwhile.
  answer_off_main(services, std::move(done), [doc = std::move(*doc), params, model = std::move(model)] {
    return model(doc, *params);
  });
}

}  // namespace vellumtide::host
