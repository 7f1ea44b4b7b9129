/*
 * Takes an envelope through parsing and method lookup to its handler, and carries the handler's
 * answer back to the window's thread. Malformed envelopes and unknown methods are answered at
 * once, before the call returns, with the id echoed when it could be read. Each call is stamped
 * with the current page number, which rises when the page changes, so what handlers store is kept
 * apart by page.
 */
#include "host/bridge/bridge_router.h"

#include <memory>

#include "engine/json/parse.h"

namespace vellumtide::host {
namespace {

constexpr std::string_view kMalformed = "Malformed bridge message.";

bridge_reply malformed() { return bridge_reply::failure(failure_kind::invalid_input, kMalformed); }

}  // namespace

// Members are initialised in the order the header declares them: the method table is built from
// services_, which in turn takes the listeners, outbox and read-ahead, so those declarations must
// keep their order.
bridge_router::bridge_router(const command_handler& commands, engine_service& engine, window_services& window)
    : engine_(engine),
      window_(window),
      services_{commands, engine, window, listeners_, outbox_, read_ahead_},
      methods_(make_method_table(services_)) {}

void bridge_router::handle_envelope(std::string_view envelope_json, std::string body,
                                    std::function<void(std::string)> answer) {
  auto parsed = json::parse(envelope_json);
  if (!parsed) return answer(envelope_text({}, malformed()));
  // The envelope holds the parameters; it travels with the call until it is answered.
  auto envelope = std::make_shared<json::document>(std::move(*parsed));
  const json::value& root = envelope->root();
  // Static because id_value may refer to it, and the reply callback uses that reference after this
  // function has returned.
  static const json::value kNone;
  const json::value* id = root.find("id");
  const json::value& id_value = id != nullptr ? *id : kNone;
  const json::value* method = root.find("method");
  if (method == nullptr || !method->is_string()) {
    return answer(envelope_text(id_value, malformed()));
  }
  const method_handler* handler = methods_.find(method->as_string());
  if (handler == nullptr) {
    return answer(envelope_text(id_value, bridge_reply::failure(failure_kind::unsupported, "Unknown bridge method `" +
                                                                                          std::string(method->as_string()) + "`.")));
  }
  const json::value* params = root.find("params");
  bridge_call call{page_, params != nullptr ? *params : kNone, std::move(body)};
  // The answer is written where it is ready (a large one off the window's thread) and
  // handed to the window's thread.
  window_services& window = window_;
  (*handler)(call, [envelope, &id_value, &window, answer = std::move(answer)](bridge_reply reply) {
    // The captured envelope keeps id_value alive until here. The text is shared so that copying
    // the posted callback does not copy a large answer; moving it out relies on the callback
    // running once.
    auto text = std::make_shared<std::string>(envelope_text(id_value, reply));
    window.post_to_main([answer, text] { answer(std::move(*text)); });
  });
}

void bridge_router::page_crashed() {
  // This must come first, while the page's workspaces are still there: page_changed drops what the
  // page holds.
  engine_.workspaces().keep_for_next_page(page_);
  page_changed();
}

void bridge_router::page_changed() {
  engine_.drop_page(page_);
  listeners_.clear();
  outbox_.drop_page(page_);
  // Raised last, since the drops above need the old page's number.
  ++page_;
}

}  // namespace vellumtide::host
