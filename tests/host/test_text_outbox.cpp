#include <gtest/gtest.h>

#include "host/bridge/text_outbox.h"

using namespace vellumtide::host;

TEST(TextOutbox, ATextIsTakenOnceByItsPathAndGoesWithItsPage) {
  text_outbox outbox;
  auto first = outbox.put(1, "\xEF\xBB\xBF{\"a\":1}");
  auto second = outbox.put(1, "[]");
  auto other_page = outbox.put(2, "null");
  EXPECT_NE(first, second);

  EXPECT_EQ(outbox.take(first), "\xEF\xBB\xBF{\"a\":1}");
  EXPECT_EQ(outbox.take(first), std::nullopt) << "a text is handed over once";

  for (std::string_view bad : {"/__text/", "/__text/x", "/__text/2x", "/index.html", "/__text/99"}) {
    EXPECT_EQ(outbox.take(bad), std::nullopt) << bad;
  }

  outbox.drop_page(1);
  EXPECT_EQ(outbox.take(second), std::nullopt) << "a page that went away leaves nothing behind";
  EXPECT_EQ(outbox.take(other_page), "null");
  EXPECT_EQ(outbox.size(), 0u);
}
