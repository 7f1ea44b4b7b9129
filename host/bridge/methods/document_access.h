#pragma once
// How a method reaches the parsed document its call names by the "handle" parameter: the
// model is computed on the engine's pool, and a document the page no longer holds, or a
// model too large for memory, answers an error instead of ending the program.

#include <functional>

#include "engine/result.h"
#include "host/bridge/methods/method_groups.h"

namespace vellumtide::host {

// `params` stays valid until the answer is given.
using document_model = std::function<result<json::document>(const json::document& doc, const json::value& params)>;

void answer_from_document(bridge_services& services, bridge_call& call, bridge_done done, document_model model);

}  // namespace vellumtide::host
