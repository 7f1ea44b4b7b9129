#pragma once
// A decoded token with its time claims as one JSON document. The values form (header and
// payload as JSON) is what `vellumtide-cli jwt` prints; the texts form carries them already
// written in the indented form, which is what the decoder page shows.

#include "engine/json/value.h"
#include "engine/tools/jwt/jwt_decode.h"
#include "engine/tools/jwt/time_claims.h"

namespace vellumtide::tools {

enum class jwt_document_form { values, texts };

// values: {header, payload, signature, claims}; texts: {headerJson, payloadJson, signature,
// claims}. claims holds iat, nbf and exp (each {unix, iso[, status]}) where the payload has them.
json::document jwt_document(const decoded_jwt& token, const jwt_time_claims& claims, jwt_document_form form);

}  // namespace vellumtide::tools
