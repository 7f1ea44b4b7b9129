#include "host/platform/gtk/asset_scheme.h"

#include <cstring>
#include <string>

namespace vellumtide::host::gtk {
namespace {

void serve(WebKitURISchemeRequest* request, gpointer data) {
  const auto& assets = *static_cast<const asset_table*>(data);
  const char* path = webkit_uri_scheme_request_get_path(request);
  const asset_entry* entry = assets.resolve(path != nullptr && *path != '\0' ? path : "/");
  auto body = entry != nullptr ? decompress(*entry) : result<std::string>(error{});
  if (!body) {
    GError* failure = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND,
                                          entry != nullptr ? body.error().message.c_str() : "not found");
    webkit_uri_scheme_request_finish_error(request, failure);
    g_error_free(failure);
    return;
  }
  auto* owned = new std::string(std::move(*body));
  GBytes* bytes = g_bytes_new_with_free_func(owned->data(), owned->size(),
                                             [](gpointer p) { delete static_cast<std::string*>(p); }, owned);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_content_type(response, std::string(content_type_for(entry->path)).c_str());
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, const asset_table& assets) {
  webkit_web_context_register_uri_scheme(context, kScheme, serve, const_cast<asset_table*>(&assets), nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // Secure and CORS-enabled, so pages keep storage, start workers and fetch from it.
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
}

bool is_own_page(const char* uri) {
  if (uri == nullptr) return false;
  std::size_t n = std::strlen(kOrigin);
  return std::strncmp(uri, kOrigin, n) == 0 && (uri[n] == '\0' || uri[n] == '/');
}

}  // namespace vellumtide::host::gtk
