/*
 * Fetches one URL into memory, blocking the calling thread and using a new curl handle per call.
 * Options go onto the handle first, then the transfer pushes chunks through append_body into a
 * sink on curl_get's stack, and the status and content type are read back last. Only transport
 * problems become errors: a 404 is still a successful result that carries its status.
 */
#include "host/update/curl_client.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace vellumtide::host::update {
namespace {

struct body_sink {
  std::string bytes;
  bool too_large = false;
};

// Curl aborts when the returned count differs from the one it passed, so 0 stops a non-empty
// chunk. With 1,048,000 bytes held, 1,000 more would pass 1,048,576, and none of that chunk is
// kept.
std::size_t append_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<body_sink*>(user);
  std::size_t n = size * count;
  if (sink->bytes.size() + n > kMaxManifestBytes) {
    sink->too_large = true;
    return 0;  // stops the transfer
  }
  sink->bytes.append(data, n);
  return n;
}

error transport_failure(std::string text) { return error{error_kind::invalid_input, std::move(text), std::nullopt}; }

}  // namespace

result<http_response> curl_get(const std::string& url, const curl_options& options) {
  static std::once_flag initialized;
  std::call_once(initialized, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
  if (!handle) return transport_failure("Could not create the HTTP client.");
  CURL* curl = handle.get();

  // Zeroed so that an empty first character later means curl wrote no detail.
  char message[CURL_ERROR_SIZE] = {};
  body_sink sink;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // a worker thread: no alarm signals
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.time_limit.count()));
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  // A redirect may not lower the check to plain text.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.ca_file.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options.ca_file.c_str());
  // Refuses early when the server announces its length; append_body catches bodies whose length is
  // not known beforehand.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxManifestBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, append_body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);

  CURLcode code = curl_easy_perform(curl);
  // Comes before the general check, since an abort by append_body would otherwise be reported as a
  // plain write error.
  if (sink.too_large || code == CURLE_FILESIZE_EXCEEDED) return transport_failure(std::string(kManifestTooLarge));
  if (code != CURLE_OK) return transport_failure(message[0] != '\0' ? message : curl_easy_strerror(code));

  http_response response;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  const char* content_type = nullptr;
  curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &content_type);
  // The pointer belongs to the handle and is null without the header, so the text is copied out.
  if (content_type != nullptr) response.content_type = content_type;
  response.body = std::move(sink.bytes);
  return response;
}

}  // namespace vellumtide::host::update
