#pragma once
// The bridge's window services on GTK: native file dialogs and questions over the main window, its
// title, the clipboard, and posting work to the GLib main loop.

#include <gtk/gtk.h>

#include "host/bridge/window_services.h"

namespace vellumtide::host::gtk {

class gtk_window_services final : public window_services {
 public:
  explicit gtk_window_services(GtkWindow* window) : window_(window) {}

  void show_open_dialog(std::vector<file_filter> filters, path_chosen done) override;
  void show_save_dialog(std::string default_name, std::vector<file_filter> filters,
                        path_chosen done) override;
  void ask_about_changed_file(const std::string& path, bool vanished, changed_file_chosen done) override;
  void set_title(const std::string& title) override;
  void read_clipboard_text(text_read done) override;
  void write_clipboard_text(const std::string& text) override;
  void first_paint() override;
  void post_to_main(std::function<void()> task) override;

 private:
  GtkClipboard* clipboard() const;
  void run_dialog(GtkFileChooserNative* dialog, const std::vector<file_filter>& filters, path_chosen done);
  GtkWindow* window_;
  bool painted_ = false;
};

}  // namespace vellumtide::host::gtk
