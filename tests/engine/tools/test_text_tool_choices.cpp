// The menus and the token limit the tool pages draw: every label as the user reads it, in
// menu order.

#include <gtest/gtest.h>

#include "engine/json/write.h"
#include "engine/tools/text_tool_choices.h"

namespace vellumtide::tools {
namespace {

// Writes the whole menu document as compact JSON and compares it with one literal, so a changed
// id, label, order or member fails here. The token limit appears as a number and in two texts that
// must agree with it: 32768 is 32 * 1024, shown as 32 KB.
TEST(TextToolChoices, LabelsInMenuOrderAndTheTokenLimit) {
  const json::document doc = text_tool_choices();
  // The adjacent raw strings join into one text without spaces or line breaks, so each piece has
  // to carry its own commas.
  EXPECT_EQ(json::write(doc.root(), json::layout::compact),
            R"({"languages":[{"id":"typescript","label":"TypeScript"},{"id":"php","label":"PHP"},)"
            R"({"id":"python","label":"Python"},{"id":"go","label":"Go"},{"id":"java","label":"Java"},)"
            R"({"id":"csharp","label":"C#"},{"id":"rust","label":"Rust"},{"id":"kotlin","label":"Kotlin"},)"
            R"({"id":"swift","label":"Swift"}],)"
            R"("schemes":[{"id":"base64","label":"Base64"},{"id":"url","label":"URL"},{"id":"ascii","label":"ASCII"},)"
            R"({"id":"unicode","label":"Unicode"},{"id":"binary","label":"Binary"},{"id":"hex","label":"Hexadecimal"},)"
            R"({"id":"base64url","label":"Base64 URL Safe"},{"id":"rot13","label":"ROT13"},)"
            R"({"id":"morse","label":"Morse Code"}],)"
            R"("token":{"maxLength":32768,"limitText":"32 KB",)"
            R"("tooLargeMessage":"Token is too large. Max paste size is 32 KB."}})");
}

}  // namespace
}  // namespace vellumtide::tools
