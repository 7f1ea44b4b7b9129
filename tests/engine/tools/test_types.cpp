// Type generation rules: root forms, naming, valid names from any key, once-only declarations,
// order, imports, limits.

#include <gtest/gtest.h>

#include <string>

#include "engine/json/parse.h"
#include "engine/tools/types/generate_types.h"

namespace vellumtide::tools {
namespace {

// Turns small JSON samples into type declarations in nine languages and checks the resulting text.
// The helper here takes a sample through the parser, the lookup of the language id and
// generate_types, and hands back the text, which the rule table, the Python import test and the
// PHP test then compare. The limit tests call generate_types themselves, because they look at its
// failure or go through the languages by value. The tests share no state and can run in any order.
std::string generate(std::string_view sample, std::string_view language_id, std::string_view name = "Root") {
  const auto doc = json::parse(sample);
  // The checks in this helper are EXPECT because gtest's ASSERT macros return without a value and
  // so compile only in functions returning void. Callers have to pass a sample that parses and an
  // id that is known, since the lines below use both results.
  EXPECT_TRUE(doc.ok()) << sample;
  const auto language = type_language_from_id(language_id);
  EXPECT_TRUE(language.has_value()) << language_id;
  const auto out = generate_types(doc->root(), *language, name);
  // The message is streamed only when the check fails, so error() is not called on a good result.
  EXPECT_TRUE(out.ok()) << out.error().message;
  // A failure gives an empty string, which then also fails the caller's own comparison or search.
  return out.ok() ? *out : std::string();
}

// One rule, shown by one sample in one language. The fields point to string literals, which live
// for the whole run, so copying a case copies only pointers.
struct types_case {
  // Printed on a mismatch, since the test's own name carries nothing but an index.
  const char* what;
  // JSON text that has to parse. Its root need not be a record: scalars, null and arrays are
  // samples too and lead to the alias form, which Java, C# and PHP write as a class with one value
  // member.
  const char* sample;
  // The id, such as csharp, and not the label C#.
  const char* language;
  // Goes into the root declaration unchanged: " my type" gives "typealias  my type = Int", with
  // its leading space kept after the one that follows the keyword.
  const char* name;
  // The entire output, with header and blank lines. TypeScript text ends without a line break and
  // the other languages end with one, so the last characters of each string matter.
  const char* expected;
};

// Holds no state; it only ties the parameter type to the suite.
class TypesRules : public testing::TestWithParam<types_case> {};

// Runs once for each row of the table below, so a new rule needs a new row and no new test. The
// tests are called case0, case1 and so on by position, because gtest names cannot hold the spaces
// of the descriptions; a row put in the middle renumbers those after it.
TEST_P(TypesRules, GivesTheDeclarations) {
  const types_case& c = GetParam();
  // A std::string compared with a const char* goes by content, so one differing space fails the
  // case.
  EXPECT_EQ(generate(c.sample, c.language, c.name), c.expected) << c.what;
}

// Several rows show a name giving way. In Go, the key id becomes Id, so the key Id becomes Id2. In
// Rust, URL gets an underscore before each capital, giving _u_r_l, and a rename because the field
// no longer spells the key; type becomes r#type without a rename, while self cannot be a raw
// identifier and becomes self_ with one. Other rows follow from how a language handles a type
// inside itself: Python has not bound the class name while its body runs, hence "Children" in
// quotes, and a Go or Rust struct cannot contain itself by value, hence the pointer and the Box.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypesRules,
    testing::Values(
        types_case{"scalar members and an optional null", R"({"id":1,"name":"x","tags":["a"],"meta":null})",
                   "typescript", "Root",
                   "export interface Root {\n  id: number;\n  name: string;\n  tags: string[];\n  meta?: null;\n}"},
        types_case{"nested records are named after their parents in TypeScript, children first",
                   R"({"user":{"address":{"city":"x"}}})", "typescript", "Root",
                   "export interface RootUserAddress {\n  city: string;\n}\n\n"
                   "export interface RootUser {\n  address: RootUserAddress;\n}\n\n"
                   "export interface Root {\n  user: RootUser;\n}"},
        types_case{"nested records elsewhere take Cap(key)", R"({"user":{"address":{"city":"x"}}})", "go", "Root",
                   "package main\n\ntype Address struct {\n\tCity string `json:\"city\"`\n}\n\n"
                   "type User struct {\n\tAddress Address `json:\"address\"`\n}\n\n"
                   "type Root struct {\n\tUser User `json:\"user\"`\n}\n"},
        types_case{"a list of records at the root is declared from its first element only",
                   R"([{"a":1},{"b":"x"}])", "typescript", "Root", "export interface Root {\n  a: number;\n}"},
        types_case{"an array of scalars at the root takes the alias form", "[1,2,3]", "typescript", "Root",
                   "export type Root = number[];"},
        types_case{"Kotlin's alias form", "[1,2,3]", "kotlin", "Root", "typealias Root = List<Int>\n"},
        types_case{"nested arrays map to nested array forms", "[[1]]", "java", "Root",
                   "public class Root {\n    private List<List<Integer>> value;\n}\n"},
        types_case{"an empty array at the root", "[]", "rust", "Root",
                   "use serde::{Serialize, Deserialize};\n\npub type Root = Vec<serde_json::Value>;\n"},
        types_case{"an array whose first element is not a record", R"([1,{"a":1}])", "swift", "Root",
                   "typealias Root = [Int]\n"},
        types_case{"Python's alias form imports what its type uses", "null", "python", "Root",
                   "from typing import Any, Optional\n\nRoot = Optional[Any]\n"},
        types_case{"Python's alias form of an array", "[1,2,3]", "python", "Root",
                   "from typing import List\n\nRoot = List[int]\n"},
        types_case{"zero is a whole number", "0", "go", "Root", "package main\n\ntype Root int\n"},
        types_case{"false", "false", "php", "Root", "<?php\n\nclass Root\n{\n    public bool $value;\n}\n"},
        types_case{"the empty string; C# writes no header for an alias", R"("")", "csharp", "Root",
                   "public class Root\n{\n    public string Value { get; set; }\n}\n"},
        types_case{"2.0 is whole and 2.5 is not", R"({"a":2.0,"b":2.5})", "rust", "Root",
                   "use serde::{Serialize, Deserialize};\n\n#[derive(Serialize, Deserialize)]\npub struct Root {\n"
                   "    pub a: i64,\n    pub b: f64,\n}\n"},
        types_case{"a list of records member is declared before the root", R"({"items":[{"id":1}]})", "java", "Root",
                   "public class Items {\n    private Integer id;\n}\n\n"
                   "public class Root {\n    private List<Items> items;\n}\n"},
        types_case{"Rust member names in snake case", R"({"first_name":"a","userId":1,"URL":"u","Name":"n"})", "rust",
                   "Root",
                   "use serde::{Serialize, Deserialize};\n\n#[derive(Serialize, Deserialize)]\npub struct Root {\n"
                   "    pub first_name: String,\n    #[serde(rename = \"userId\")]\n    pub user_id: i64,\n"
                   "    #[serde(rename = \"URL\")]\n    pub _u_r_l: String,\n    #[serde(rename = \"Name\")]\n"
                   "    pub _name: String,\n}\n"},
        types_case{"Java member names start in lower case", R"({"FirstName":"a","éclair":true})", "java", "Root",
                   "public class Root {\n    private String firstName;\n    private Boolean éclair;\n}\n"},
        types_case{"Cap upper-cases the first character only, fully", R"({"ßa":1,"élan":"x"})", "csharp", "Root",
                   "using System.Collections.Generic;\n\npublic class Root\n{\n    public int SSa { get; set; }\n"
                   "    public string Élan { get; set; }\n}\n"},
        types_case{"a repeated name is declared once, with the first shape",
                   R"({"home":{"address":{"city":"x"}},"work":{"address":{"zip":1}}})", "kotlin", "Root",
                   "data class Address(\n    val city: String\n)\n\ndata class Home(\n    val address: Address\n)\n\n"
                   "data class Work(\n    val address: Address\n)\n\n"
                   "data class Root(\n    val home: Home,\n    val work: Work\n)\n"},
        types_case{"TypeScript names the two by their parents",
                   R"({"home":{"address":{"city":"x"}},"work":{"address":{"zip":1}}})", "typescript", "Root",
                   "export interface RootHomeAddress {\n  city: string;\n}\n\n"
                   "export interface RootHome {\n  address: RootHomeAddress;\n}\n\n"
                   "export interface RootWorkAddress {\n  zip: number;\n}\n\n"
                   "export interface RootWork {\n  address: RootWorkAddress;\n}\n\n"
                   "export interface Root {\n  home: RootHome;\n  work: RootWork;\n}"},
        types_case{"a tree gives one self-referring declaration", R"({"children":[{"children":[{"id":1}]}]})", "go",
                   "Root",
                   "package main\n\ntype Children struct {\n\tChildren []Children `json:\"children\"`\n}\n\n"
                   "type Root struct {\n\tChildren []Children `json:\"children\"`\n}\n"},
        types_case{"Swift nests declarations and gives a repeat an empty one",
                   R"({"children":[{"children":[{"id":1}]}],"n":1})", "swift", "Root",
                   "struct Root: Codable {\n    let children: [Children]\n    struct Children: Codable {\n"
                   "        let children: [Children]\n        struct Children: Codable {\n        }\n    }\n"
                   "    let n: Int\n}\n"},
        types_case{"a record under the root's own name refers to the root", R"({"root":{"a":1}})", "php", "Root",
                   "<?php\n\nclass Root\n{\n    public Root $root;\n}\n"},
        types_case{"an empty type name is used as typed", R"({"a":{"b":1}})", "typescript", "",
                   "export interface A {\n  b: number;\n}\n\nexport interface  {\n  a: A;\n}"},
        types_case{"the type name is not trimmed", "1", "kotlin", " my type", "typealias  my type = Int\n"},
        types_case{"TypeScript quotes keys that are not identifier names", R"({"a-b":1,"":2,"a\"b":3,"$ok":4,"é_1":5})",
                   "typescript", "Root",
                   "export interface Root {\n  \"a-b\": number;\n  \"\": number;\n  \"a\\\"b\": number;\n  $ok: number;\n"
                   "  é_1: number;\n}"},
        types_case{"empty records", R"({"e":{}})", "python", "Root",
                   "from dataclasses import dataclass\nfrom typing import Any\n\n@dataclass\nclass E:\n    pass\n\n"
                   "@dataclass\nclass Root:\n    e: E\n"},
        types_case{"Kotlin's record without members is a plain class", R"({"e":{}})", "kotlin", "Root",
                   "class E\n\ndata class Root(\n    val e: E\n)\n"},
        types_case{"C#'s alias form writes its using line when it uses List", "[1]", "csharp", "Root",
                   "using System.Collections.Generic;\n\npublic class Root\n{\n    public List<int> Value { get; set; }\n}\n"},
        types_case{"a C# member named like its class takes the key's lower-case form",
                   R"({"children":[{"children":[]}]})", "csharp", "Root",
                   "using System.Collections.Generic;\n\npublic class Children\n{\n"
                   "    public List<object> children { get; set; }\n}\n\n"
                   "public class Root\n{\n    public List<Children> Children { get; set; }\n}\n"},
        types_case{"that lower-case form escapes a C# keyword", R"({"class":{"class":1}})", "csharp", "Root",
                   "using System.Collections.Generic;\n\npublic class Class\n{\n    public int @class { get; set; }\n}\n\n"
                   "public class Root\n{\n    public Class Class { get; set; }\n}\n"},
        types_case{"record names made from keys that are not identifiers", R"({"first-name":{"a":1},"2fa":{}})",
                   "java", "Root",
                   "public class FirstName {\n    private Integer a;\n}\n\npublic class _2fa {\n}\n\n"
                   "public class Root {\n    private FirstName firstName;\n    private _2fa _2fa;\n}\n"},
        types_case{"TypeScript record names are identifiers too", R"({"with space":{"a":1}})", "typescript", "Root",
                   "export interface RootWithSpace {\n  a: number;\n}\n\n"
                   "export interface Root {\n  \"with space\": RootWithSpace;\n}"},
        types_case{"record names the language reserves or its types use take an underscore",
                   R"({"list":{"a":1},"none":{"b":2}})", "python", "Root",
                   "from dataclasses import dataclass\nfrom typing import Any\n\n@dataclass\nclass List_:\n    a: int\n\n"
                   "@dataclass\nclass None_:\n    b: int\n\n@dataclass\nclass Root:\n    list: List_\n    none: None_\n"},
        types_case{"a C# class System would hide the namespace of the using line", R"({"system":{}})", "csharp",
                   "Root",
                   "using System.Collections.Generic;\n\npublic class System_\n{\n}\n\n"
                   "public class Root\n{\n    public System_ System { get; set; }\n}\n"},
        types_case{"PHP reserves class names whatever their case", R"({"array":{},"MIXED":{}})", "php", "Root",
                   "<?php\n\nclass Array_\n{\n}\n\nclass MIXED_\n{\n}\n\n"
                   "class Root\n{\n    public Array_ $array;\n    public MIXED_ $MIXED;\n}\n"},
        types_case{"Go members are exported and unique; the tag keeps each key",
                   R"({"id":1,"Id":2,"_id":"x","a\"b":3,"a`b":4})", "go", "Root",
                   "package main\n\ntype Root struct {\n\tId int `json:\"id\"`\n\tId2 int `json:\"Id\"`\n"
                   "\tX_id string `json:\"_id\"`\n\tAB int `json:\"a\\\"b\"`\n\tAB2 int \"json:\\\"a`b\\\"\"\n}\n"},
        types_case{"Kotlin members differ in more than the first letter's case: the JVM getters would clash",
                   R"({"id":1,"Id":2})", "kotlin", "Root", "data class Root(\n    val id: Int,\n    val Id2: Int\n)\n"},
        types_case{"Rust keeps each key a field does not spell", R"({"self":1,"type":2,"user_id":3,"userId":4,"a\"\n":5})",
                   "rust", "Root",
                   "use serde::{Serialize, Deserialize};\n\n#[derive(Serialize, Deserialize)]\npub struct Root {\n"
                   "    #[serde(rename = \"self\")]\n    pub self_: i64,\n    pub r#type: i64,\n    pub user_id: i64,\n"
                   "    #[serde(rename = \"userId\")]\n    pub user_id2: i64,\n"
                   "    #[serde(rename = \"a\\\"\\u{0a}\")]\n    pub a: i64,\n}\n"},
        types_case{"Java keeps a $ that its identifiers allow", R"({"$ref":"x","@id":"y"})", "java", "Root",
                   "public class Root {\n    private String $ref;\n    private String id;\n}\n"},
        types_case{"Python names a class still being declared in quotes",
                   R"({"children":[{"children":[{"id":1}]}]})", "python", "Root",
                   "from dataclasses import dataclass\nfrom typing import List\n\n@dataclass\nclass Children:\n"
                   "    children: List[\"Children\"]\n\n@dataclass\nclass Root:\n    children: List[Children]\n"},
        types_case{"a Go struct holds an enclosing one through a pointer", R"({"node":{"node":{"v":1}}})", "go", "Root",
                   "package main\n\ntype Node struct {\n\tNode *Node `json:\"node\"`\n}\n\n"
                   "type Root struct {\n\tNode Node `json:\"node\"`\n}\n"},
        types_case{"and a Rust one in a Box", R"({"node":{"node":{"v":1}}})", "rust", "Root",
                   "use serde::{Serialize, Deserialize};\n\n#[derive(Serialize, Deserialize)]\npub struct Node {\n"
                   "    pub node: Box<Node>,\n}\n\n#[derive(Serialize, Deserialize)]\npub struct Root {\n"
                   "    pub node: Node,\n}\n"},
        types_case{"a record reached through the root's nested arrays is named Item", R"([[{"a":1}]])", "java",
                   "Root",
                   "public class Item {\n    private Integer a;\n}\n\n"
                   "public class Root {\n    private List<List<Item>> value;\n}\n"},
        types_case{"a record inside a member's nested arrays takes the member's name", R"({"grid":[[{"a":null}]]})",
                   "typescript", "Root",
                   "export interface RootGrid {\n  a?: null;\n}\n\nexport interface Root {\n  grid: RootGrid[][];\n}"}),
    [](const testing::TestParamInfo<types_case>& info) { return "case" + std::to_string(info.index); });

// Pairs a sample with its typing line alone; the dataclasses line above it is the same for each
// sample and is added in the comparison.
struct python_import_case {
  const char* sample;
  // The names stand in alphabetical order. When the output uses none of them, as for {"a":1}, the
  // line still imports Any.
  const char* import_line;
};

// The import has to cover the whole output and not just the root class. In {"a":{"b":[{"c":"x"}]}}
// the only List is in the nested class A, and in {"a":{"b":null},"c":[1]} Optional comes from the
// nested class and List from the root.
TEST(TypesPython, ImportLineNamesEveryTypingNameTheOutputUses) {
  // The last row guards against matching parts of names: its output has a class Listing, yet List
  // must not be imported.
  const python_import_case cases[] = {
      {R"({"a":1})", "from typing import Any"},
      {R"({"a":[]})", "from typing import Any, List"},
      {R"({"a":["x"]})", "from typing import List"},
      {R"({"a":null})", "from typing import Any, Optional"},
      {R"({"a":{"b":null},"c":[1]})", "from typing import Any, List, Optional"},
      {R"({"a":{"b":[{"c":"x"}]}})", "from typing import List"},
      {R"({"listing":{"anything":1}})", "from typing import Any"},
  };
  for (const auto& c : cases) {
    const std::string out = generate(c.sample, "python");
    // The header is what stands before the first blank line, here two import lines, so cutting
    // there leaves the classes out. Without a blank line, find gives npos and substr returns the
    // whole text.
    EXPECT_EQ(out.substr(0, out.find("\n\n")), std::string("from dataclasses import dataclass\n") + c.import_line)
        << c.sample;
  }
  // A null member is wrapped twice: null by itself maps to Optional[Any], as the alias row in the
  // table shows, and the member adds another Optional around that. The leading spaces and the line
  // break pin the whole member line.
  EXPECT_NE(generate(R"({"a":null})", "python").find("    a: Optional[Optional[Any]]\n"), std::string::npos);
}

TEST(TypesPhp, NullAndListMemberLines) {
  // PHP's array carries no element type, so a list of records and a list of strings give the same
  // kind of member line, and Items is declared although no member names it. The null member is
  // plain mixed, because mixed already includes null and PHP rejects ?mixed.
  EXPECT_EQ(generate(R"({"n":null,"items":[{"id":1}],"tags":["a"]})", "php"),
            "<?php\n\nclass Items\n{\n    public int $id;\n}\n\n"
            "class Root\n{\n    public mixed $n;\n    public array $items;\n    public array $tags;\n}\n");
}

// `records` records nested in one another, each under a new key so each is a new declaration.
std::string nested_records(std::size_t records) {
  // Two records give {"k0":{"k1":1}}. With a repeated key the languages other than TypeScript
  // would stop early, because a record whose name is already declared is not gone into again.
  std::string text;
  for (std::size_t i = 0; i < records; ++i) text += "{\"k" + std::to_string(i) + "\":";
  // The innermost record holds a scalar, so the number of records equals the number of keys and of
  // closing braces.
  text += "1";
  text.append(records, '}');
  return text;
}

// The limit counts records with the root included: kMaxTypeNesting of them pass in the next test
// and one more fails here.
TEST(TypesLimits, RecordsNestedPastTheLimitFailWithItsMessage) {
  // The first count is the boundary itself. The second is as deep as the parser goes, so the
  // generator has to refuse it on its own with an error instead of recursing that far.
  for (const std::size_t records : {kMaxTypeNesting + 1, json::kMaxDepth}) {
    const auto doc = json::parse(nested_records(records));
    // Parsing has to succeed, or the failure would come from the parser's limit and not from the
    // generator's.
    ASSERT_TRUE(doc.ok());
    // Each language is tried, since the limit has to hold both for separate declarations and for
    // Swift's nested ones.
    for (const auto& info : type_languages()) {
      const auto out = generate_types(doc->root(), info.value, "Root");
      // ASSERT ends the test here, because error() on the next line needs a failed result.
      ASSERT_FALSE(out.ok()) << info.id;
      // Compared with the shared constant, so rewording the message there needs no change here.
      EXPECT_EQ(out.error().message, kTypesTooDeepMessage);
    }
  }
}

// Together with the test above this fixes the limit from both sides, so an off-by-one in either
// direction fails one of the two.
TEST(TypesLimits, RecordsNestedUpToTheLimitWork) {
  // One const document serves all the languages; each run reads it again from the root.
  const auto doc = json::parse(nested_records(kMaxTypeNesting));
  ASSERT_TRUE(doc.ok());
  for (const auto& info : type_languages()) {
    const auto out = generate_types(doc->root(), info.value, "Root");
    ASSERT_TRUE(out.ok()) << info.id << ": " << out.error().message;
  }
  const auto swift = generate_types(doc->root(), type_language::swift, "Root");
  // The 500th record holds k499, so this literal ties the test to a limit of 500: with a higher
  // one k499 would hold a record and not an Int. Swift indents by four more spaces for each
  // enclosing declaration. find also matches inside a longer run of spaces, so 4 * 499 = 1996 is
  // the least indentation accepted.
  EXPECT_NE(swift->find(std::string(4 * (kMaxTypeNesting - 1), ' ') + "let k499: Int\n"), std::string::npos);
}

// The nesting limit applies to records and not to arrays: json::kMaxDepth levels fail as records
// in the test above but come through as arrays.
TEST(TypesLimits, DeepArraysAreNotRecursion) {
  // With a depth of 3 the text would be [[[]]], so the innermost array is empty.
  std::string text(json::kMaxDepth, '[');
  text.append(json::kMaxDepth, ']');
  const auto doc = json::parse(text);
  ASSERT_TRUE(doc.ok());
  const auto out = generate_types(doc->root(), type_language::go, "Root");
  ASSERT_TRUE(out.ok());
  // The innermost array has no element to take a type from, so Go falls back to interface{} there.
  // Only the end is compared, because the type has one [] for each level: [[]] would give
  // [][]interface{}.
  EXPECT_TRUE(out->ends_with("[]interface{}\n"));
}

// The order of type_languages() is the order the user sees, and it matches the languages list that
// text_tool_choices() gives, so a new language has to take the same place in both.
TEST(TypesLanguages, IdsAndLabelsInMenuOrder) {
  std::string ids;
  std::string labels;
  for (const auto& info : type_languages()) {
    // Each entry is followed by its separator, the last one too, so the expected texts end with a
    // space and a bar.
    ids += std::string(info.id) + " ";
    labels += std::string(info.label) + "|";
  }
  EXPECT_EQ(ids, "typescript php python go java csharp rust kotlin swift ");
  EXPECT_EQ(labels, "TypeScript|PHP|Python|Go|Java|C#|Rust|Kotlin|Swift|");
  // Lookup goes by the exact id: the label TypeScript differs from typescript only in case and is
  // not found.
  EXPECT_FALSE(type_language_from_id("TypeScript").has_value());
}

}  // namespace
}  // namespace vellumtide::tools
