#pragma once
// The native menu as data: the platform layer draws it, and a chosen item is looked up
// here to find the message it sends. Each custom item's identifier is the id of the
// interface command it runs (About excepted, which the host shows itself); the message
// carries that command to the page. Nothing in the menu changes after start-up.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/config/host_config.h"

namespace vellumtide::host {

// Items the platform supplies itself; they act on the focused web content or quit.
enum class standard_item { none, undo, redo, cut, copy, paste, select_all, quit };

struct menu_item {
  std::string_view menu;      // "File", "Edit", "View", "Tools", "Help"
  std::string_view id;        // custom items only: the interface command's id
  std::string_view label;     // empty for a separator and for standard items but Exit
  std::string_view hint;      // shortcut hint shown as text; no key is bound
  std::string_view message;   // the host message that carries the command; none for About
  std::string_view argument;  // the message's text payload; empty: the payload is null
  standard_item standard = standard_item::none;
  bool separator() const { return id.empty() && standard == standard_item::none; }
};

std::span<const menu_item> menu_items();

struct host_message {
  std::string_view name;
  std::string payload_json;
};

// The message an item sends; nothing for About, standard items and unknown identifiers.
std::optional<host_message> message_for(std::string_view id);

inline constexpr std::string_view kAboutId = "help_about";
inline constexpr std::string_view kAboutTitle = "About Vellumtide";
std::string about_text(const host_config& config);

}  // namespace vellumtide::host
