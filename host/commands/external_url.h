#pragma once
// Which web addresses the program may hand to the user's browser.

#include <string>
#include <string_view>

namespace vellumtide::host {

inline constexpr std::string_view kLinkNotAllowed = "That download link is not allowed.";

// True when url starts, byte for byte, with "https://" + host + "/" for host one of D,
// "www." D, "app." D or "downloads." D. Nothing is normalized first.
bool is_allowed_external_url(std::string_view url, std::string_view product_domain);

// What the user reads when no browser could be started: the address on a line of its own,
// to copy into a browser by hand. The launcher's own words mean nothing to a user.
std::string browser_not_started_text(std::string_view url);

}  // namespace vellumtide::host
