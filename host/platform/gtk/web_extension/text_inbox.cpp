// Runs inside the web process. A whole text the host hands to the page waits as a file in the
// program's private runtime folder; the page takes it with `__vellumtideTakeText(token)`,
// which reads the file here and gives the page a string, with no message per 8 KiB as a
// response on the program's scheme costs. Only files named by a token in that folder are read,
// each once.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include <webkit2/webkit-web-extension.h>

namespace {

std::string* folder = nullptr;

bool is_token(const char* token) {
  if (token == nullptr || *token == '\0' || std::strlen(token) > 20) return false;
  for (const char* c = token; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return false;
  }
  return true;
}

// The text as a string, or null when there is none under that token.
JSCValue* take_text(const char* token, gpointer) {
  JSCContext* context = jsc_context_get_current();
  if (!is_token(token)) return jsc_value_new_null(context);
  std::string path = *folder + "/" + token;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return jsc_value_new_null(context);
  unlink(path.c_str());
  struct stat info {};
  JSCValue* text = nullptr;
  if (fstat(fd, &info) == 0 && info.st_size == 0) {
    text = jsc_value_new_string(context, "");
  } else if (fstat(fd, &info) == 0) {
    void* mapped = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped != MAP_FAILED) {
      GBytes* bytes = g_bytes_new_static(mapped, static_cast<gsize>(info.st_size));
      text = jsc_value_new_string_from_bytes(context, bytes);
      g_bytes_unref(bytes);
      munmap(mapped, static_cast<size_t>(info.st_size));
    }
  }
  close(fd);
  return text != nullptr ? text : jsc_value_new_null(context);
}

void on_window_object_cleared(WebKitScriptWorld* world, WebKitWebPage*, WebKitFrame* frame, gpointer) {
  if (!webkit_frame_is_main_frame(frame)) return;
  JSCContext* context = webkit_frame_get_js_context_for_script_world(frame, world);
  JSCValue* function = jsc_value_new_function(context, "__vellumtideTakeText", G_CALLBACK(take_text), nullptr, nullptr,
                                               JSC_TYPE_VALUE, 1, G_TYPE_STRING);
  jsc_context_set_value(context, "__vellumtideTakeText", function);
  g_object_unref(function);
  g_object_unref(context);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(WebKitWebExtension*, const GVariant* data) {
  const gchar* given = g_variant_get_string(const_cast<GVariant*>(data), nullptr);
  if (given == nullptr || *given == '\0') return;
  folder = new std::string(given);
  g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(on_window_object_cleared), nullptr);
}
