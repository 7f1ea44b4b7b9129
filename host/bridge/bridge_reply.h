#pragma once
// One answer of the bridge: a result or an error value, each a JSON document written by the
// engine's writer. Engine methods fail with {error: "..."}; host commands and a malformed
// envelope fail with a plain string, as their callers expect.

#include <functional>
#include <string_view>

#include "engine/json/value.h"

namespace vellumtide::host {

struct bridge_reply {
  bool ok = true;
  json::document value;  // the result when ok, else the error value

  static bridge_reply success(json::document result) { return {true, std::move(result)}; }
  static bridge_reply success_null() { return {true, json::document()}; }
  static bridge_reply failure(std::string_view message);        // {error: message}
  static bridge_reply plain_failure(std::string_view message);  // the message itself
};

// Called exactly once, from any thread; the router takes the answer to the window's thread.
using bridge_done = std::function<void(bridge_reply)>;

// Small documents handlers answer with.
json::document string_document(std::string_view wtf8);
json::document number_document(double number);

}  // namespace vellumtide::host
