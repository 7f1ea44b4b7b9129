#pragma once
// The main web view: the program's own pages only, the bridge's message handler, host
// messages pushed into the page as data, and (when asked) control by WebDriver.

#include <webkit2/webkit2.h>

#include <string_view>

#include "host/assets/asset_table.h"
#include "host/bridge/bridge_router.h"
#include "host/config/host_config.h"

namespace vellumtide::host::gtk {

struct web_view_options {
  const host_config* config;
  const asset_table* assets;
  bridge_router* router;
  bool automation;  // started by WebDriver
};

WebKitWebView* create_web_view(const web_view_options& options);

// Delivers a host message to the page if it has subscribed to the name; dropped otherwise.
void send_host_message(WebKitWebView* view, const bridge_router& router, std::string_view name,
                       std::string_view payload_json);

}  // namespace vellumtide::host::gtk
