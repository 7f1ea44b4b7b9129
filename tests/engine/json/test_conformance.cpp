// The JSON conformance corpus: y_ files must parse, n_ files must fail, i_ files may go
// either way but must not crash. The corpus's own README names its origin.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/json/parse.h"
#include "engine/json/write.h"

namespace fs = std::filesystem;
using vellumtide::json::parse;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(Conformance, CorpusFilesParseOrFailAsNamed) {
  const fs::path corpus = fs::path(VELLUMTIDE_TESTDATA) / "json-conformance";
  ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
  int seen = 0;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".json") continue;
    ++seen;
    const std::string text = read_file(entry.path());
    const auto parsed = parse(text);
    if (name.starts_with("y_")) {
      EXPECT_TRUE(parsed.ok()) << name << ": " << parsed.error().message;
      if (parsed) {
        // What was written must read back to the same text.
        const std::string once = vellumtide::json::write(parsed->root(), vellumtide::json::layout::compact);
        const auto again = parse(once);
        ASSERT_TRUE(again.ok()) << name;
        EXPECT_EQ(vellumtide::json::write(again->root(), vellumtide::json::layout::compact), once) << name;
      }
    } else if (name.starts_with("n_")) {
      EXPECT_FALSE(parsed.ok()) << name << " parsed but must not";
      if (!parsed) {
        EXPECT_EQ(parsed.error().message.find('\n'), std::string::npos) << name;
        EXPECT_TRUE(parsed.error().position.has_value()) << name;
      }
    }
  }
  EXPECT_GT(seen, 300);
}
