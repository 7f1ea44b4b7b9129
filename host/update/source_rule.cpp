/*
 * Decides whether a manifest URL may be requested, from its scheme and, for http, its host. A URL
 * that libcurl cannot parse is refused, as is any scheme other than these two.
 */
#include "host/update/source_rule.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <memory>

namespace vellumtide::host::update {
namespace {

// One part of `url` as libcurl reads it (the same reading the request will use).
std::string url_part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return {};
  std::string value(text);
  curl_free(text);
  return value;
}

bool is_loopback_host(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  in_addr address{};
  return ::inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

}  // namespace

bool is_allowed_source(const std::string& url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
  auto scheme = url_part(parsed.get(), CURLUPART_SCHEME);
  if (scheme == "https") return true;
  return scheme == "http" && is_loopback_host(url_part(parsed.get(), CURLUPART_HOST));
}

}  // namespace vellumtide::host::update
