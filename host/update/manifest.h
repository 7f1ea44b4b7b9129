#pragma once
// The release manifest and the update check's answer.

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/value.h"
#include "engine/result.h"

namespace vellumtide::host::update {

inline constexpr std::string_view kInvalidManifest = "Invalid update manifest: ";

struct latest_manifest {
  std::string version;
  std::optional<std::string> notes;
  std::optional<std::string> url;
  std::optional<std::string> linux_url;
  std::optional<std::string> page_url;
};

struct update_check_result {
  std::string current_version;
  std::optional<latest_manifest> update;  // only when newer than the running version
};

// One JSON object with a string `version`; the other members are strings or null when
// present, and members nobody reads are ignored. Failures start with kInvalidManifest.
result<latest_manifest> parse_manifest(std::string_view text);

// {currentVersion, update}, the update with all five members (null where absent).
json::document update_result_document(const update_check_result& result);

}  // namespace vellumtide::host::update
