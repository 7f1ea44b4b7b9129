/*
 * Finds the stored entry for a request path, unpacks its Brotli body and picks a content type from
 * the path's extension. The table keeps views of the paths and pointers to the entries, so the
 * entries it was built from must outlive it. Lookup and unpacking are separate steps: resolve
 * gives the entry, and decompress turns that entry into the served bytes.
 */
#include "host/assets/asset_table.h"

#include <brotli/decode.h>

#include <array>
#include <utility>

namespace vellumtide::host {

asset_table::asset_table(std::span<const asset_entry> entries) {
  by_path_.reserve(entries.size());
  // A path listed twice keeps its first entry, since emplace does not replace.
  for (const auto& entry : entries) by_path_.emplace(entry.path, &entry);
}

const asset_entry* asset_table::find(std::string_view path) const {
  auto it = by_path_.find(path);
  return it == by_path_.end() ? nullptr : it->second;
}

// For "/json-diff" the tries are "/json-diff.html" and then "/json-diff/index.html". The result is
// null only when "/index.html" is not stored either.
const asset_entry* asset_table::resolve(std::string_view path) const {
  if (auto* hit = find(path)) return hit;
  std::string candidate(path);
  if (auto* hit = find(candidate + ".html")) return hit;
  if (auto* hit = find(candidate + "/index.html")) return hit;
  return find("/index.html");
}

result<std::string> decompress(const asset_entry& entry) {
  std::string body(entry.size, '\0');
  std::size_t decoded = body.size();
  auto status = BrotliDecoderDecompress(entry.brotli_body.size(), entry.brotli_body.data(),
                                        &decoded, reinterpret_cast<std::uint8_t*>(body.data()));
  // decoded goes in as the room in body and comes out as the bytes written, so a stream that ends
  // short can still succeed and is caught by the size check.
  if (status != BROTLI_DECODER_RESULT_SUCCESS || decoded != entry.size) {
    return error{error_kind::invalid_input,
                 "stored file " + std::string(entry.path) + " is damaged", std::nullopt};
  }
  return body;
}

std::string_view content_type_for(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 19> kTypes{{
      {"html", "text/html"},          {"js", "text/javascript"},
      {"mjs", "text/javascript"},     {"css", "text/css"},
      {"json", "application/json"},   {"map", "application/json"},
      {"wasm", "application/wasm"},   {"txt", "text/plain"},
      {"woff2", "font/woff2"},        {"woff", "font/woff"},
      {"ttf", "font/ttf"},            {"otf", "font/otf"},
      {"png", "image/png"},           {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},         {"gif", "image/gif"},
      {"svg", "image/svg+xml"},       {"ico", "image/x-icon"},
      {"webp", "image/webp"},
  }};
  auto slash = path.rfind('/');
  // Cutting at the last slash first keeps a directory's dot out: "/v1.2/readme" has no extension
  // and gets the default type.
  auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  auto dot = name.rfind('.');
  if (dot != std::string_view::npos) {
    auto ext = name.substr(dot + 1);
    for (const auto& [known, type] : kTypes) {
      if (known.size() != ext.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < ext.size() && same; ++i) {
        char c = ext[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        same = c == known[i];
      }
      if (same) return type;
    }
  }
  return "application/octet-stream";
}

}  // namespace vellumtide::host
