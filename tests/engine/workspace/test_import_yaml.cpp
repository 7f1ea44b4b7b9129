// YAML to JSON: the core schema, documents, unique keys, aliases and their bound, located
// errors, depth.

#include <gtest/gtest.h>

#include <string>

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/workspace/convert/export.h"
#include "engine/workspace/convert/import_yaml.h"

namespace vellumtide::workspace::convert {
namespace {

// Converts YAML to a JSON document and compares its compact text, or the error message, with the
// expected string. The cases cover scalars, keys, aliases and errors, and the last test feeds the
// YAML writer's output back in. Failures come back as text starting with "error: ", so one table
// or comparison can serve both outcomes.
std::string converted(std::string_view yaml) {
  auto doc = yaml_to_json(yaml);
  if (!doc) return "error: " + doc.error().message;
  return json::write(doc->root(), json::layout::compact);
}

TEST(ImportYaml, CoreSchemaScalars) {
  struct scalar_case {
    std::string_view yaml, want;
  };
  // Plain scalars are typed by their spelling, while quoted and block ones stay strings unless a
  // tag says otherwise. JSON has no infinity or NaN, so those become null, as does 1e400, which
  // overflows a double. A leading zero does not mean octal: 007 is 7, but 0o17 is 15.
  const scalar_case cases[] = {
      {"[~, null, Null, NULL, nul]", R"([null,null,null,null,"nul"])"},
      {"a:\nb: ''\n", R"({"a":null,"b":""})"},
      {"[true, True, TRUE, false, yes, no, on, tRue]", R"([true,true,true,false,"yes","no","on","tRue"])"},
      {"[0, -0, +12, 007, 0o17, 0x1F, 0xff, 0o8, 0b1, 1_000]", R"([0,0,12,7,15,31,255,"0o8","0b1","1_000"])"},
      {"[1.5, .5, -.5, +1., 1e3, 1E-2, -2.5e+2, 1.2.3, e3, .]", R"([1.5,0.5,-0.5,1,1000,0.01,-250,"1.2.3","e3","."])"},
      {"[.inf, -.Inf, +.INF, .nan, .NaN, -.nan, 1e400]", R"([null,null,null,null,null,"-.nan",null])"},
      {"[12345678901234567890, 1e-400]", R"([12345678901234567000,0])"},
      {"- \"1\"\n- '2'\n- \"true\"\n- 'null'\n- \"\"\n- |\n  text\n- >-\n  12\n", R"(["1","2","true","null","","text\n","12"])"},
      {"[!!str 1, !!str true, !!int \"42\", !!float '1', !!bool \"true\", !!null x, !custom 7, ! 8]",
       R"(["1","true",42,1,true,null,"7","8"])"},
      {"2001-12-14: date", R"({"2001-12-14":"date"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(converted(c.yaml), c.want) << c.yaml;
}

TEST(ImportYaml, DocumentsAndKeys) {
  struct doc_case {
    std::string_view yaml, want;
  };
  // Every key has to become a member name: 0x10 turns into "16", null into an empty name, and a
  // list or map into its compact JSON. Keys that differ in YAML can therefore meet under one name,
  // as 1 and "1" do, and then the later value stays.
  const doc_case cases[] = {
      {"", "null"},
      {"# only a comment\n", "null"},
      {"---\n", "null"},
      {"a: 1\n---\nb: 2\n", R"({"a":1})"},                                     // the first document only
      {"--- x\n--- y\n", R"("x")"},
      {"1: a\n0x10: b\ntrue: c\n~: d\n1.50: e\n.inf: f\n", R"({"1":"a","16":"b","true":"c","":"d","1.5":"e","Infinity":"f"})"},
      {"? [a, b]\n: seq\n? {k: v}\n: map\n", R"({"[\"a\",\"b\"]":"seq","{\"k\":\"v\"}":"map"})"},
      {"b: 1\n2: x\na: 2\n1: y\n", R"({"1":"y","2":"x","b":1,"a":2})"},      // the model's member order
      {"1: a\n\"1\": b\n", R"({"1":"b"})"},                                     // 1 and "1" are different keys
      {"<<: {a: 1}\nb: 2\n", R"({"<<":{"a":1},"b":2})"},                       // no merge keys in YAML 1.2
      {"%YAML 1.2\n---\na: 1\n", R"({"a":1})"},
  };
  for (const auto& c : cases) EXPECT_EQ(converted(c.yaml), c.want) << c.yaml;
}

TEST(ImportYaml, Aliases) {
  struct alias_case {
    std::string_view yaml, want;
  };
  // An alias used as a key does not count as a duplicate of the key it points to; both end up as
  // one member with the later value. The space in "*k :" keeps the colon out of the alias name.
  const alias_case cases[] = {
      {"a: &x {k: [1, 2]}\nb: *x\nc: *x\n", R"({"a":{"k":[1,2]},"b":{"k":[1,2]},"c":{"k":[1,2]}})"},
      {"- &s text\n- *s\n", R"(["text","text"])"},
      {"- &a 1\n- &a 2\n- *a\n", "[1,2,2]"},                                  // the latest anchor of a name
      {"&k key: v\n*k : w\n", R"({"key":"w"})"},                              // an alias as a key
      {"- &e []\n- *e\n", "[[],[]]"},
      {"? &k [a, {b: c}]\n: 1\nv: *k\n", R"({"[\"a\",{\"b\":\"c\"}]":1,"v":["a",{"b":"c"}]})"},  // anchored inside a key
  };
  for (const auto& c : cases) EXPECT_EQ(converted(c.yaml), c.want) << c.yaml;

  EXPECT_EQ(converted("- *nothing\n"),
            "error: Unresolved alias (the anchor must be set before the alias): nothing at line 1, column 3:\n\n"
            "- *nothing\n  ^\n");
  // The 43 characters are exactly "error: " and the sentence, leaving out whatever follows.
  EXPECT_EQ(converted("&r [1, *r]\n").substr(0, 43), "error: Alias *r is inside the node it names");
}

// Builds a flow list that repeats the alias n times; uses("*a", 3) gives "[*a, *a, *a]".
std::string uses(std::string_view alias, int n) {
  std::string list = "[";
  for (int i = 0; i < n; ++i) list += std::string(i ? ", " : "") + std::string(alias);
  return list + "]";
}

TEST(ImportYaml, AliasUsesAreBoundedByWeight) {
  // A scalar anchor weighs 1: 100 uses pass, 101 fail.
  EXPECT_NE(converted("a: &a x\nb: " + uses("*a", 100)).substr(0, 5), "error");
  // This message is compared whole, so it carries no line, column or excerpt.
  EXPECT_EQ(converted("a: &a x\nb: " + uses("*a", 101)), "error: " + std::string(kAliasBoundMessage));
  // An anchor holding 10 uses of *a weighs 10: it may be used 10 times, not 11.
  const std::string nested = "a: &a x\nb: &b " + uses("*a", 10) + "\nc: ";
  // Uses are multiplied by weight: 10 * 10 = 100 is still allowed, 11 * 10 = 110 is not.
  EXPECT_NE(converted(nested + uses("*b", 10)).substr(0, 5), "error");
  EXPECT_EQ(converted(nested + uses("*b", 11)), "error: " + std::string(kAliasBoundMessage));

  // Nine lists, each but the first using the one before nine times, would expand to 9^9 strings,
  // about 387 million. Even if the first list weighs only 1, b weighs 9 and c 81, so a second use
  // of *c already makes 162.
  std::string laughs = "a: &a [lol, lol, lol, lol, lol, lol, lol, lol, lol]\n";
  for (char c = 'b'; c <= 'i'; ++c) {
    // The closing 0 is needed because the array is passed as a string_view, which measures it up
    // to that byte.
    const char previous[] = {'*', char(c - 1), 0};
    laughs += c;
    laughs += ": &";
    laughs += c;
    laughs += ' ';
    laughs += uses(previous, 9);
    laughs += '\n';
  }
  EXPECT_EQ(converted(laughs), "error: " + std::string(kAliasBoundMessage));
}

TEST(ImportYaml, LocatedErrors) {
  // After the message come an empty line, the source line at fault and a caret below the reported
  // column.
  EXPECT_EQ(converted("a: 1\nb: 2\na: 3\n"), "error: Map keys must be unique at line 3, column 1:\n\na: 3\n^\n");
  EXPECT_EQ(converted("x:\n  é: 1\n  é: 2\n"), "error: Map keys must be unique at line 3, column 3:\n\n  é: 2\n  ^\n");
  EXPECT_EQ(converted("{a: 1, a: 2}"), "error: Map keys must be unique at line 1, column 8:\n\n{a: 1, a: 2}\n       ^\n");
  EXPECT_EQ(converted("a: b: c\n"),
            "error: mapping values are not allowed in this context at line 1, column 5:\n\na: b: c\n    ^\n");
  // An error in a later document fails the whole import.
  EXPECT_EQ(converted("a: 1\n---\n[unclosed\n").substr(0, 7), "error: ");
  // Lines are counted from the start of the text, not from the start of the document that holds
  // the error.
  EXPECT_EQ(converted("a: 1\n---\nk: 1\nk: 2\n"), "error: Map keys must be unique at line 4, column 1:\n\nk: 2\n^\n");

  // A long line is cut to 80 characters around the error, the marker following the cut.
  const std::string long_line = "k: " + std::string(100, 'v') + "\nk: 2\n";
  // The long line is not the one at fault, so the excerpt shows the short second line uncut.
  EXPECT_EQ(converted(long_line), "error: Map keys must be unique at line 2, column 1:\n\nk: 2\n^\n");
  const std::string key = std::string(150, 'x');
  // The brace, 150 key characters and ": 1, " take 156 columns, which puts the repeated key at
  // column 157.
  const std::string far = "{" + key + ": 1, " + key + ": 2}";
  const std::string message = converted(far);
  EXPECT_EQ(message.substr(0, message.find('\n')), "error: Map keys must be unique at line 1, column 157:");
  // The 78 characters from offset 117 and two ellipses make 80. The key at offset 156 is 39
  // characters into the cut, and the leading ellipsis moves the caret to 40 spaces.
  const std::string shown = std::string("\n\n…").append(far, 117, 78).append("…\n");
  EXPECT_NE(message.find(shown), std::string::npos);
  EXPECT_TRUE(message.ends_with("…\n" + std::string(40, ' ') + "^\n"));
}

TEST(ImportYaml, DeepNestingIsRefusedNotCrashed) {
  const std::string block = [] {
    std::string s;
    for (int i = 0; i < 100000; ++i) s += "- ";
    return s + "x\n";
  }();
  // Block and flow nesting are written differently, so each has to reach the limit by itself.
  const std::string flow = std::string(100000, '[') + std::string(100000, ']');
  for (const std::string& deep : {block, flow}) {
    auto doc = yaml_to_json(deep);
    ASSERT_FALSE(doc);
    EXPECT_EQ(doc.error().kind, error_kind::limit);
    EXPECT_TRUE(doc.error().message.starts_with("Nesting deeper than 10000 levels at line 1, column "));
  }
  // An alias may not carry a deep value below the limit either.
  const std::string anchored = "a: &d " + std::string(9990, '[') + std::string(9990, ']') + "\nb: " +
                               std::string(20, '[') + "*d" + std::string(20, ']');
  // The anchored value is 9990 levels deep and its alias sits inside 20 more lists, so the copy
  // would reach 10010.
  EXPECT_EQ(yaml_to_json(anchored).error().kind, error_kind::limit);
  EXPECT_TRUE(yaml_to_json(std::string(9999, '[') + std::string(9999, ']')));
}

// The strings here are plain words because the writer does not quote them: a string "true" would
// be read back as a boolean.
TEST(ImportYaml, ExportedYamlReadsBackForPlainDocuments) {
  const std::string_view docs[] = {
      R"({"name":"Vellumtide","version":1.5,"ok":true,"none":null,"tags":["a","b"],"nested":{"deep":{"x":[1,[2,3],{"y":"z"}]}}})",
      R"([{"a":1,"b":[{"c":"d"}]},[],{},[[1,2],[3]],"s",-0.25,{"e":{},"f":[]}])",
      R"({"list":[{"k":"v","w":[1,{"q":null}]},{"k":"u"}],"e":[]})",
  };
  for (const std::string_view doc : docs) {
    auto yaml = export_text(export_format::yaml, doc);
    ASSERT_TRUE(yaml);
    // The texts must match exactly, so the documents above have to be written in compact form.
    EXPECT_EQ(converted(*yaml), doc) << *yaml;
  }
}

}  // namespace
}  // namespace vellumtide::workspace::convert
