#pragma once
// The interface's files, stored in the executable Brotli-compressed and keyed "/path".

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/result.h"

namespace vellumtide::host {

struct asset_entry {
  std::string_view path;  // "/index.html", "/json-diff/index.html", ...
  std::span<const unsigned char> brotli_body;
  std::size_t size = 0;  // bytes once decompressed
};

// Generated at build time from the interface build (see pack_assets.cpp).
std::span<const asset_entry> stored_assets();

class asset_table {
 public:
  explicit asset_table(std::span<const asset_entry> entries);

  // The entry serving a request path: the path itself, then with ".html", then with
  // "/index.html", and finally the root page, so unknown paths show the viewer.
  const asset_entry* resolve(std::string_view path) const;
  std::size_t size() const { return by_path_.size(); }

 private:
  const asset_entry* find(std::string_view path) const;
  std::unordered_map<std::string_view, const asset_entry*> by_path_;
};

result<std::string> decompress(const asset_entry& entry);

// The content type that a served path's extension calls for.
std::string_view content_type_for(std::string_view path);

}  // namespace vellumtide::host
