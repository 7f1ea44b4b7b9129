/*
 * Carries out what the bridge asks of the main window, mostly without blocking: a dialog or
 * clipboard read is started, the call returns, and the answer comes later through the callback
 * from the GLib main loop. Each such callback is moved to the heap, travels through GTK as the
 * signal's or request's data pointer, and is freed by the handler that receives it. Work from
 * other threads enters the main loop through the posting method.
 */
#include "host/platform/gtk/gtk_window_services.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace vellumtide::host::gtk {
namespace {

// Case-insensitive patterns, so "data.JSON" shows under the JSON filter too.
std::string pattern_for(const std::string& extension) {
  // "json" becomes "*.[jJ][sS][oO][nN]" and "7z" becomes "*.7[zZ]". Only ASCII letters get a
  // bracket pair; other bytes, those of multi-byte characters included, are copied as they are.
  std::string pattern = "*.";
  for (char c : extension) {
    if (g_ascii_isalpha(c)) {
      pattern += '[';
      pattern += g_ascii_tolower(c);
      pattern += g_ascii_toupper(c);
      pattern += ']';
    } else {
      pattern += c;
    }
  }
  return pattern;
}

// Keeps the callback alive between showing the dialog and its response; on_response deletes it.
struct pending_dialog {
  path_chosen done;
};

void on_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  auto* pending = static_cast<pending_dialog*>(data);
  std::optional<std::string> path;
  if (response == GTK_RESPONSE_ACCEPT) {
    GSList* files = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
    // The path stays empty unless exactly one local file was chosen, so the caller sees the same
    // result as for a cancelled dialog. It is copied here, before the list that owns the name is
    // freed.
    if (files != nullptr && files->next == nullptr) path = static_cast<const char*>(files->data);
    g_slist_free_full(files, g_free);
  }
  // The callback is moved out and everything else released before it runs, so it may open another
  // dialog or take its time without leaning on this one.
  auto done = std::move(pending->done);
  delete pending;
  g_object_unref(dialog);
  done(std::move(path));
}

}  // namespace

// Takes over the caller's reference to the dialog, which on_response drops. With no filters given,
// the chooser shows files of every kind.
void gtk_window_services::run_dialog(GtkFileChooserNative* dialog, const std::vector<file_filter>& filters,
                                     path_chosen done) {
  for (const auto& filter : filters) {
    GtkFileFilter* gtk_filter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
    for (const auto& ext : filter.extensions) gtk_file_filter_add_pattern(gtk_filter, pattern_for(ext).c_str());
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), gtk_filter);  // takes ownership
  }
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  g_signal_connect(dialog, "response", G_CALLBACK(on_response), new pending_dialog{std::move(done)});
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

void gtk_window_services::show_open_dialog(std::vector<file_filter> filters, path_chosen done) {
  auto* dialog = gtk_file_chooser_native_new("Open", window_, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
  run_dialog(dialog, filters, std::move(done));
}

void gtk_window_services::show_save_dialog(std::string default_name, std::vector<file_filter> filters,
                                           path_chosen done) {
  auto* dialog = gtk_file_chooser_native_new("Save As", window_, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  // GTK itself asks before an existing file is accepted, so a path from this dialog already has
  // the user's consent to replace it.
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
  gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), default_name.c_str());
  run_dialog(dialog, filters, std::move(done));
}

void gtk_window_services::ask_about_changed_file(const std::string& path, bool vanished, changed_file_chosen done) {
  g_autofree char* name = g_path_get_basename(path.c_str());
  // The file name goes in as a "%s" argument rather than as part of the format, so a percent sign
  // in it is shown literally.
  GtkWidget* dialog = gtk_message_dialog_new(
      window_, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE,
      vanished ? "“%s” was deleted on disk" : "“%s” was changed on disk", name);
  gtk_message_dialog_format_secondary_text(
      GTK_MESSAGE_DIALOG(dialog), "%s",
      vanished ? "Another program deleted this file since it was opened or saved. Save it again, or save the text elsewhere?"
               : "Another program changed this file since it was opened or saved. Overwrite its changes, or save the text elsewhere?");
  gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Cancel", GTK_RESPONSE_CANCEL, "Save _As…", GTK_RESPONSE_REJECT,
                         vanished ? "_Save" : "_Overwrite", GTK_RESPONSE_ACCEPT, nullptr);
  // Enter on the freshly opened question cancels, so a stray key press cannot overwrite the file.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
  gtk_window_set_title(GTK_WINDOW(dialog), "File changed on disk");
  g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* shown, gint response, gpointer data) {
                     auto* chosen = static_cast<changed_file_chosen*>(data);
                     // Closing the window or pressing Escape yields neither of the two named
                     // responses and so counts as cancel.
                     auto answer = response == GTK_RESPONSE_ACCEPT   ? changed_file_choice::overwrite
                                   : response == GTK_RESPONSE_REJECT ? changed_file_choice::save_as
                                                                     : changed_file_choice::cancel;
                     auto finish = std::move(*chosen);
                     delete chosen;
                     // The modal question goes before the answer is delivered, so a save dialog
                     // opened by the callback does not compete with it for input.
                     gtk_widget_destroy(GTK_WIDGET(shown));
                     finish(answer);
                   }),
                   new changed_file_chosen(std::move(done)));
  gtk_widget_show(dialog);
}

void gtk_window_services::set_title(const std::string& title) { gtk_window_set_title(window_, title.c_str()); }

GtkClipboard* gtk_window_services::clipboard() const {
  return gtk_widget_get_clipboard(GTK_WIDGET(window_), GDK_SELECTION_CLIPBOARD);
}

void gtk_window_services::read_clipboard_text(text_read done) {
  // GTK asks the owner for any text form it offers and hands back UTF-8, or null.
  gtk_clipboard_request_text(
      clipboard(),
      [](GtkClipboard*, const gchar* text, gpointer data) {
        // Frees the callback once it has run. Empty text still arrives as a string; only null
        // becomes nullopt.
        std::unique_ptr<text_read> owned(static_cast<text_read*>(data));
        (*owned)(text != nullptr ? std::optional<std::string>(text) : std::nullopt);
      },
      new text_read(std::move(done)));
}

void gtk_window_services::write_clipboard_text(const std::string& text) {
  // The clipboard takes only valid UTF-8; a stray byte becomes U+FFFD rather than a refusal.
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  // A NUL inside the text has been replaced as well, so the only one left is the terminator, and
  // measuring up to it with -1 cuts nothing off.
  gtk_clipboard_set_text(clipboard(), valid, -1);
  g_free(valid);
}

void gtk_window_services::first_paint() {
  // Read by the start-up benchmark; silent otherwise.
  if (painted_) return;
  // Set whether or not the report is wanted, so later paints return at the first check without
  // reading the environment.
  painted_ = true;
  if (std::getenv("VELLUMTIDE_REPORT_FIRST_PAINT") != nullptr) {
    std::fprintf(stderr, "vellumtide: first paint\n");
    std::fflush(stderr);
  }
}

// May be called from any thread. While the main loop runs, a call from another thread queues the
// task, but one from the loop's own thread runs it at once, before this returns. A caller must
// therefore not hold a lock the task needs.
void gtk_window_services::post_to_main(std::function<void()> task) {
  auto* owned = new std::function<void()>(std::move(task));
  g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT,
                             [](gpointer data) -> gboolean {
                               (*static_cast<std::function<void()>*>(data))();
                               // Ends the source after one run; the destroy function then frees
                               // the task.
                               return G_SOURCE_REMOVE;
                             },
                             owned, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace vellumtide::host::gtk
