#pragma once
// The host's built-in configuration. The three settings (application identifier, product
// domain, update sources) come from the build; everything else is fixed.

#include <string>
#include <vector>

namespace vellumtide::host {

inline constexpr const char* kPlatformName = "Linux";

struct window_config {
  int width = 1280;
  int height = 800;
  int min_width = 960;
  int min_height = 640;
};

struct host_config {
  std::string product_name;
  std::string version;
  std::string description;
  std::string app_id;          // names the folder of the web view's persistent storage
  std::string product_domain;  // D: web site, web app and download server live under it
  std::vector<std::string> update_sources;
  window_config window;

  std::string website_url() const { return "https://" + product_domain + "/"; }
  std::string web_app_url() const { return "https://app." + product_domain + "/"; }
};

host_config default_host_config();

}  // namespace vellumtide::host
