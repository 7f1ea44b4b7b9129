#include "host/platform/gtk/menu_bar.h"

#include <map>
#include <string>

#include "host/menu/menu_model.h"

namespace vellumtide::host::gtk {
namespace {

struct standard_look {
  const char* label;  // GTK's own labels, with their mnemonics
  const char* hint;
  const char* command;  // WebKit editing command, or nullptr for Quit
};

standard_look look_of(standard_item item) {
  switch (item) {
    case standard_item::undo: return {"_Undo", "Ctrl+Z", WEBKIT_EDITING_COMMAND_UNDO};
    case standard_item::redo: return {"_Redo", "Ctrl+Shift+Z", WEBKIT_EDITING_COMMAND_REDO};
    case standard_item::cut: return {"Cu_t", "Ctrl+X", WEBKIT_EDITING_COMMAND_CUT};
    case standard_item::copy: return {"_Copy", "Ctrl+C", WEBKIT_EDITING_COMMAND_COPY};
    case standard_item::paste: return {"_Paste", "Ctrl+V", WEBKIT_EDITING_COMMAND_PASTE};
    case standard_item::select_all: return {"Select _All", "Ctrl+A", WEBKIT_EDITING_COMMAND_SELECT_ALL};
    case standard_item::quit:
    case standard_item::none: break;
  }
  return {"", "", nullptr};
}

// A label with its shortcut hint right-aligned. The hint is text only: binding the keys
// here would take them from the page, which handles them itself.
GtkWidget* item_with_hint(const std::string& label, const std::string& hint, bool mnemonic) {
  GtkWidget* item = gtk_menu_item_new();
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 24);
  GtkWidget* text = mnemonic ? gtk_label_new_with_mnemonic(label.c_str()) : gtk_label_new(label.c_str());
  gtk_label_set_xalign(GTK_LABEL(text), 0);
  gtk_widget_set_hexpand(text, TRUE);
  gtk_box_pack_start(GTK_BOX(row), text, TRUE, TRUE, 0);
  if (!hint.empty()) {
    GtkWidget* hint_label = gtk_label_new(hint.c_str());
    gtk_style_context_add_class(gtk_widget_get_style_context(hint_label), "accelerator");
    gtk_box_pack_end(GTK_BOX(row), hint_label, FALSE, FALSE, 0);
  }
  gtk_container_add(GTK_CONTAINER(item), row);
  return item;
}

void on_custom(GtkMenuItem* item, gpointer data) {
  const auto* actions = static_cast<const menu_actions*>(data);
  const char* id = static_cast<const char*>(g_object_get_data(G_OBJECT(item), "vellumtide-id"));
  actions->custom(id);
}

void on_editing(GtkMenuItem* item, gpointer data) {
  const auto* actions = static_cast<const menu_actions*>(data);
  const char* command = static_cast<const char*>(g_object_get_data(G_OBJECT(item), "vellumtide-command"));
  webkit_web_view_execute_editing_command(actions->web_view, command);
}

void on_quit(GtkMenuItem*, gpointer data) { static_cast<const menu_actions*>(data)->quit(); }

}  // namespace

GtkWidget* build_menu_bar(const menu_actions& actions) {
  GtkWidget* bar = gtk_menu_bar_new();
  std::map<std::string_view, GtkWidget*> menus;
  gpointer data = const_cast<menu_actions*>(&actions);
  for (const auto& entry : menu_items()) {
    GtkWidget*& menu = menus[entry.menu];
    if (menu == nullptr) {
      menu = gtk_menu_new();
      GtkWidget* title = gtk_menu_item_new_with_label(std::string(entry.menu).c_str());
      gtk_menu_item_set_submenu(GTK_MENU_ITEM(title), menu);
      gtk_menu_shell_append(GTK_MENU_SHELL(bar), title);
    }
    GtkWidget* item = nullptr;
    if (entry.separator()) {
      item = gtk_separator_menu_item_new();
    } else if (entry.standard == standard_item::quit) {
      item = item_with_hint(std::string(entry.label), "", false);
      g_signal_connect(item, "activate", G_CALLBACK(on_quit), data);
    } else if (entry.standard != standard_item::none) {
      auto look = look_of(entry.standard);
      item = item_with_hint(look.label, look.hint, true);
      g_object_set_data(G_OBJECT(item), "vellumtide-command", const_cast<char*>(look.command));
      g_signal_connect(item, "activate", G_CALLBACK(on_editing), data);
    } else {
      item = item_with_hint(std::string(entry.label), std::string(entry.hint), false);
      // The identifiers live in the static menu table, so the pointer stays valid.
      g_object_set_data(G_OBJECT(item), "vellumtide-id", const_cast<char*>(entry.id.data()));
      g_signal_connect(item, "activate", G_CALLBACK(on_custom), data);
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  }
  gtk_widget_show_all(bar);
  return bar;
}

}  // namespace vellumtide::host::gtk
