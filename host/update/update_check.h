#pragma once
// The update check: each manifest source in turn until one answers with a valid manifest.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/result.h"
#include "host/update/manifest.h"

namespace vellumtide::host::update {

inline constexpr std::string_view kUnreachable = "Could not reach the update server.";

struct http_response {
  long status = 0;
  std::string content_type;
  std::string body;  // raw bytes
};
// One GET; a failure carries the transport's text.
using http_get = std::function<result<http_response>(const std::string& url)>;

// "Update check failed (404 Not Found)".
std::string status_failure(long status);

// The first valid manifest wins; when every source fails, the last source's failure text.
result<update_check_result> check_for_update(std::span<const std::string> sources, std::string_view current_version,
                                             const http_get& get);

}  // namespace vellumtide::host::update
