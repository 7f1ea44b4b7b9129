/*
 * Checks how request paths find their stored page, how compressed bodies are unpacked and how a
 * content type follows from a path. The fixture builds a small table of Brotli bodies whose text
 * names their own path, so a wrong lookup shows in the body. The last test uses the assets built
 * into the program instead.
 */
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/assets/asset_table.h"

using namespace vellumtide::host;

namespace {

// Compresses `text` into a buffer of the library's worst-case size plus 16 spare bytes. `size`
// goes in as the capacity and comes out as the bytes written, so the final resize drops the unused
// tail.
std::vector<unsigned char> brotli(const std::string& text) {
  std::vector<unsigned char> out(BrotliEncoderMaxCompressedSize(text.size()) + 16);
  std::size_t size = out.size();
  BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                        reinterpret_cast<const std::uint8_t*>(text.data()), &size, out.data());
  out.resize(size);
  return out;
}

class AssetTable : public ::testing::Test {
 protected:
  AssetTable() {
    for (const char* path : {"/index.html", "/compare-view/index.html", "/404.html", "/assets/app.js"}) {
      bodies_.push_back(brotli(std::string("body of ") + path));
    }
    const char* paths[] = {"/index.html", "/compare-view/index.html", "/404.html", "/assets/app.js"};
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
      // The third value is the length after decompression, not the stored one: for "/index.html"
      // it is 8 + 11 = 19.
      entries_.push_back({paths[i], bodies_[i], std::string("body of ").size() + std::string(paths[i]).size()});
    }
  }
  std::vector<std::vector<unsigned char>> bodies_;
  std::vector<asset_entry> entries_;
};

TEST_F(AssetTable, LooksUpInFourSteps) {
  asset_table table(entries_);
  struct case_row {
    const char* request;
    const char* served;
  };
  const case_row cases[] = {
      {"/assets/app.js", "/assets/app.js"},      // as it stands
      {"/404", "/404.html"},                      // with ".html"
      {"/compare-view", "/compare-view/index.html"},  // with "/index.html"
      {"/json-diff/deep/path", "/index.html"},    // anything else: the viewer
      {"/", "/index.html"},
  };
  for (const auto& row : cases) {
    const asset_entry* entry = table.resolve(row.request);
    ASSERT_NE(entry, nullptr) << row.request;
    EXPECT_EQ(entry->path, row.served) << row.request;
  }
}

TEST_F(AssetTable, BodiesDecompressToTheStoredBytes) {
  asset_table table(entries_);
  EXPECT_EQ(*decompress(*table.resolve("/compare-view")), "body of /compare-view/index.html");

  asset_entry damaged = entries_[0];
  // The body still unpacks to 19 bytes but the entry now claims 24, and that disagreement must be
  // an error rather than a short result.
  damaged.size += 5;
  EXPECT_FALSE(decompress(damaged).ok());
}

TEST(ContentType, FollowsTheExtension) {
  struct case_row {
    const char* path;
    const char* type;
  };
  // The match ignores case, as WOFF2 shows, and a dot in a folder name such as "/dir.v2/" is not
  // an extension. Paths without a known one get the general binary type.
  const case_row cases[] = {
      {"/index.html", "text/html"},         {"/assets/app.js", "text/javascript"},
      {"/assets/app.css", "text/css"},      {"/releases/latest.json", "application/json"},
      {"/fonts/a.WOFF2", "font/woff2"},     {"/icon.svg", "image/svg+xml"},
      {"/jq.wasm", "application/wasm"},     {"/README", "application/octet-stream"},
      {"/dir.v2/file", "application/octet-stream"},
  };
  for (const auto& row : cases) EXPECT_EQ(content_type_for(row.path), row.type) << row.path;
}

TEST(StoredAssets, HoldTheInterfaceRoutes) {
  asset_table table(stored_assets());
  // Unknown routes fall back to the viewer's page, so a found entry proves little; the root
  // element in the unpacked body shows that an interface page is served.
  for (const char* route : {"/", "/json-diff", "/json-schema", "/json-types", "/encoder-decoder", "/jwt-decoder",
                            "/compare-view", "/404"}) {
    const asset_entry* entry = table.resolve(route);
    ASSERT_NE(entry, nullptr);
    auto body = decompress(*entry);
    ASSERT_TRUE(body.ok()) << route;
    EXPECT_NE(body->find("<div id=\"root\">"), std::string::npos) << route;
  }
}

}  // namespace
