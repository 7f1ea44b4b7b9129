#pragma once
// Which web addresses the program may hand to the user's browser.

#include <string_view>

namespace vellumtide::host {

inline constexpr std::string_view kLinkNotAllowed = "That download link is not allowed.";

// True when url starts, byte for byte, with "https://" + host + "/" for host one of D,
// "www." D, "app." D or "downloads." D. Nothing is normalized first.
bool is_allowed_external_url(std::string_view url, std::string_view product_domain);

}  // namespace vellumtide::host
