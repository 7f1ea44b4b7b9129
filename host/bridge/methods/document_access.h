#pragma once
// How a method runs engine work off the window's thread, and how it reaches the parsed document its call names by the "handle" parameter: the
// model is computed on the engine's pool, and a document the page no longer holds, or a
// model too large for memory, answers an error instead of ending the program.

#include <functional>

#include "engine/result.h"
#include "host/bridge/methods/method_groups.h"

namespace vellumtide::host {

// Computes an answer on the engine's pool; running out of memory answers an error.
void answer_off_main(bridge_services& services, bridge_done done, std::function<result<json::document>()> compute);

// `params` stays valid until the answer is given.
using document_model = std::function<result<json::document>(const json::document& doc, const json::value& params)>;

void answer_from_document(bridge_services& services, bridge_call& call, bridge_done done, document_model model);

}  // namespace vellumtide::host
