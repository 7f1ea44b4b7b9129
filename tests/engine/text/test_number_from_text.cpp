// Number(text) against Node on generated decimal, near-halfway and 0x/0o/0b texts: the
// conversion must round exactly as the browser does, however many digits a text carries.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/json/parse.h"
#include "engine/text/number_from_text.h"

namespace vellumtide::text {
namespace {

std::string bits_text(double d) {
  if (std::isnan(d)) return "nan";
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(d)));
  return out;
}

TEST(NumberFromText, ReadsEveryTextAsNodesNumberDoes) {
  const std::string corpus = std::string(VELLUMTIDE_BUILD_DIR) + "/number_from_text.jsonl";
  const std::string generate = std::string("node ") + VELLUMTIDE_FIXTURES +
                               "/../engine/text/differential/generate.cjs numbers " + corpus + " 20000 11";
  ASSERT_EQ(std::system(generate.c_str()), 0) << "needs node: " << generate;
  std::ifstream in(corpus, std::ios::binary);
  std::string line;
  int checked = 0;
  while (std::getline(in, line)) {
    const auto record = json::parse(line);
    ASSERT_TRUE(record.ok()) << record.error().message;
    const std::string_view text = record->root().find("text")->as_string();
    EXPECT_EQ(bits_text(string_to_number(text)), record->root().find("bits")->as_string()) << '"' << text << '"';
    ++checked;
  }
  EXPECT_EQ(checked, 20000);
}

}  // namespace
}  // namespace vellumtide::text
