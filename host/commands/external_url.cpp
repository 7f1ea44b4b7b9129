/*
 * Compares an address with the product domain under each accepted host prefix, and words the
 * message for a browser that did not start.
 */
#include "host/commands/external_url.h"

#include <array>
#include <string>

namespace vellumtide::host {

bool is_allowed_external_url(std::string_view url, std::string_view product_domain) {
  static constexpr std::array<std::string_view, 4> kHostPrefixes{"downloads.", "", "app.", "www."};
  for (auto host_prefix : kHostPrefixes) {
    std::string prefix = "https://";
    prefix += host_prefix;
    prefix += product_domain;
    // The slash ends the host; without it, a longer host that merely begins with the domain would
    // match too.
    prefix += '/';
    if (url.starts_with(prefix)) return true;
  }
  return false;
}

std::string browser_not_started_text(std::string_view url) {
  return "No web browser could be opened. Copy this address into your browser:\n" + std::string(url);
}

}  // namespace vellumtide::host
