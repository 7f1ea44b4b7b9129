#pragma once
// The schema tools' models as JSON, for the CLI to print and the schema page to draw.

#include "engine/json/value.h"
#include "engine/tools/schema/validate.h"

namespace vellumtide::tools::schema {

// {valid, errors: [{path, message}]}
json::document validation_document(const validation_result& checked);

// The catalogue in order: [{name, description, category, schema}], the schema in the
// indented text loaded into the schema text.
json::document library_document();

}  // namespace vellumtide::tools::schema
