#pragma once
// What the bridge needs from the platform's window shell. The GTK backend implements it;
// another platform is another implementation, not a change to the bridge.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vellumtide::host {

struct file_filter {
  std::string name;
  std::vector<std::string> extensions;  // without the dot
};

using path_chosen = std::function<void(std::optional<std::string>)>;  // none when cancelled
using text_read = std::function<void(std::optional<std::string>)>;    // none when there is no text

// What to do with a file changed or deleted on disk since it was opened or saved.
enum class changed_file_choice { overwrite, save_as, cancel };
using changed_file_chosen = std::function<void(changed_file_choice)>;

class window_services {
 public:
  virtual ~window_services() = default;
  virtual void show_open_dialog(std::vector<file_filter> filters, path_chosen done) = 0;
  virtual void show_save_dialog(std::string default_name, std::vector<file_filter> filters,
                                path_chosen done) = 0;
  // Asks, over the window, whether to overwrite the file at `path` that another program
  // changed (or deleted, when `vanished`), save the text elsewhere, or not save.
  virtual void ask_about_changed_file(const std::string& path, bool vanished, changed_file_chosen done) = 0;
  virtual void set_title(const std::string& title) = 0;
  // The system clipboard's text, in whichever text form its owner offers (UTF-8); none when
  // it holds no text. Answers on the window's thread, possibly later.
  virtual void read_clipboard_text(text_read done) = 0;
  virtual void write_clipboard_text(const std::string& text) = 0;
  // The page has drawn its first frame.
  virtual void first_paint() = 0;
  // Runs a task on the window's thread; callable from any thread.
  virtual void post_to_main(std::function<void()> task) = 0;
};

}  // namespace vellumtide::host
