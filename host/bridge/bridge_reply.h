#pragma once
// One answer of the bridge: a result or an error value, each a JSON document written by the
// engine's writer. This is the one place answers are shaped. Every method fails with
// {kind, message}: the page tells failures apart by the kind and shows the message. Host
// commands alone fail with the plain text, as their callers expect.

#include <functional>
#include <string_view>

#include "engine/json/value.h"
#include "engine/result.h"

namespace vellumtide::host {

// What went wrong, as the page tells failures apart: the engine's kinds, then the bridge's own.
enum class failure_kind {
  syntax,
  limit,
  invalid_input,
  unsupported,
  out_of_memory,
  cancelled,       // the user stopped the work
  out_of_step,     // the host no longer holds the text at the version the page named
  unknown_handle,  // the page named something the host does not hold (released, stopped, never made)
  too_large,       // the answer is too large for the page to hold (last: tests walk the kinds up to it)
};

// The kind's name on the wire, as ui/bridge/protocol.ts lists them.
std::string_view failure_kind_name(failure_kind kind);

inline constexpr std::string_view kUnknownDocumentMessage = "Unknown document handle.";
inline constexpr std::string_view kOutOfStepMessage = "The editor's text and the host's copy are out of step.";
inline constexpr std::string_view kAnswerTooLargeMessage = "The answer is too large for the page to hold.";

struct bridge_reply {
  bool ok = true;
  json::document value;  // the result when ok, else the error value

  static bridge_reply success(json::document result) { return {true, std::move(result)}; }
  static bridge_reply success_null() { return {true, json::document()}; }
  // {kind, message}
  static bridge_reply failure(failure_kind kind, std::string_view message);
  // An engine error keeps its kind and message.
  static bridge_reply failure(const error& e);
  static bridge_reply unknown_document() { return failure(failure_kind::unknown_handle, kUnknownDocumentMessage); }
  static bridge_reply out_of_step() { return failure(failure_kind::out_of_step, kOutOfStepMessage); }
  // A host command's failure: its text alone.
  static bridge_reply plain_failure(std::string_view message);
};

// The whole reply envelope {id, ok, result | error} as JSON text.
std::string envelope_text(const json::value& id, const bridge_reply& reply);

// Called exactly once, from any thread; the router takes the answer to the window's thread.
using bridge_done = std::function<void(bridge_reply)>;

// Small documents handlers answer with.
json::document string_document(std::string_view wtf8);
json::document number_document(double number);

}  // namespace vellumtide::host
