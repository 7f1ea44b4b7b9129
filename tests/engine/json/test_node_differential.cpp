// The engine's parse and writer against Node's JSON.parse and JSON.stringify, whose
// semantics (member order, duplicates, number text, escaping) the program follows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/json/parse.h"
#include "engine/json/write.h"

using namespace vellumtide::json;

TEST(NodeDifferential, CompactAndIndentedOutputMatchJsonStringify) {
  const std::string corpus = std::string(VELLUMTIDE_BUILD_DIR) + "/differential.jsonl";
  const std::string generate = std::string("node ") + VELLUMTIDE_FIXTURES + "/../engine/json/differential/generate.cjs " +
                               corpus + " 3000 7";
  ASSERT_EQ(std::system(generate.c_str()), 0) << "needs node: " << generate;
  std::ifstream in(corpus, std::ios::binary);
  std::string line;
  int checked = 0;
  while (std::getline(in, line)) {
    const auto record = parse(line);
    ASSERT_TRUE(record.ok()) << record.error().message;
    const std::string_view text = record->root().find("text")->as_string();
    const auto doc = parse(text);
    ASSERT_TRUE(doc.ok()) << text << ": " << doc.error().message;
    EXPECT_EQ(write(doc->root(), layout::compact), record->root().find("compact")->as_string()) << text;
    EXPECT_EQ(write(doc->root(), layout::indented), record->root().find("indented")->as_string()) << text;
    ++checked;
  }
  EXPECT_EQ(checked, 3000);
}
