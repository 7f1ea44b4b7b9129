#pragma once
// The bridge's native end. Every call from the page arrives as one envelope
// {id, method, params} and is answered with {id, ok, result | error}, the method found in
// one table (methods/). Host commands fail with a plain string; every other method fails
// with {kind, message} (bridge_reply.h).

#include <functional>
#include <string>
#include <string_view>

#include "host/bridge/engine_service.h"
#include "host/bridge/methods/method_groups.h"
#include "host/bridge/subscriptions.h"
#include "host/bridge/window_services.h"
#include "host/commands/command_handler.h"

namespace vellumtide::host {

class bridge_router {
 public:
  bridge_router(const command_handler& commands, engine_service& engine, window_services& window);

  // On the window's thread. The answer, a whole reply envelope as JSON text, reaches
  // `answer` on the window's thread too, possibly later. A large text (a whole document)
  // may travel beside the envelope as `body`, so it is never escaped into JSON and back.
  void handle_envelope(std::string_view envelope_json, std::string body,
                       std::function<void(std::string)> answer);

  // A new document was loaded: what the old one held is let go.
  void page_changed();
  // The page's web process ended: its workspaces are kept for the reloaded page to recover
  // (`workspace.recover`); everything else goes.
  void page_crashed();
  bool page_wants(std::string_view message_name) const { return listeners_.wants(message_name); }
  page_id current_page() const { return page_; }
  // Texts waiting for the page to read them from the program's scheme.
  text_outbox& outbox() { return outbox_; }
  // Starts reading the launch file while the page loads.
  void read_ahead(std::string path) { read_ahead_.start(std::move(path)); }

 private:
  engine_service& engine_;
  window_services& window_;
  subscriptions listeners_;
  text_outbox outbox_;
  file_read_ahead read_ahead_;
  bridge_services services_;
  method_table methods_;
  page_id page_ = 1;
};

}  // namespace vellumtide::host
