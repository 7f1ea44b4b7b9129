#pragma once
// The numbers and lists the interface's controls follow, from the constants the engine works
// by: the import choosers and size limits, the graph's depth range, the mock Rows field, the
// table's string cut and the export formats. The page draws these and keeps no copies.

#include "engine/json/value.h"

namespace vellumtide {

// {import: {accept, schemaAccept, ceilingBytes, largeFileBytes, tooLargeMessage},
//  graphDepth: {min, max, initial}, mockRows: {min, max, initial}, tableClampLength,
//  exportFormats: [{name, extension}]}
json::document program_rules();

}  // namespace vellumtide
