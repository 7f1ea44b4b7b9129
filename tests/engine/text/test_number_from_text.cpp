// Number(text) against Node on generated decimal, near-halfway and 0x/0o/0b texts: the
// conversion must round exactly as the browser does, however many digits a text carries.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/json/parse.h"
#include "engine/text/number_from_text.h"
#include "tests/engine/node_oracle.h"

namespace vellumtide::text {
namespace {

std::string bits_text(double d) {
  if (std::isnan(d)) return "nan";
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(d)));
  return out;
}

TEST(NumberFromText, ReadsEveryTextAsNodesNumberDoes) {
  int checked = 0;
  for (const auto& record :
       vellumtide::testing::node_records("text/differential/generate.cjs", "numbers {corpus} 20000 11",
                                           "number_from_text.jsonl")) {
    const std::string_view text = record.root().find("text")->as_string();
    EXPECT_EQ(bits_text(string_to_number(text)), record.root().find("bits")->as_string()) << '"' << text << '"';
    ++checked;
  }
  EXPECT_EQ(checked, 20000);
}

}  // namespace
}  // namespace vellumtide::text
