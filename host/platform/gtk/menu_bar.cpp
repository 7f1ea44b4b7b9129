#include "host/platform/gtk/menu_bar.h"

#include <map>
#include <string>

#include "host/menu/menu_model.h"

namespace vellumtide::host::gtk {
namespace {

// An Edit item is its shortcut: the page's code editor keeps its own undo history and
// selection, which the web view's editing commands do not reach, so the item sends the
// very key press the user would type.
struct standard_look {
  const char* label;  // GTK's own labels, with their mnemonics
  const char* hint;
  guint keyval;
  GdkModifierType modifiers;
};

constexpr auto kCtrl = GDK_CONTROL_MASK;
constexpr auto kCtrlShift = static_cast<GdkModifierType>(GDK_CONTROL_MASK | GDK_SHIFT_MASK);

standard_look look_of(standard_item item) {
  switch (item) {
    case standard_item::undo: return {"_Undo", "Ctrl+Z", GDK_KEY_z, kCtrl};
    case standard_item::redo: return {"_Redo", "Ctrl+Shift+Z", GDK_KEY_Z, kCtrlShift};
    case standard_item::cut: return {"Cu_t", "Ctrl+X", GDK_KEY_x, kCtrl};
    case standard_item::copy: return {"_Copy", "Ctrl+C", GDK_KEY_c, kCtrl};
    case standard_item::paste: return {"_Paste", "Ctrl+V", GDK_KEY_v, kCtrl};
    case standard_item::select_all: return {"Select _All", "Ctrl+A", GDK_KEY_a, kCtrl};
    case standard_item::quit:
    case standard_item::none: break;
  }
  return {"", "", 0, static_cast<GdkModifierType>(0)};
}

// A press and a release of `keyval` with `modifiers` held, delivered to the web view as
// the keyboard would deliver them.
void send_chord(GtkWidget* view, guint keyval, GdkModifierType modifiers) {
  GdkWindow* window = gtk_widget_get_window(view);
  if (window == nullptr) return;
  GdkDisplay* display = gtk_widget_get_display(view);
  GdkKeymapKey* keys = nullptr;
  gint key_count = 0;
  gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &key_count);
  GdkDevice* keyboard = gdk_seat_get_keyboard(gdk_display_get_default_seat(display));
  for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
    GdkEvent* event = gdk_event_new(type);
    event->key.window = GDK_WINDOW(g_object_ref(window));
    event->key.send_event = TRUE;
    event->key.time = GDK_CURRENT_TIME;
    event->key.state = modifiers;
    event->key.keyval = keyval;
    event->key.hardware_keycode = key_count > 0 ? static_cast<guint16>(keys[0].keycode) : 0;
    event->key.group = key_count > 0 ? static_cast<guint8>(keys[0].group) : 0;
    if (keyboard != nullptr) gdk_event_set_device(event, keyboard);
    gtk_widget_event(view, event);
    gdk_event_free(event);
  }
  g_free(keys);
}

struct pending_chord {
  GtkWidget* view;
  standard_look look;
};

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
  auto item_kind = static_cast<standard_item>(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), "vellumtide-standard")));
  auto* view = GTK_WIDGET(actions->web_view);
  gtk_widget_grab_focus(view);
  // Sent once the menu has let go of the keyboard and the view has its focus back.
  g_idle_add(
      [](gpointer p) -> gboolean {
        auto* chord = static_cast<pending_chord*>(p);
        send_chord(chord->view, chord->look.keyval, chord->look.modifiers);
        g_object_unref(chord->view);
        delete chord;
        return G_SOURCE_REMOVE;
      },
      new pending_chord{GTK_WIDGET(g_object_ref(view)), look_of(item_kind)});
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
      g_object_set_data(G_OBJECT(item), "vellumtide-standard", GINT_TO_POINTER(static_cast<int>(entry.standard)));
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
