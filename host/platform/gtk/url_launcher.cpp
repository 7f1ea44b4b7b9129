#include "host/platform/gtk/url_launcher.h"

#include <gio/gio.h>

namespace vellumtide::host::gtk {

std::optional<std::string> open_in_browser(const std::string& url) {
  // First the desktop's registered handler for https, then xdg-open; the first one that
  // can be started decides the outcome.
  GError* failure = nullptr;
  if (g_app_info_launch_default_for_uri(url.c_str(), nullptr, &failure)) return std::nullopt;
  std::string last = failure != nullptr ? failure->message : "no handler for web addresses";
  g_clear_error(&failure);

  gchar* argv[] = {const_cast<gchar*>("xdg-open"), const_cast<gchar*>(url.c_str()), nullptr};
  if (g_spawn_async(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, &failure)) {
    return std::nullopt;
  }
  last = failure->message;
  g_clear_error(&failure);
  return last;
}

}  // namespace vellumtide::host::gtk
