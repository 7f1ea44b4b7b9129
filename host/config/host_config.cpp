/*
 * Builds the host's configuration from build-time macros, with fallbacks for those left undefined,
 * then lets the environment replace the update sources. Both source lists go through
 * split_sources, each with its own separator.
 */
#include "host/config/host_config.h"

#include <cstdlib>
#include <string_view>

#ifndef VELLUMTIDE_APP_ID
#define VELLUMTIDE_APP_ID "dev.vellumtide.Vellumtide"
#endif
#ifndef VELLUMTIDE_PRODUCT_DOMAIN
#define VELLUMTIDE_PRODUCT_DOMAIN "vellumtide.dev"
#endif
#ifndef VELLUMTIDE_UPDATE_SOURCES
#define VELLUMTIDE_UPDATE_SOURCES ""
#endif
#ifndef VELLUMTIDE_VERSION
#define VELLUMTIDE_VERSION "0.1.8"
#endif

namespace vellumtide::host {
namespace {

constexpr const char* kUpdateSourcesVariable = "VELLUMTIDE_UPDATE_SOURCES";

// The build passes the sources as one space-separated text; the environment as a
// ';'-separated one.
std::vector<std::string> split_sources(std::string_view list, char separator) {
  std::vector<std::string> out;
  while (!list.empty()) {
    auto cut = list.find(separator);
    auto item = list.substr(0, cut);
    // Empty items are dropped: "a;;b;" gives a and b.
    if (!item.empty()) out.emplace_back(item);
    // Without this stop, npos + 1 would wrap to 0, nothing would be removed and the loop would not
    // end.
    if (cut == std::string_view::npos) break;
    list.remove_prefix(cut + 1);
  }
  return out;
}

}  // namespace

host_config default_host_config() {
  host_config config;
  config.product_name = "Vellumtide";
  config.version = VELLUMTIDE_VERSION;
  config.description = "Privacy-first JSON workspace";
  config.app_id = VELLUMTIDE_APP_ID;
  config.product_domain = VELLUMTIDE_PRODUCT_DOMAIN;
  config.update_sources = split_sources(VELLUMTIDE_UPDATE_SOURCES, ' ');
  // Tests and packagers point the check elsewhere without rebuilding.
  if (const char* sources = std::getenv(kUpdateSourcesVariable); sources != nullptr && *sources != '\0') {
    // Replaces the build's list instead of adding to it; an unset or empty variable keeps that
    // list, while ";" leaves no sources.
    config.update_sources = split_sources(sources, ';');
  }
  return config;
}

}  // namespace vellumtide::host
