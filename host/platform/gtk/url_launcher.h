#pragma once
// Opens a web address in the user's browser: the address is passed as one argument,
// never through a shell.

#include <optional>
#include <string>

namespace vellumtide::host::gtk {

// The failure text, or nothing once a handler has been started.
std::optional<std::string> open_in_browser(const std::string& url);

}  // namespace vellumtide::host::gtk
