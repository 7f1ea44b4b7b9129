// Whole texts the host reads for the page: they cross once, as a response on the program's
// own scheme, never quoted into a JSON answer.

#include "engine/json/builder.h"
#include "host/bridge/methods/document_access.h"
#include "host/commands/text_file.h"

namespace vellumtide::host {

void add_text_methods(method_table& table, bridge_services& services) {
  // {path} → {text: the path to fetch the file's text from}; fails with the read's plain
  // message, as read_text_file_path does.
  table.add("file.read_text", [&services](bridge_call& call, bridge_done done) {
    auto path = call.string_param("path");
    if (!path) return done(bridge_reply::failure(failure_kind::invalid_input, "A file path is required."));
    services.engine.post_work([&services, page = call.page, path = std::move(*path), done = std::move(done)] {
      auto text = read_text_file(path);
      if (!text) return done(bridge_reply::failure(text.error()));
      json::document_builder b;
      auto root = b.object({{"text", b.string(services.outbox.put(page, std::move(*text)))}});
      done(bridge_reply::success(std::move(b).finish(root)));
    });
  });
}

}  // namespace vellumtide::host
