/*
 * Writes a parsed document as JSON text on the shared pool; `done` is called there too, with the
 * text or the error.
 */
#include "host/bridge/engine_service.h"

#include "engine/budget.h"
#include "engine/json/write.h"

namespace vellumtide::host {

void engine_service::write_text(json::document doc, bool indented, std::function<void(result<std::string>)> done) {
  pool_.post([doc = std::move(doc), indented, done = std::move(done)] {
    done(within_memory([&] {
      return json::write_within_budget(doc.root(), indented ? json::layout::indented : json::layout::compact, "The text");
    }));
  });
}

}  // namespace vellumtide::host
