// An export written to a sink in pieces: the pieces make exactly the whole export, each piece
// ends on a whole character, a sink that stops ends the export there, and the bound holds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/parse.h"
#include "engine/text/utf.h"
#include "engine/workspace/convert/export.h"

namespace vellumtide::workspace::convert {
namespace {

// Documents that reach every writer's branches: records with quotes and several columns,
// multi-byte text (a piece edge may fall inside it), a lone surrogate, long strings, a deep
// value, scalars, and text that is not JSON.
std::vector<std::string> documents() {
  std::string records = "[";
  for (int i = 0; i < 300; ++i) {
    if (i) records += ",";
    records += R"({"id":)" + std::to_string(i) + R"(,"name":"Zoë \")" + std::to_string(i) +
               R"(\" 名前 🎉","tags":["a'b",null,true],"nested":{"x":1.5,"y":"line\nbreak"}})";
  }
  records += "]";
  std::string deep;
  for (int i = 0; i < 40; ++i) deep += R"({"level":[)";
  deep += R"("bottom")";
  for (int i = 0; i < 40; ++i) deep += "]}";
  return {records,
          deep,
          R"({"only":"\ud800 lone","empty":{},"list":[]})",
          "[1,2,3,4,5,6,7,8,9,10]",
          R"("just a string with \"quotes\"")",
          "\"" + std::string(5000, 'x') + "é\"",
          "not <json> & 'ünïcode' 🎉 " + std::string(3000, 'y')};
}

struct pieces {
  std::string joined;
  std::size_t count = 0;
  bool all_whole = true;
};

pieces export_in_pieces(export_format format, const std::string& text, std::size_t piece_bytes) {
  auto parsed = json::parse(text);
  pieces got;
  auto end = export_to_sink(format, parsed ? &parsed->root() : nullptr, text, [&got](std::string_view piece) {
    got.joined.append(piece);
    got.all_whole = got.all_whole && text::is_valid_utf8(piece);
    ++got.count;
    return true;
  }, kMaxOutputBytes, piece_bytes);
  EXPECT_TRUE(end && *end == export_end::finished);
  return got;
}

TEST(ExportPieces, PiecesJoinToTheWholeExportInEveryFormat) {
  for (const std::string& text : documents()) {
    for (const export_format_info& info : export_formats()) {
      auto whole = export_text(info.format, text);
      if (!whole) continue;  // CSV of text that is not JSON: refused before any piece
      for (std::size_t piece_bytes : {16, 17, 1000, 1 << 20}) {
        const pieces got = export_in_pieces(info.format, text, piece_bytes);
        EXPECT_EQ(got.joined, *whole) << info.extension << " in pieces of " << piece_bytes << ": " << text.substr(0, 40);
        EXPECT_TRUE(got.all_whole) << info.extension << " cut a character at a piece's edge";
        if (piece_bytes == 16 && whole->size() > 64) {
          EXPECT_GT(got.count, whole->size() / 64) << info.extension;
        }
      }
    }
  }
}

TEST(ExportPieces, ASinkThatStopsEndsTheExportThere) {
  const std::string text = documents().front();
  auto parsed = json::parse(text);
  ASSERT_TRUE(parsed);
  for (const export_format_info& info : export_formats()) {
    std::size_t calls = 0;
    auto end = export_to_sink(info.format, &parsed->root(), text, [&calls](std::string_view) { return ++calls < 3; },
                              kMaxOutputBytes, 64);
    ASSERT_TRUE(end) << info.extension;
    EXPECT_EQ(*end, export_end::stopped) << info.extension;
    EXPECT_EQ(calls, 3u) << info.extension << ": no piece after the sink said stop";
  }
}

TEST(ExportPieces, TheBoundCountsEveryPieceAndCsvOfNotJsonIsRefusedFirst) {
  const std::string text = documents().front();
  auto parsed = json::parse(text);
  std::size_t written = 0;
  auto end = export_to_sink(export_format::json, &parsed->root(), text, [&written](std::string_view piece) {
    written += piece.size();
    return true;
  }, 4096, 64);
  ASSERT_FALSE(end);
  EXPECT_EQ(end.error().kind, error_kind::limit);
  EXPECT_LE(written, 4096u);

  bool called = false;
  auto csv = export_to_sink(export_format::csv, nullptr, "{oops", [&called](std::string_view) { return called = true; });
  ASSERT_FALSE(csv);
  EXPECT_EQ(csv.error().message, kCsvExportFailure);
  EXPECT_FALSE(called);

  // A huge document's streamed export may outgrow the engine's budget, a small one's may not.
  EXPECT_EQ(streamed_export_limit(1000), kMaxOutputBytes);
  EXPECT_EQ(streamed_export_limit(kMaxOutputBytes), kMaxOutputBytes * kStreamedExportGrowth);
}

}  // namespace
}  // namespace vellumtide::workspace::convert
