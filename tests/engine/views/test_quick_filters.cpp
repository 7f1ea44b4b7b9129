// The query panel's aids: jq quick filters generated from the document, the JSONPath quick
// filters, the builder's field list and queries, and both syntax references.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/views/jsonpath/evaluator.h"
#include "engine/views/query/jq_aids.h"
#include "engine/views/query/jsonpath_aids.h"
#include "jsonpath_cases.h"

using namespace vellumtide::query;

namespace {

// Checks the suggestions offered beside a query: jq and JSONPath quick filters, the query builder
// and the syntax references. The jq filters are flattened to "label | value | tip" lines, so one
// list comparison covers wording, order and number together. Which filters appear depends on the
// shape of the document, and each shape has its own test. Queries from the builder are compared as
// text, and two of them are also run against a sample document to show that they select the
// intended items.
std::vector<std::string> rows(const std::vector<quick_filter>& filters) {
  std::vector<std::string> out;
  for (const auto& f : filters) out.push_back(f.label + " | " + f.value + " | " + f.tip);
  return out;
}

using lines = std::vector<std::string>;

// The list offered when there is no document to look at, in the order shown. Its tips are general,
// unlike "List all 6 keys" for a parsed object.
const lines kFixed = {
    "Identity | . | Return entire input unchanged",
    "Keys | keys | List all keys of an object",
    "Length | length | Count items or keys",
    "First | .[0] | Get first array element",
    "Flatten | flatten | Flatten nested arrays",
    "To entries | to_entries | Convert object to [{key,value}]",
};

}  // namespace

TEST(JqQuickFilters, BlankOrInvalidTextGivesTheFixedList) {
  EXPECT_EQ(rows(jq_quick_filters("")), kFixed);
  EXPECT_EQ(rows(jq_quick_filters(" \n\t ")), kFixed);
  // Text that is cut off falls back to the same list as blank text instead of giving an error.
  EXPECT_EQ(rows(jq_quick_filters("{\"a\":")), kFixed);
}

TEST(JqQuickFilters, ArrayOfObjects) {
  const std::string doc = R"([
    {"id": 1, "title": "A", "city": "Oslo", "tier": "gold", "score": 3.5, "ok": true, "tags": ["x"], "more": "m", "n": null},
    {"id": 2, "title": "B", "city": "Rome", "tier": "gold", "score": 1},
    {"id": 3, "title": "C", "city": "Lima", "tier": "free", "score": 2},
    {"id": 4, "title": "D", "city": "Bonn", "tier": "free", "score": 2}
  ])";
  // At most three "All" rows appear, so the string key "more" gets none. Sort, Min and Max use id,
  // the first number key, not score. Pick fields takes the first three keys in document order
  // whatever their type: id, title and city.
  EXPECT_EQ(rows(jq_quick_filters(doc)), (lines{
      "Identity | . | Return entire input unchanged",
      "Length | length | Count items or keys",
      "First | .[0] | Get first array element",
      "Last | .[-1] | Get last array element",
      "Reverse | reverse | Reverse the array order",
      "All title | [.[] | .title] | Extract \"title\" from every item",
      "All city | [.[] | .city] | Extract \"city\" from every item",
      "All tier | [.[] | .tier] | Extract \"tier\" from every item",
      "Sort by id | sort_by(.id) | Sort items by \"id\"",
      // title and city take a different value in every item; tier is the first with few.
      "Group by tier | group_by(.tier) | Group items by \"tier\"",
      "Unique tier | [.[] | .tier] | unique | Unique values of \"tier\"",
      "Where ok | [.[] | select(.ok == true)] | Filter where \"ok\" is true",
      "Min by id | min_by(.id) | Item with smallest \"id\"",
      "Max by id | max_by(.id) | Item with largest \"id\"",
      "Flatten tags | [.[] | .tags[]] | flatten | Flatten nested \"tags\" arrays",
      "Pick fields | [.[] | {id, title, city}] | Keep only id, title, city from each item",
  }));
}

TEST(JqQuickFilters, NameKeysQuotingAndFallbacks) {
  // No preferred name and no string key: the first key names the items; no number key, so
  // nothing sorts, groups or picks a minimum.
  EXPECT_EQ(rows(jq_quick_filters(R"([{"first name": [1], "b-c": {}}])")), (lines{
      "Identity | . | Return entire input unchanged",
      "Length | length | Count items or keys",
      "First | .[0] | Get first array element",
      "All first name | [.[] | .\"first name\"] | Extract \"first name\" from every item",
      "Flatten first name | [.[] | .\"first name\"[]] | flatten | Flatten nested \"first name\" arrays",
  }));
  // A string key sorts when there is no number key; every value distinct: group by the first.
  const auto filters = rows(jq_quick_filters(R"([{"x y": "a", "name": 1, "k": "p"}, {"x y": "b", "k": "q"}])"));
  // Two items give a Last row but no Reverse row, so the "All" rows start at index 4; with the
  // four items above they start at 5. The key name comes before "x y" although it stands later in
  // the document, because it is a preferred name.
  EXPECT_EQ(filters[4], "All name | [.[] | .name] | Extract \"name\" from every item");
  EXPECT_EQ(filters[5], "All x y | [.[] | .\"x y\"] | Extract \"x y\" from every item");
  EXPECT_EQ(filters[6], "All k | [.[] | .k] | Extract \"k\" from every item");
  // The preferred name is also the sort key when only strings are available, even though "x y" is
  // the first string key. Grouping, in contrast, falls back to "x y".
  EXPECT_EQ(filters[7], "Sort by name | sort_by(.name) | Sort items by \"name\"");
  EXPECT_EQ(filters[8], "Group by x y | group_by(.\"x y\") | Group items by \"x y\"");
  // Pick fields returns to document order, so "x y" leads again, quoted because of its space.
  EXPECT_EQ(filters.back(), "Pick fields | [.[] | {\"x y\", name, k}] | Keep only \"x y\", name, k from each item");
}

TEST(JqQuickFilters, ArraysOfScalarsAndOfArrays) {
  EXPECT_EQ(rows(jq_quick_filters("[3, 1, 2]")), (lines{
      "Identity | . | Return entire input unchanged",
      "Length | length | Count items or keys",
      "First | .[0] | Get first array element",
      "Last | .[-1] | Get last array element",
      "Reverse | reverse | Reverse the array order",
      "Sort | sort | Sort array values",
      "Unique | unique | Remove duplicates",
      "Sum | add | Sum all numbers",
      "Min | min | Get minimum value",
      "Max | max | Get maximum value",
  }));
  // A list that mixes a string with a number gets six rows instead of the ten for three numbers.
  EXPECT_EQ(rows(jq_quick_filters(R"(["b", 1])")).size(), 6u);
  EXPECT_EQ(rows(jq_quick_filters("[[1], [2]]")), (lines{
      "Identity | . | Return entire input unchanged",
      "Length | length | Count items or keys",
      "First | .[0] | Get first array element",
      "Last | .[-1] | Get last array element",
  }));
  EXPECT_EQ(rows(jq_quick_filters("[]")).size(), 3u);
}

TEST(JqQuickFilters, Objects) {
  const std::string doc = R"({"users": [], "meta": {"v": 1}, "count": 2, "a b": "x", "items": [{"sku": 1}],
                              "sixth": [{"q": 1}]})";
  // Only the first five keys get an access row, so "sixth" has none although it is counted in
  // "List all 6 keys". The extract and sort rows come from "items", because "users" is an empty
  // list and is passed over.
  EXPECT_EQ(rows(jq_quick_filters(doc)), (lines{
      "Identity | . | Return entire input unchanged",
      "Length | length | Count items or keys",
      "Keys | keys | List all 6 keys",
      "Values | values | List all values",
      "To entries | to_entries | Convert to [{key,value}]",
      "users (0) | .users | Access \"users\" array — 0 items",
      "meta | .meta | keys | List keys inside \"meta\"",
      "count | .count | Access \"count\"",
      "a b | .\"a b\" | Access \"a b\"",
      "items (1) | .items | Access \"items\" array — 1 items",
      "items → sku | .items | [.[] | .sku] | Extract \"sku\" from items in \"items\"",
      "Sort items | .items | sort_by(.sku) | Sort \"items\" items",
  }));
  // The first non-empty list decides, even when its items are not objects.
  EXPECT_EQ(rows(jq_quick_filters(R"({"a": [1], "b": [{"k": 1}]})")).size(), 7u);
  // Five general rows and one for "a". The empty key inside the item yields neither an extract row
  // nor a sort row.
  EXPECT_EQ(rows(jq_quick_filters(R"({"a": [{"": 1}]})")).size(), 6u);
}

TEST(JqQuickFilters, ScalarDocuments) {
  for (const char* doc : {"1", "\"s\"", "true", "null"}) EXPECT_EQ(jq_quick_filters(doc).size(), 2u) << doc;
}

TEST(JsonPathAids, QuickFiltersBuilderAndReference) {
  const auto quick = jsonpath_quick_filters();
  ASSERT_EQ(quick.size(), 6u);
  EXPECT_EQ(quick[4].value, "$[?(@.active==true)]");

  // Fields come from the first item alone, in document order, so "c" from the second item is
  // missing.
  EXPECT_EQ(builder_fields(R"([{"b": 1, "a": 2}, {"c": 3}])"), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(builder_fields(R"({"2": 0, "x": 1})"), (std::vector<std::string>{"2", "x"}));
  EXPECT_TRUE(builder_fields("[1]").empty());
  EXPECT_TRUE(builder_fields("[]").empty());
  EXPECT_TRUE(builder_fields("{").empty());
  std::string wide = "{";
  // 40 distinct keys are more than the builder lists, so the result is cut to kMaxBuilderFields.
  for (int i = 0; i < 40; ++i) wide += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
  EXPECT_EQ(builder_fields(wide + "}").size(), kMaxBuilderFields);

  // Without a field name there is no query to build, whatever the operator and value.
  EXPECT_EQ(build_query("", builder_operator::exists, "x"), std::nullopt);
  EXPECT_EQ(build_query("id", builder_operator::exists, ""), "$..id");
  // The value is written as a string even when it looks like a number. The comparison is the loose
  // ==, so "36" still equals the number 36; a strict === would not find it.
  EXPECT_EQ(build_query("age", builder_operator::equals, "36"), R"($[?(@.age=="36")])");
  // An empty value gets a default that keeps the query valid: 0 for greater_than and, for
  // contains, a pattern that matches any character.
  EXPECT_EQ(build_query("age", builder_operator::greater_than, ""), "$[?(@.age>0)]");
  EXPECT_EQ(build_query("name", builder_operator::contains, "jo"), "$[?(@.name=~/jo/i)]");
  EXPECT_EQ(build_query("name", builder_operator::contains, ""), "$[?(@.name=~/./i)]");
  EXPECT_EQ(builder_operator_named("greater_than"), builder_operator::greater_than);

  // What the builder produces runs: equals on a numeric field, contains in any case.
  vellumtide::jsonpath::evaluator evaluator;
  const std::string people = std::string(jsonpath_cases::kPeople);
  // Ada's age is the number 36, so this match depends on the loose comparison of the quoted value.
  EXPECT_EQ(jsonpath_cases::run(evaluator, *build_query("age", builder_operator::equals, "36"), people),
            R"([{"name":"Ada","age":36,"active":true,"id":1}])");
  // The lower-case "jo" finds "Jo" through the i flag, and ".id" shows that a built query can be
  // extended with a further step.
  EXPECT_EQ(jsonpath_cases::run(evaluator, *build_query("name", builder_operator::contains, "jo") + ".id", people),
            R"(["3"])");

  const auto& reference = jsonpath_syntax_reference();
  EXPECT_EQ(reference.title, "JSONPath Syntax Reference");
  ASSERT_EQ(reference.sections.size(), 1u);
  EXPECT_EQ(reference.sections[0].rows.size(), 7u);
  EXPECT_EQ(reference.sections[0].rows[6].code, "$[*].name");
}

TEST(JqAids, SyntaxReference) {
  const auto& reference = jq_syntax_reference();
  EXPECT_EQ(reference.title, "JQ Filter Syntax Reference");
  std::vector<std::string_view> titles;
  std::size_t rows_total = 0;
  // One pass collects the section titles in order and adds up their rows, so a section that is
  // added, renamed or moved fails the first check and a lost row fails the second.
  for (const auto& section : reference.sections) {
    titles.push_back(section.title);
    rows_total += section.rows.size();
  }
  EXPECT_EQ(titles, (std::vector<std::string_view>{"Basics", "Arrays", "Object Inspection", "Filtering & Selection",
                                                     "Transformation", "Pipes & Composition", "String Functions"}));
  EXPECT_EQ(rows_total, 36u);
  // Index 3 is "Filtering & Selection", so the position depends on the title order checked above.
  EXPECT_FALSE(reference.sections[3].warning.empty());
}
