// JSONPath queries as triples: query, document, the matches as a compact list (or the exact
// error). Results agree with the jsonpath-plus implementation of the same dialect except
// where noted in the second table.

#include <gtest/gtest.h>

#include "jsonpath_cases.h"

using namespace jsonpath_cases;

namespace {

// Three tables of query, document and expected text are run through one checking function, which
// evaluates each row and compares the rendered result. The first table goes through the kinds of
// path segment, the second holds the rules special to this dialect, and the third the inputs of
// the query panel. Expected lists are exact, so the order of matches and repeated matches count as
// part of the result. Two further tests look at the evaluator's caches, which hold parsed queries
// and filter expressions separately and live as long as the evaluator.
constexpr triple kSegments[] = {
    // Members, brackets and text
    {"$", kStore, R"([{"store":{"book":[{"category":"reference","author":"Nigel Rees","title":"Sayings of the Century","price":8.95},{"category":"fiction","author":"Evelyn Waugh","title":"Sword of Honour","price":12.99},{"category":"fiction","author":"Herman Melville","title":"Moby Dick","isbn":"0-553-21311-3","price":8.99}],"bicycle":{"color":"red","price":19.95}}}])"},
    {"$.store.bicycle.color", kStore, R"(["red"])"},
    {R"($['store']["bicycle"]['color'])", kStore, R"(["red"])"},
    {"store.bicycle.color", kStore, R"(["red"])"},
    {"$.store.book[0].title", kStore, R"(["Sayings of the Century"])"},
    {"$.store.book['1'].title", kStore, R"(["Sword of Honour"])"},
    {"$.nothing", kStore, "[]"},
    {"$.store.book.length", kStore, "[3]"},
    {"$.store.book[0].title.length", kStore, "[22]"},
    {"$.store.book[0].title[0]", kStore, R"(["S"])"},
    {"$.s[5]", kMixed, R"(["\ud83d"])"},
    {"$.s.length", kMixed, "[7]"},
    {"$.e.length", kMixed, "[]"},
    {"$.z.toFixed", kMixed, "[]"},
    {"$.a[1][1]", kMixed, R"(["w"])"},
    {"$['a.b']", kKeys, "[1]"},
    {"$.a.b", kKeys, "[4]"},
    {"$['a~b']", kKeys, "[2]"},
    {"$['']", kKeys, "[3]"},
    {"$.`q", kKeys, "[7]"},
    {"$..`q", kKeys, "[7]"},
    // Wildcards and recursive descent
    {"$.store.*", kStore, R"([[{"category":"reference","author":"Nigel Rees","title":"Sayings of the Century","price":8.95},{"category":"fiction","author":"Evelyn Waugh","title":"Sword of Honour","price":12.99},{"category":"fiction","author":"Herman Melville","title":"Moby Dick","isbn":"0-553-21311-3","price":8.99}],{"color":"red","price":19.95}])"},
    {"$.store.book[*].author", kStore, R"(["Nigel Rees","Evelyn Waugh","Herman Melville"])"},
    {"$..author", kStore, R"(["Nigel Rees","Evelyn Waugh","Herman Melville"])"},
    {"$.store..price", kStore, "[8.95,12.99,8.99,19.95]"},
    {"$..name", kNested, R"(["A","B","C"])"},
    {"$..*", kNested, R"(["A",{"name":"B","list":[1,[2,3],{"name":"C"}]},null,"B",[1,[2,3],{"name":"C"}],1,[2,3],{"name":"C"},2,3,"C"])"},
    {"$..*", kMixed, R"([[1,"two",3.5,null,true,{"k":1},[0]],"héllo😀","",0,1,"two",3.5,null,true,{"k":1},[0],1,0])"},
    {"$..list[1][*]", kNested, "[2,3]"},
    {"$..[0]", kNested, "[1,2]"},
    {"$.*.*", kNested, R"(["B",[1,[2,3],{"name":"C"}]])"},
    // Slices
    {"$[0:2].name", kPeople, R"(["Ada","Bob"])"},
    {"$[1:].name", kPeople, R"(["Bob","Jo"])"},
    {"$[-1:].name", kPeople, R"(["Jo"])"},
    {"$[-2].name", kPeople, "[]"},
    {"$[::2].name", kPeople, R"(["Ada","Jo"])"},
    {"$[:-1].name", kPeople, R"(["Ada","Bob"])"},
    {"$[0:0].name", kPeople, R"(["Ada","Bob","Jo"])"},
    {"$[2:1].name", kPeople, "[]"},
    {"$[-10:1].name", kPeople, R"(["Ada"])"},
    {"$[1:100].name", kPeople, R"(["Bob","Jo"])"},
    {"$[0:3:0].name", kPeople, R"(["Ada","Bob","Jo"])"},
    {"$.store[0:1]", kStore, "[]"},
    // Unions
    {"$[0,2].name", kPeople, R"(["Ada","Jo"])"},
    {"$[2,0,2].name", kPeople, R"(["Jo","Ada","Jo"])"},
    {"$.store['bicycle','book'].color", kStore, "[]"},
    {"$['x,y']", kKeys, "[]"},
    {"$[q,`q]", kKeys, "[7,7]"},
    // Property names and parents
    {"$[*]~", kPeople, "[0,1,2]"},
    {"$[1]~", kPeople, R"(["1"])"},
    {"$.*.name~", kPeople, R"(["name","name","name"])"},
    {"$[0:2]~", kPeople, "[0,1]"},
    {"$[?(@.age)]~", kPeople, "[0,1,2]"},
    {"$.store.*~", kStore, R"(["book","bicycle"])"},
    {"$..book[?(@.price>10)]^", kStore, R"([[{"category":"reference","author":"Nigel Rees","title":"Sayings of the Century","price":8.95},{"category":"fiction","author":"Evelyn Waugh","title":"Sword of Honour","price":12.99},{"category":"fiction","author":"Herman Melville","title":"Moby Dick","isbn":"0-553-21311-3","price":8.99}]])"},
    {"$.store.book[0].title^^", kStore, R"([[{"category":"reference","author":"Nigel Rees","title":"Sayings of the Century","price":8.95},{"category":"fiction","author":"Evelyn Waugh","title":"Sword of Honour","price":12.99},{"category":"fiction","author":"Herman Melville","title":"Moby Dick","isbn":"0-553-21311-3","price":8.99}]])"},
    {"$..list[2].name^^^", kNested, R"([{"name":"B","list":[1,[2,3],{"name":"C"}]}])"},
    {"$^", kPeople, "[]"},
    {"$[0].name^.age", kPeople, "[36]"},
    // Type selectors
    {"$.a[*].@string()", kMixed, R"(["two"])"},
    {"$.a[*].@number()", kMixed, "[1,3.5]"},
    {"$.a[*].@integer()", kMixed, "[1]"},
    {"$.a[*].@boolean()", kMixed, "[true]"},
    {"$.a[*].@null()", kMixed, "[null]"},
    {"$.a[*].@scalar()", kMixed, R"([1,"two",3.5,null,true])"},
    {"$.a[*].@object()", kMixed, R"([{"k":1},[0]])"},
    {"$.a[*].@array()", kMixed, "[[0]]"},
    {"$.a[*].@undefined()", kMixed, "[]"},
    {"$.a[*].@nonFinite()", kMixed, "[]"},
    {"$.a[*].@function()", kMixed, "[]"},
    {"$..@other()", kMixed, "error: You must supply an otherTypeCallback callback option with the @other() operator."},
    // Filters and scripts
    {"$[?(@.age > 25)].name", kPeople, R"(["Ada"])"},
    {"$[?(@.age == 25)].name", kPeople, R"(["Bob"])"},
    {"$[?(@.age === 25)].name", kPeople, "[]"},
    {"$[?(@.active==true)].name", kPeople, R"(["Ada"])"},
    {"$[?(@.active)].name", kPeople, R"(["Ada"])"},
    {"$[?(!@.active)].name", kPeople, R"(["Bob","Jo"])"},
    {"$[?(@.child)].name", kPeople, R"(["Jo"])"},
    {"$[?(@.child.name)].name", kPeople, "error: jsonPath: Cannot read properties of undefined (reading 'name'): @.child.name"},
    {"$[?(@.child && @.child.name == 'Kid')].name", kPeople, R"(["Jo"])"},
    {"$[?(@property == 1)].name", kPeople, R"(["Bob"])"},
    {"$[?(@property === '1')].name", kPeople, "[]"},
    {R"($[?(@path == "$[2]")].name)", kPeople, R"(["Jo"])"},
    {"$[?(@root[0].age > @.age)].name", kPeople, R"(["Bob","Jo"])"},
    {"$.store.book[?(@parentProperty == 'store')].title", kStore, "[]"},
    {"$.store.book[?(@parent.bicycle.color == 'red')].price", kStore, "[8.95,12.99,8.99]"},
    {"$..[?(@.price < 10)].title", kStore, R"(["Sayings of the Century","Moby Dick"])"},
    {"$..book[?(@.isbn)].title", kStore, R"(["Moby Dick"])"},
    {"$..book[?(@.title.includes('o') && @.price < 10)].title", kStore, R"(["Sayings of the Century","Moby Dick"])"},
    {"$..book[?(@.author.startsWith('E'))].title", kStore, R"(["Sword of Honour"])"},
    {"$.store[?(@.color)]", kStore, R"([{"color":"red","price":19.95}])"},
    {"$.store.book[0][?(@ > 10)]", kStore, "[]"},
    {"$.store.book[(@.length-1)].title", kStore, R"(["Moby Dick"])"},
    {"$.store.book[('1')].title", kStore, R"(["Sword of Honour"])"},
    {"$.store[('b' + 'icycle')].color", kStore, R"(["red"])"},
    {"$.store.book[0][('*')]", kStore, R"(["reference","Nigel Rees","Sayings of the Century",8.95])"},
    {"$.store.book[(@.length-1)]~", kStore, "[2]"},
    {"$[?(@.list[?(@.name)])].name", kNested, "error: Cannot read properties of null (reading 'list')"},
    {"$.child[?(@[?(@ > 2)])]", kNested, "[]"},
    {"$[?(@.nope[?(@)])]", kPeople, "[]"},
    {"$..[?(@.name[?(@ == 'x')])]", kPeople, "[]"},
    {"$[?(@.child[?(@ == 'Kid')])].name", kPeople, R"(["Jo"])"},
};

// Where the rules of this program's dialect settle what jsonpath-plus leaves to accident.
constexpr triple kDialect[] = {
    // `^` steps to the real parent, also after `..`, and the root has none.
    {"$..book[?(@.price>10)]^^^", kStore, R"([)" R"({"store":{"book":[{"category":"reference","author":"Nigel Rees","title":"Sayings of the Century","price":8.95},{"category":"fiction","author":"Evelyn Waugh","title":"Sword of Honour","price":12.99},{"category":"fiction","author":"Herman Melville","title":"Moby Dick","isbn":"0-553-21311-3","price":8.99}],"bicycle":{"color":"red","price":19.95}}}])"},
    {"$..^", R"({"a":{"b":{}}})", R"([{"a":{"b":{}}},{"b":{}}])"},
    {"$^", kPeople, "[]"},
    // `*`, `..` and commas keep their meaning after a member, whatever the keys are called.
    {"$.a.*", R"({"a":{"*":1,"b":2}})", "[1,2]"},
    {"$.a.b,c", R"({"a":{"b,c":1,"b":2,"c":3}})", "[2,3]"},
    // A name starting with @ that is no type selector is a member name.
    {"$..@type", R"({"@type":"Person","knows":{"@type":"Org"}})", R"(["Person","Org"])"},
    // `~` at the root, and a script naming no member, match nothing instead of failing.
    {"$~", kPeople, "[null]"},
    {"$[(@.length + 5)]", kPeople, "[]"},
    // Names holding "#" and digits are names, also beside filters.
    {"$['a#0']", R"({"a#0":1})", "[1]"},
    {"$[?(@.a)].b#0", R"([{"a":1,"b#0":2}])", "[2]"},
    // =~ and void belong to the expression language.
    {"$[?(@.name=~/jo/i)].name", kPeople, R"(["Jo"])"},
    {"$[?(@.age=~'^2')].name", kPeople, R"(["Bob","Jo"])"},
    {"$[?(void @.name === undefined)].id", kPeople, R"([1,2,"3"])"},
    // Compound assignments combine with the earlier value.
    {"$[?(n = 1, n += @property, n === 3)].name", kPeople, R"(["Jo"])"},
    {"$[?(m += 1)]", kPeople, "error: jsonPath: m is not defined: m += 1"},
    // Scripts name the whole expression between the parentheses in errors.
    {"$[(@.nope.x)]", kPeople, "error: jsonPath: Cannot read properties of undefined (reading 'x'): @.nope.x"},
};

// The builder's queries and the edge cases of the query panel.
constexpr triple kPanel[] = {
    {"$", "[1,2]", "[[1,2]]"},
    {"$.nothing", "{}", "[]"},
    {"$", "null", ""},
    {"$", "false", ""},
    {"$", "0", ""},
    {"$", "-0", ""},
    {"$", R"("")", ""},
    {"$", R"("0")", R"(["0"])"},
    {"$", "true", "[true]"},
    {"$", "[]", "[[]]"},
    {"$..name", R"({"name":"A","child":{"name":"B"}})", R"(["A","B"])"},
    {R"($[?(@.age=="36")].name)", kPeople, R"(["Ada"])"},
    {"$[?(@.age>30)].name", kPeople, R"(["Ada"])"},
    {"$[?(@.name=~/o/i)].name", kPeople, R"(["Bob","Jo"])"},
    {"$[?(@.name=~/./i)].name", kPeople, R"(["Ada","Bob","Jo"])"},
    {"$..id", kPeople, R"([1,2,"3"])"},
    {"$[?(@.child.name == 'Kid')]", kPeople,
     "error: jsonPath: Cannot read properties of undefined (reading 'name'): @.child.name == 'Kid'"},
};

// Takes a span so that tables of different lengths can share the loop. An expected text has three
// forms: a list, a message starting with "error: ", or an empty string when the evaluator gives no
// list. The empty string is not the same as "[]", which means a list without matches.
void check(std::span<const triple> table) {
  // One evaluator serves the whole table, so later rows run with caches filled by earlier ones.
  // The panel table asks "$" of nine documents in a row, which would fail if anything belonging to
  // a document were kept with the cached query.
  vellumtide::jsonpath::evaluator evaluator;
  for (const triple& t : table) {
    // A failed row doesn't stop the loop, so one run reports all the rows that differ. Query and
    // document are printed because the rows have no names.
    EXPECT_EQ(run(evaluator, t.query, t.document), t.expected) << t.query << " on " << t.document;
  }
}

}  // namespace

// Some rows look wrong but are meant. Strings are indexed in UTF-16 units: in "héllo😀" the emoji
// fills 5 and 6, so [5] gives half a pair and the length is 7. A slice end of 0 counts as absent,
// so [0:0] returns all three records, and a step of 0 acts as 1. Negative numbers work in slices
// but not as a plain index. In filters == converts, so Bob's "25" equals 25, while === does not.
// Names from ~ are numbers after a wildcard, slice or filter, but text after a literal index.
TEST(JsonPath, EverySegmentKind) { check(kSegments); }
// In the assignment row the filter runs once per record with @property 0, 1 and 2, so n becomes 1,
// 2 and 3, and only the third record, Jo, passes. The row with m fails because m has no earlier
// value to add to. With ^^^ the one book above 10 steps to the book array, then to the store
// object, then to the document. The script @.length + 5 gives 8 for three records, which names no
// member, so the list is empty.
TEST(JsonPath, DialectRules) { check(kDialect); }
// The root query gives no list when the document itself is null, false, zero or an empty string,
// but it does for "0", true and an empty array. So the test is on the value being falsy in the
// script sense, not on it being empty. The last row shows that an error in a filter ends the whole
// query: Ada has no child, so reading its name fails, although Jo further on would have matched.
TEST(JsonPath, PanelCases) { check(kPanel); }

// Uses an evaluator of its own so that the counts at the end come from these queries alone.
TEST(JsonPath, RepeatedQueriesComeFromTheCaches) {
  vellumtide::jsonpath::evaluator evaluator;
  // Six evaluations of two queries. Checking the results in each round shows that a cached query
  // still gives the same answer as the first time.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(run(evaluator, "$[?(@.age > 25)].name", kPeople), R"(["Ada"])");
    EXPECT_EQ(run(evaluator, "$[?(@.age > 25)].id", kPeople), "[1]");
  }
  // Two entries, not six: repeating a query adds nothing.
  EXPECT_EQ(evaluator.cached_queries(), 2u);
  // The queries differ only after the filter, and both use @.age > 25, so they share one entry.
  // This fails if expressions are cached per query instead of by their own text.
  EXPECT_EQ(evaluator.cached_expressions(), 1u);
}

// Overfills both caches and checks that they stop exactly at their capacity and that an entry
// pushed out does no harm to later results.
TEST(JsonPath, CachesStayBounded) {
  vellumtide::jsonpath::evaluator evaluator;
  // Derived from the constant, so the test still overfills the caches by 100 if the capacity is
  // changed.
  const std::size_t total = vellumtide::jsonpath::kCacheCapacity + 100;
  // Each number gives a new query and a new filter expression, so both caches grow by one entry
  // per round until they are full. The results are dropped because only the caches matter here.
  for (std::size_t i = 0; i < total; ++i) run(evaluator, "$[?(@.id == " + std::to_string(i) + ")]", kPeople);
  // Equality, not just an upper bound: a cache that emptied itself when full would hold fewer
  // entries and fail here.
  EXPECT_EQ(evaluator.cached_queries(), vellumtide::jsonpath::kCacheCapacity);
  EXPECT_EQ(evaluator.cached_expressions(), vellumtide::jsonpath::kCacheCapacity);
  // The most recent entries survive, the oldest were dropped and come back on demand.
  EXPECT_EQ(run(evaluator, "$[?(@.id == 2)].name", kPeople), R"(["Bob"])");
}
