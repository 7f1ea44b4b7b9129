#pragma once
// Which manifest addresses the update check asks: https only, so nobody on the way can feed
// the program a release; plain http only on the loopback address, where tests serve theirs.

#include <string>
#include <string_view>

namespace vellumtide::host::update {

inline constexpr std::string_view kSourceNotHttps = "Update sources must use https.";

bool is_allowed_source(const std::string& url);

}  // namespace vellumtide::host::update
