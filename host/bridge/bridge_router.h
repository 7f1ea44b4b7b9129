#pragma once
// The bridge's native end. Every call from the page arrives as one envelope
// {id, method, params} and is answered with {id, ok, result | error}. Host commands fail
// with a plain string; engine calls fail with {error: "..."}.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/json/value.h"
#include "host/bridge/engine_service.h"
#include "host/bridge/subscriptions.h"
#include "host/bridge/window_services.h"
#include "host/commands/command_handler.h"

namespace vellumtide::host {

struct bridge_reply {
  bool ok = true;
  std::string json;  // the result, or the error value, as JSON text
};
using bridge_done = std::function<void(bridge_reply)>;

class bridge_router {
 public:
  bridge_router(const command_handler& commands, engine_service& engine, window_services& window);

  // On the window's thread. The answer, a whole reply envelope as JSON text, reaches
  // `answer` on the window's thread too, possibly later. A large text (a whole document)
  // may travel beside the envelope as `body`, so it is never escaped into JSON and back.
  void handle_envelope(std::string_view envelope_json, std::string body,
                       std::function<void(std::string)> answer);
  void handle(std::string_view method, const json::value& params, std::string body, bridge_done done);

  // A new document was loaded: what the old one held is let go.
  void page_changed();
  bool page_wants(std::string_view message_name) const { return subscriptions_.wants(message_name); }
  page_id current_page() const { return page_; }

 private:
  void handle_engine(std::string_view method, const json::value& params, std::string body,
                     bridge_done done);
  void handle_tools(std::string_view method, const json::value& params, std::string body, bridge_done done);
  bridge_done on_main(bridge_done done);

  const command_handler& commands_;
  engine_service& engine_;
  window_services& window_;
  subscriptions subscriptions_;
  page_id page_ = 1;
};

}  // namespace vellumtide::host
