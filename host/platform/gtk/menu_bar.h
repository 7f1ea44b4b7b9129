#pragma once
// Draws the menu of host/menu/menu_model.h as a GTK menu bar.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string_view>

namespace vellumtide::host::gtk {

struct menu_actions {
  std::function<void(std::string_view id)> custom;  // the menu-event handler
  std::function<void()> quit;
  WebKitWebView* web_view;  // the Edit items act on its focused content
};

// The caller keeps `actions` alive as long as the menu bar.
GtkWidget* build_menu_bar(const menu_actions& actions);

}  // namespace vellumtide::host::gtk
