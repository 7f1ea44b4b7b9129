#pragma once
// HTTP GET over libcurl for the update check: TLS verified, a total time limit per request,
// redirects followed only to https, and a capped body.

#include <chrono>
#include <cstddef>
#include <string>

#include "engine/result.h"
#include "host/update/update_check.h"

namespace vellumtide::host::update {

// A manifest is a few hundred bytes; a larger answer is not one.
inline constexpr std::size_t kMaxManifestBytes = std::size_t{1} << 20;
inline constexpr std::string_view kManifestTooLarge = "The update manifest is larger than 1 MiB.";

struct curl_options {
  std::chrono::milliseconds time_limit{15000};  // connect, send, headers and body together
  std::string ca_file;                          // empty: the system's trusted authorities
};

result<http_response> curl_get(const std::string& url, const curl_options& options);

}  // namespace vellumtide::host::update
