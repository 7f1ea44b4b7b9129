// Instants written as Date.prototype.toISOString writes them, pinned at the edges of the
// year forms and the date range, and against Node on generated instants.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "engine/json/parse.h"
#include "engine/text/iso_time.h"
#include "tests/engine/node_oracle.h"

namespace vellumtide::text {
namespace {

// Years 0 to 9999 are written with four digits, others with a sign and six. Year 0 exists, so the
// millisecond before it belongs to year -000001.
TEST(IsoTime, WritesTheEdgesOfEachYearForm) {
  const std::pair<double, const char*> cases[] = {
      {0, "1970-01-01T00:00:00.000Z"},
      {-1, "1969-12-31T23:59:59.999Z"},
      {-0.5, "1970-01-01T00:00:00.000Z"},  // cut toward zero, not floored
      {1767225600123, "2026-01-01T00:00:00.123Z"},
      {-62198755200000, "-000001-01-01T00:00:00.000Z"},
      {-62167219200001, "-000001-12-31T23:59:59.999Z"},
      {-62167219200000, "0000-01-01T00:00:00.000Z"},
      {253402300800000, "+010000-01-01T00:00:00.000Z"},
      {kMaxTimeMs, "+275760-09-13T00:00:00.000Z"},
      {-kMaxTimeMs, "-271821-04-20T00:00:00.000Z"},
  };
  for (const auto& [ms, text] : cases) EXPECT_EQ(iso_timestamp(ms), text) << ms;
  // One millisecond past either end there is no text at all, rather than the nearest valid date.
  // The limits lie below 2^53, so adding 1 to them is exact in a double.
  for (const double beyond : {kMaxTimeMs + 1, -kMaxTimeMs - 1, double{NAN}, double{INFINITY}}) {
    EXPECT_FALSE(iso_timestamp(beyond).has_value()) << beyond;
  }
}

TEST(IsoTime, WritesEveryInstantAsNodeDoes) {
  int checked = 0;
  for (const auto& record :
       vellumtide::testing::node_records("text/differential/generate.cjs", "times {corpus} 5000 13", "iso_time.jsonl")) {
    const double ms = record.root().find("ms")->as_number();
    const json::value* iso = record.root().find("iso");
    // A null in the record marks an instant without an ISO form, for which the function must give
    // no value.
    if (iso->is_null()) EXPECT_FALSE(iso_timestamp(ms).has_value()) << ms;
    else EXPECT_EQ(iso_timestamp(ms), iso->as_string()) << ms;
    ++checked;
  }
  // Matches the 5000 asked of the generator, so a short or empty file cannot pass unnoticed.
  EXPECT_EQ(checked, 5000);
}

}  // namespace
}  // namespace vellumtide::text
