// Runs inside the web process. A whole text the host hands to the page arrives first as a
// memory file, sent with its token before the bridge answer that names it; the page takes it
// with `__vellumtideTakeText(token)`, which reads the file here into the page's buffer, with
// no message per 8 KiB as a response on the program's scheme costs. Each text is taken once;
// taking it empties the file, which tells the host its copy can go.

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

#include <gio/gunixfdlist.h>
#include <webkit2/webkit-web-extension.h>

namespace {

std::map<std::string, int>* waiting = nullptr;  // token → memory file, on the page's thread

void close_all_waiting() {
  for (const auto& [token, fd] : *waiting) close(fd);
  waiting->clear();
}

// The text's UTF-8 bytes read into a new ArrayBuffer, or null when there is none under that
// token. The page decodes them with TextDecoder, several times faster than making the string
// here. The emptied file tells the host its copy can go.
JSCValue* take_text(const char* token, gpointer) {
  JSCContext* context = jsc_context_get_current();
  auto found = token == nullptr ? waiting->end() : waiting->find(token);
  if (found == waiting->end()) return jsc_value_new_null(context);
  int fd = found->second;
  waiting->erase(found);
  struct stat info {};
  JSCValue* buffer = nullptr;
  if (fstat(fd, &info) == 0) {
    // The page's own kind of buffer: the engine refuses memory it did not allocate.
    JSCValue* make = jsc_context_get_value(context, "ArrayBuffer");
    buffer = jsc_value_constructor_call(make, G_TYPE_DOUBLE, static_cast<double>(info.st_size), G_TYPE_NONE);
    g_object_unref(make);
    gsize size = 0;
    auto* at = static_cast<char*>(jsc_value_array_buffer_get_data(buffer, &size));
    for (gsize done = 0; done < size;) {
      auto got = pread(fd, at + done, size - done, static_cast<off_t>(done));
      if (got <= 0) {
        g_clear_object(&buffer);
        break;
      }
      done += static_cast<gsize>(got);
    }
  }
  if (buffer != nullptr && ftruncate(fd, 0) != 0) {}  // a failure only keeps the host's copy until the page goes
  close(fd);
  return buffer != nullptr ? buffer : jsc_value_new_null(context);
}

gboolean on_message(WebKitWebPage*, WebKitUserMessage* message, gpointer) {
  if (g_strcmp0(webkit_user_message_get_name(message), "vellumtide-text") != 0) return FALSE;
  GVariant* parameters = webkit_user_message_get_parameters(message);
  GUnixFDList* fds = webkit_user_message_get_fd_list(message);
  if (parameters == nullptr || fds == nullptr || !g_variant_is_of_type(parameters, G_VARIANT_TYPE_STRING)) return TRUE;
  int fd = g_unix_fd_list_get(fds, 0, nullptr);  // a copy of its own
  if (fd < 0) return TRUE;
  auto [at, added] = waiting->emplace(g_variant_get_string(parameters, nullptr), fd);
  if (!added) close(fd);
  return TRUE;
}

void on_page_created(WebKitWebExtension*, WebKitWebPage* page, gpointer) {
  g_signal_connect(page, "user-message-received", G_CALLBACK(on_message), nullptr);
}

void on_window_object_cleared(WebKitScriptWorld* world, WebKitWebPage*, WebKitFrame* frame, gpointer) {
  if (!webkit_frame_is_main_frame(frame)) return;
  close_all_waiting();  // texts for the page that went away
  JSCContext* context = webkit_frame_get_js_context_for_script_world(frame, world);
  JSCValue* function = jsc_value_new_function(context, "__vellumtideTakeText", G_CALLBACK(take_text), nullptr, nullptr,
                                               JSC_TYPE_VALUE, 1, G_TYPE_STRING);
  jsc_context_set_value(context, "__vellumtideTakeText", function);
  g_object_unref(function);
  g_object_unref(context);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize(WebKitWebExtension* extension) {
  waiting = new std::map<std::string, int>();
  g_signal_connect(extension, "page-created", G_CALLBACK(on_page_created), nullptr);
  g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(on_window_object_cleared), nullptr);
}
