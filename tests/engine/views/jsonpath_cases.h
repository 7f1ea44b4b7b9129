#pragma once
// Shared by the JSONPath tests: the documents the case tables name, and the one-line
// rendering of an evaluation that the tables expect (compact list, "error: {message}", or
// nothing when the evaluator returns no list).

#include <string>
#include <string_view>

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/views/jsonpath/evaluator.h"

namespace jsonpath_cases {

inline constexpr std::string_view kStore = R"({"store":{"book":[{"category":"reference","author":"Nigel Rees","title":"Sayings of the Century","price":8.95},{"category":"fiction","author":"Evelyn Waugh","title":"Sword of Honour","price":12.99},{"category":"fiction","author":"Herman Melville","title":"Moby Dick","isbn":"0-553-21311-3","price":8.99}],"bicycle":{"color":"red","price":19.95}}})";
inline constexpr std::string_view kPeople = R"([{"name":"Ada","age":36,"active":true,"id":1},{"name":"Bob","age":"25","active":false,"id":2},{"name":"Jo","age":20,"child":{"name":"Kid"},"id":"3"}])";
inline constexpr std::string_view kNested = R"({"name":"A","child":{"name":"B","list":[1,[2,3],{"name":"C"}]},"n":null})";
inline constexpr std::string_view kMixed = R"({"a":[1,"two",3.5,null,true,{"k":1},[0]],"s":"héllo😀","e":"","z":0})";
inline constexpr std::string_view kKeys = R"({"a.b":1,"a~b":2,"":3,"a":{"b":4},"x,y":5,"`q":6,"q":7})";

struct triple {
  std::string_view query;
  std::string_view document;
  std::string_view expected;
};

inline std::string run(vellumtide::jsonpath::evaluator& evaluator, std::string_view query, std::string_view document) {
  const auto doc = vellumtide::json::parse(document);
  if (!doc) return "bad document: " + doc.error().message;
  const auto out = evaluator.evaluate(query, *doc);
  if (!out) return "error: " + out.error().message;
  if (!*out) return "";
  return vellumtide::json::write((*out)->root(), vellumtide::json::layout::compact);
}

}  // namespace jsonpath_cases
