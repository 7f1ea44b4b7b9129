#include "host/bridge/engine_service.h"

#include "engine/budget.h"
#include "engine/json/write.h"

namespace vellumtide::host {

void engine_service::write_text(page_id page, handle_id handle, bool indented,
                                std::function<void(result<std::string>)> done) {
  auto doc = find_document(page, handle);
  if (!doc) {
    done(error{error_kind::invalid_input, "Unknown document handle.", std::nullopt});
    return;
  }
  pool_.post([doc = std::move(*doc), indented, done = std::move(done)] {
    done(within_memory([&] {
      return json::write_within_budget(doc.root(), indented ? json::layout::indented : json::layout::compact, "The text");
    }));
  });
}

}  // namespace vellumtide::host
