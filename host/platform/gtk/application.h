#pragma once
// The GTK program: main window, menu, web view, bridge; runs the event loop.

#include <string>
#include <vector>

#include "host/assets/asset_table.h"
#include "host/config/host_config.h"

namespace vellumtide::host::gtk {

// args excludes the program's path. Returns the process's exit status.
int run_application(const host_config& config, const asset_table& assets, std::vector<std::string> args);

}  // namespace vellumtide::host::gtk
