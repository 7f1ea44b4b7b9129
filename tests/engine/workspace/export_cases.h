#pragma once
// A table of export cases: a JSON document and the exact text a writer makes of it.

#include <gtest/gtest.h>

#include <span>
#include <string_view>

#include "engine/workspace/convert/export.h"

namespace vellumtide::workspace::convert {

struct export_case {
  std::string_view json;
  std::string_view want;
};

inline void expect_exports(export_format format, std::span<const export_case> cases) {
  for (const export_case& c : cases) {
    auto out = export_text(format, c.json);
    ASSERT_TRUE(out) << c.json << ": " << out.error().message;
    EXPECT_EQ(*out, c.want) << c.json;
  }
}

}  // namespace vellumtide::workspace::convert
