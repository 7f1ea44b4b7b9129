// JsonLocation: both renderings of a key and reading quoted locations back against a
// document, including keys whose written form is hard to read back.

#include <gtest/gtest.h>

#include <string>

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/views/location/location.h"

using namespace vellumtide;
using namespace vellumtide::views::location;

namespace {

// Checks how a path to a JSON value is written and read back. One table of keys drives two tests:
// the first compares the quoted and plain spelling of each key, and the second puts the key into a
// document and resolves its quoted spelling to the value below it. The remaining tests cover
// locations that must not resolve and the splitting of a location into parts.
struct key_case {
  std::string key;
  std::string quoted;
  std::string plain;
};

// Only a quote gets a backslash in the quoted form; a backslash in the key is copied as it is. A
// key ending in one therefore produces ['ends\'], where the closing quote looks escaped.
const key_case kKeys[] = {
    {"name", "$.name", "$.name"},
    {"_x9", "$._x9", "$._x9"},
    {"first name", "$['first name']", "$.first name"},
    {"9lives", "$['9lives']", "$.9lives"},
    {"0", "$['0']", "$.0"},
    {"", "$['']", "$."},
    {"it's", "$['it\\'s']", "$.it's"},
    {"a.b[0]", "$['a.b[0]']", "$.a.b[0]"},
    {"back\\slash", "$['back\\slash']", "$.back\\slash"},
    {"ends\\", "$['ends\\']", "$.ends\\"},
    {"x']", "$['x\\']']", "$.x']"},
    {"caf\xc3\xa9", "$['caf\xc3\xa9']", "$.caf\xc3\xa9"},
    {"lone\xed\xa0\x80", "$['lone\xed\xa0\x80']", "$.lone\xed\xa0\x80"},
};

}  // namespace

TEST(Location, KeysInBothForms) {
  for (const auto& c : kKeys) {
    std::string plain(kRoot);
    append_plain_key(plain, c.key);
    EXPECT_EQ(quoted_child(kRoot, c.key), c.quoted) << c.key;
    EXPECT_EQ(plain, c.plain) << c.key;
  }
  EXPECT_EQ(indexed_child(quoted_child("$", "users"), 12), "$.users[12]");
}

TEST(Location, EveryQuotedKeyResolvesToItsOwnMember) {
  for (const auto& c : kKeys) {
    // The key under a member `a`, beside a decoy whose name is a prefix of the written form.
    const std::string text = "{\"a\":{\"x\":0," + json::quote(c.key) + ":{\"deep\":[10,20]}}}";
    const auto doc = json::parse(text);
    ASSERT_TRUE(doc) << text;
    const std::string at = quoted_child(quoted_child(kRoot, "a"), c.key) + ".deep[1]";
    // The location is resolved against the document, whose actual keys can settle a spelling that
    // is ambiguous as text.
    const json::value* found = resolve(doc->root(), at);
    ASSERT_NE(found, nullptr) << at;
    EXPECT_EQ(found->as_number(), 20) << at;
  }
}

TEST(Location, UnknownOrMalformedLocationsResolveToNothing) {
  const auto doc = json::parse(R"({"a":[1,{"b":null}],"c d":true})");
  ASSERT_TRUE(doc);
  for (const char* at : {"", "a", "$.b", "$.a[2]", "$.a.b", "$[0]", "$.a[1].b.c", "$.a[x]", "$['c d'", "$.c d",
                         "$.a[]", "$..a"}) {
    // The plain spelling "$.c d" is among these: a key with a space resolves only in its quoted
    // form.
    EXPECT_EQ(resolve(doc->root(), at), nullptr) << at;
  }
  EXPECT_TRUE(resolve(doc->root(), "$")->is_object());
  EXPECT_TRUE(resolve(doc->root(), "$['c d']")->as_bool());
  EXPECT_TRUE(resolve(doc->root(), "$.a[1].b")->is_null());
}

TEST(Location, SplitGivesUnescapedKeysAndEnds) {
  const auto parts = split_quoted("$.a['it\\'s'][3]");
  ASSERT_TRUE(parts);
  ASSERT_EQ(parts->size(), 3u);
  EXPECT_EQ((*parts)[0].key, "a");
  // The end is the offset just past the part, counted from the start of the location: "$.a" ends
  // at 3, and the nine characters of ['it\'s'] bring the next end to 12.
  EXPECT_EQ((*parts)[0].end, 3u);
  EXPECT_EQ((*parts)[1].key, "it's");
  EXPECT_EQ((*parts)[1].end, 12u);
  EXPECT_TRUE((*parts)[2].is_index);
  EXPECT_EQ((*parts)[2].index, 3u);
  EXPECT_FALSE(split_quoted("$.a b"));
  EXPECT_TRUE(split_quoted("$")->empty());
}
