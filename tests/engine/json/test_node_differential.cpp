// The engine's parse and writer against Node's JSON.parse and JSON.stringify, whose
// semantics (member order, duplicates, number text, escaping) the program follows.

#include <gtest/gtest.h>

#include <string>

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "tests/engine/node_oracle.h"

using namespace vellumtide::json;

TEST(NodeDifferential, CompactAndIndentedOutputMatchJsonStringify) {
  int checked = 0;
  for (const auto& record :
       vellumtide::testing::node_records("json/differential/generate.cjs", "{corpus} 3000 7", "differential.jsonl")) {
    const std::string_view text = record.root().find("text")->as_string();
    const auto doc = parse(text);
    ASSERT_TRUE(doc.ok()) << text << ": " << doc.error().message;
    EXPECT_EQ(write(doc->root(), layout::compact), record.root().find("compact")->as_string()) << text;
    EXPECT_EQ(write(doc->root(), layout::indented), record.root().find("indented")->as_string()) << text;
    ++checked;
  }
  EXPECT_EQ(checked, 3000);
}
