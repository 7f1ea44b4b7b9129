/*
 * Answers requests on the program's URI scheme from memory. A path under the outbox prefix takes a
 * waiting text; other paths are resolved in the asset table and decompressed. Both routes meet in
 * one function that builds the response and its headers, while a missing or unreadable body ends
 * the request with an error. Registration ties the two sources to the web context, and a separate
 * check recognises addresses of the same origin.
 */
#include "host/platform/gtk/asset_scheme.h"

#include <cstring>
#include <string>

#include <libsoup/soup.h>

namespace vellumtide::host::gtk {
namespace {

struct scheme_sources {
  const asset_table& assets;
  text_outbox& outbox;
};

void fail(WebKitURISchemeRequest* request, const char* message) {
  GError* failure = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, message);
  webkit_uri_scheme_request_finish_error(request, failure);
  g_error_free(failure);
}

// The body is handed over without a copy; the response frees it.
void respond(WebKitURISchemeRequest* request, std::string body, std::string_view content_type) {
  // The move to the heap comes before data() is read: a short string keeps its characters inside
  // the object, so a pointer taken from the parameter would dangle once this returns.
  auto* owned = new std::string(std::move(body));
  GBytes* bytes = g_bytes_new_with_free_func(owned->data(), owned->size(),
                                             [](gpointer p) { delete static_cast<std::string*>(p); }, owned);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_content_type(response, std::string(content_type).c_str());
  // Headers given replace the response's own, its content type among them.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", std::string(content_type).c_str());
  soup_message_headers_append(headers, "Content-Security-Policy", kContentSecurityPolicy);
  // A text the page put here must never be taken for a script or a style.
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

void serve(WebKitURISchemeRequest* request, gpointer data) {
  auto& sources = *static_cast<scheme_sources*>(data);
  const char* given = webkit_uri_scheme_request_get_path(request);
  std::string_view path = given != nullptr && *given != '\0' ? given : "/";
  if (path.starts_with(text_outbox::kPathPrefix)) {
    auto text = sources.outbox.take(path);
    if (!text) return fail(request, "not found");
    return respond(request, std::move(*text), "text/plain; charset=utf-8");
  }
  const asset_entry* entry = sources.assets.resolve(path);
  // The empty error only gives both branches one type; with no entry, the next line reports "not
  // found" and never reads it.
  auto body = entry != nullptr ? decompress(*entry) : result<std::string>(error{});
  if (!body) return fail(request, entry != nullptr ? body.error().message.c_str() : "not found");
  // The type follows the path of the entry found, not the one requested, since a request for "/"
  // names no file.
  respond(request, std::move(*body), content_type_for(entry->path));
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, const asset_table& assets, text_outbox& outbox) {
  auto* sources = new scheme_sources{assets, outbox};
  webkit_web_context_register_uri_scheme(context, kScheme, serve, sources,
                                         [](gpointer p) { delete static_cast<scheme_sources*>(p); });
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
