// Message subscriptions, dialogs, the window title and the clipboard.

#include <optional>

#include "host/bridge/methods/method_groups.h"
#include "host/bridge/window_title.h"

namespace vellumtide::host {
namespace {

// Reads the dialog's filters leniently: a missing or malformed list gives no filters, and an entry
// without a string name or an array of extensions is skipped while the others are kept.
std::vector<file_filter> filters_of(const bridge_call& call) {
  std::vector<file_filter> filters;
  const auto* list = call.param("filters");
  if (list == nullptr || !list->is_array()) return filters;
  for (const auto& item : list->items()) {
    const auto* name = item.find("name");
    const auto* extensions = item.find("extensions");
    if (name == nullptr || !name->is_string() || extensions == nullptr || !extensions->is_array()) continue;
    file_filter filter{std::string(name->as_string()), {}};
    for (const auto& ext : extensions->items()) {
      // Extensions that are not strings are left out; a filter whose list ends up empty is still
      // passed on.
      if (ext.is_string()) filter.extensions.emplace_back(ext.as_string());
    }
    filters.push_back(std::move(filter));
  }
  return filters;
}

// No path is a success holding null, not a failure, so the page must check the value before using
// it.
bridge_reply path_reply(const std::optional<std::string>& path) {
  return path ? bridge_reply::success(string_document(*path)) : bridge_reply::success_null();
}

}  // namespace

void add_window_methods(method_table& table, bridge_services& services) {
  table.add("listen", [&services](bridge_call& call, bridge_done done) {
    auto name = call.string_param("name");
    if (!name) return done(bridge_reply::failure(failure_kind::invalid_input, "A message name is required."));
    // The answer is the subscription's id, which the page needs for "unlisten".
    done(bridge_reply::success(number_document(static_cast<double>(services.listeners.add(*name)))));
  });
  table.add("unlisten", [&services](bridge_call& call, bridge_done done) {
    // A missing id is ignored and answered like any other, so the page can unsubscribe without
    // handling an error.
    if (auto id = call.id_param("id")) services.listeners.remove(*id);
    done(bridge_reply::success_null());
  });
  table.add("dialog.open", [&services](bridge_call& call, bridge_done done) {
    // The callback holds its own copy of `done` and answers the call once the dialog reports, so
    // this handler may return before that.
    services.window.show_open_dialog(filters_of(call), [done](std::optional<std::string> path) { done(path_reply(path)); });
  });
  table.add("dialog.save", [&services](bridge_call& call, bridge_done done) {
    services.window.show_save_dialog(call.string_param("defaultName").value_or(""), filters_of(call),
                                     [done](std::optional<std::string> path) { done(path_reply(path)); });
  });
  // {path, vanished} → "overwrite", "saveAs" or "cancel": the native question about a file
  // another program changed or deleted since it was opened or saved.
  table.add("dialog.changed_on_disk", [&services](bridge_call& call, bridge_done done) {
    auto path = call.string_param("path");
    if (!path) return done(bridge_reply::failure(failure_kind::invalid_input, "A file path is required."));
    services.window.ask_about_changed_file(*path, call.flag_param("vanished"), [done](changed_file_choice choice) {
      // Whatever is neither overwrite nor save_as is answered as "cancel", so a choice added to
      // the enum later would reach the page as "cancel" until it gets its own case here.
      const char* answer = choice == changed_file_choice::overwrite ? "overwrite"
                           : choice == changed_file_choice::save_as ? "saveAs"
                                                                    : "cancel";
      done(bridge_reply::success(string_document(answer)));
    });
  });
  table.add("window.set_title", [&services](bridge_call& call, bridge_done done) {
    auto title = call.string_param("title");
    if (!title) return done(bridge_reply::failure(failure_kind::invalid_input, "A title is required."));
    // The title passes through capped_title first, so the window may show less than the page sent.
    services.window.set_title(capped_title(*title));
    done(bridge_reply::success_null());
  });
  table.add("clipboard.read_text", [&services](bridge_call&, bridge_done done) {
    services.window.read_clipboard_text([done](std::optional<std::string> text) {
      // Unlike a dialog without a path, a clipboard without text is a failure, so the page can
      // tell it from a text that is empty.
      done(text ? bridge_reply::success(string_document(*text)) : bridge_reply::failure(failure_kind::invalid_input, "The clipboard holds no text."));
    });
  });
  table.add("clipboard.write_text", [&services](bridge_call& call, bridge_done done) {
    // The text comes beside the envelope, as a document does.
    services.window.write_clipboard_text(call.body);
    done(bridge_reply::success_null());
  });
  table.add("ui.first_paint", [&services](bridge_call&, bridge_done done) {
    services.window.first_paint();
    done(bridge_reply::success_null());
  });
}

}  // namespace vellumtide::host
