#pragma once
// A window shell for the bridge's tests: dialogs answer what the test set, the title and the
// clipboard are kept, and tasks for the window's thread run at once.

#include <optional>
#include <string>
#include <vector>

#include "host/bridge/window_services.h"

namespace vellumtide::host {

struct fake_window final : window_services {
  std::vector<file_filter> filters;
  std::string default_name;
  std::string title;
  std::optional<std::string> chosen = "/home/u/data.json";
  std::optional<std::string> clipboard;
  std::string asked_about;
  changed_file_choice changed_file_answer = changed_file_choice::cancel;

  void show_open_dialog(std::vector<file_filter> f, path_chosen done) override {
    filters = std::move(f);
    done(chosen);
  }
  void show_save_dialog(std::string name, std::vector<file_filter> f, path_chosen done) override {
    default_name = std::move(name);
    filters = std::move(f);
    done(chosen);
  }
  void ask_about_changed_file(const std::string& path, bool vanished, changed_file_chosen done) override {
    asked_about = path + (vanished ? " (vanished)" : "");
    done(changed_file_answer);
  }
  void set_title(const std::string& t) override { title = t; }
  void read_clipboard_text(text_read done) override { done(clipboard); }
  void write_clipboard_text(const std::string& text) override { clipboard = text; }
  void first_paint() override {}
  void post_to_main(std::function<void()> task) override { task(); }
};

}  // namespace vellumtide::host
