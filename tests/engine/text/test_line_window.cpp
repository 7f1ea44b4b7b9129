#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/line_window.h"

using namespace vellumtide::text;

namespace {

// Each piece as "line:text" (the line counted from 0), "+" after a piece the line goes on past.
std::vector<std::string> shown(std::string_view text, const window_request& request) {
  line_map map(text);
  std::vector<std::string> out;
  for (const auto& piece : line_window(text, map, request)) {
    out.push_back(std::to_string(piece.line) + ":" + std::string(piece_text(text, piece)) +
                  (piece.to < piece.line_bytes ? "+" : ""));
  }
  return out;
}

window_request lines(std::size_t first, std::size_t count, std::size_t column = 0, std::size_t piece = 100,
                     std::size_t window = 1000) {
  return {first, count, column, piece, window};
}

using shown_lines = std::vector<std::string>;

}  // namespace

TEST(LineWindow, AnswersTheLinesAskedForWithinTheText) {
  struct case_ {
    std::string text;
    window_request request;
    shown_lines expected;
  };
  const case_ cases[] = {
      {"a\nb\nc", lines(0, 2), {"0:a", "1:b"}},
      {"a\nb\nc", lines(1, 10), {"1:b", "2:c"}},           // past the end: what there is
      {"a\nb\nc", lines(3, 2), {}},                          // wholly past the end
      {"a\nb\n", lines(0, 5), {"0:a", "1:b", "2:"}},         // a final line end leaves an empty line
      {"a\r\nb\rc\n\nd", lines(0, 9), {"0:a", "1:b", "2:c", "3:", "4:d"}},  // CRLF, CR, LF
      {"", lines(0, 3), {"0:"}},
      {"x\r\n", lines(1, 1), {"1:"}},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(c.text, c.request), c.expected) << c.text;
}

TEST(LineWindow, FindsLinesPastManyKeptStarts) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "line " + std::to_string(i) + (i % 3 == 0 ? "\r\n" : "\n");
  EXPECT_EQ(shown(text, lines(999, 5)), (shown_lines{"999:line 999", "1000:"}));
  EXPECT_EQ(shown(text, lines(130, 2)), (shown_lines{"130:line 130", "131:line 131"}));
  line_map map(text);
  EXPECT_EQ(map.line_count(), 1001u);
  for (std::size_t n : {0u, 63u, 64u, 65u, 500u, 999u, 1000u}) {
    auto span = map.line(text, n);
    EXPECT_EQ(map.line_at(text, span.start), n);
    EXPECT_EQ(map.line_at(text, span.end), n) << "its line end belongs to it";
  }
}

// A map made of pieces (a file read in pieces) is the map of the whole text, wherever the
// pieces are cut: between "\r" and "\n" too.
TEST(LineWindow, AMapMadeOfPiecesIsTheWholeTextsMap) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += std::to_string(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\r" : "\n");
  text += "\r";
  line_map whole(text);
  for (std::size_t piece : {1u, 2u, 3u, 7u, 64u}) {
    SCOPED_TRACE(piece);
    line_map::builder made;
    for (std::size_t at = 0; at < text.size(); at += piece) made.add(std::string_view(text).substr(at, piece));
    auto map = std::move(made).finish();
    ASSERT_EQ(map.line_count(), whole.line_count());
    for (std::size_t n = 0; n < whole.line_count(); ++n) {
      ASSERT_EQ(map.line(text, n).start, whole.line(text, n).start) << "line " << n;
    }
  }
}

TEST(LineWindow, ALongLineComesInPiecesByColumn) {
  const std::string text = "short\n" + std::string(50, 'x') + "\nend";
  EXPECT_EQ(shown(text, lines(0, 3, 0, 20)), (shown_lines{"0:short", "1:" + std::string(20, 'x') + "+", "2:end"}));
  EXPECT_EQ(shown(text, lines(1, 1, 40, 20)), (shown_lines{"1:" + std::string(10, 'x')}));
  EXPECT_EQ(shown(text, lines(0, 3, 10, 20)), (shown_lines{"0:", "1:" + std::string(20, 'x') + "+", "2:"}));
}

TEST(LineWindow, PiecesAreCutBetweenCharacters) {
  const std::string text = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";  // é € 😀 z: 2, 3, 4 and 1 bytes
  struct case_ {
    std::size_t column, piece;
    std::string expected;
  };
  const case_ cases[] = {
      {0, 4, "0:\xC3\xA9+"},                      // the euro sign would be cut: it waits
      {1, 4, "0:\xC3\xA9+"},                      // a column inside a character starts at it
      {2, 6, "0:\xE2\x82\xAC+"},
      {5, 1, "0:\xF0\x9F\x98\x80+"},              // a piece smaller than a character still shows it
      {6, 100, "0:\xF0\x9F\x98\x80z"},
      {9, 100, "0:z"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(text, lines(0, 1, c.column, c.piece)), shown_lines{c.expected}) << c.column;
}

TEST(LineWindow, TheWindowStopsWhereItsBytesRunOut) {
  const std::string text = "aaaa\nbbbb\ncccc\ndddd";
  EXPECT_EQ(shown(text, lines(0, 4, 0, 100, 9)), (shown_lines{"0:aaaa", "1:bbbb"}));
  EXPECT_EQ(shown(text, lines(0, 4, 0, 100, 2)), (shown_lines{"0:aa+"}));  // one line always
}
