/*
 * Builds the suggested jq filters from the shape of a document. The text overload parses and hands
 * the root, or nullptr for blank or invalid text, to the overload that builds the list. That one
 * starts with general entries and then lets an array or object root add its own. An array is
 * judged by its first element alone, and when that is an object, its members are grouped by type
 * to choose the names the filters use. field and quoted put those names into filter text and
 * descriptions.
 */
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/text/utf.h"
#include "engine/views/query/jq_aids.h"

namespace vellumtide::query {
namespace {

bool is_blank(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    // decode_wtf8 has to move at past the character it reads, or this loop would not end.
    if (!text::is_js_whitespace(text::decode_wtf8(text, at))) return false;
  }
  return true;
}

// ^[a-zA-Z_][a-zA-Z0-9_]*$
bool is_plain_name(std::string_view k) {
  if (k.empty()) return false;
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!letter(k[0])) return false;
  return std::all_of(k.begin() + 1, k.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

std::string field(std::string_view k) {
  // A name such as first-name needs the quoted form ."first-name", since jq would read .first-name
  // as a subtraction.
  return is_plain_name(k) ? "." + std::string(k) : ".\"" + std::string(k) + "\"";
}

std::string quoted(std::string_view k) { return "\"" + std::string(k) + "\""; }

bool is_object(const json::value& v) { return v.is_object(); }

// Distinct values a member takes over the sampled elements (a missing member is one value).
std::size_t distinct_values(std::span<const json::value> items, std::string_view name) {
  // Each value is reduced to a text key and the set's size is the count. Three elements with the
  // values 1, 1 and no such member count as 2.
  std::set<std::string> seen;
  for (const json::value& item : items) {
    const json::value* v = item.find(name);
    if (!v) {
      seen.insert("missing");
    } else if (v->is_container()) {
      // Lists and objects are distinct from everything but themselves.
      seen.insert("@" + std::to_string(reinterpret_cast<std::uintptr_t>(v)));
    } else {
      // The leading type number keeps written values apart from the missing and @ keys.
      seen.insert(std::to_string(static_cast<int>(v->type())) + json::write(*v, json::layout::compact));
    }
  }
  return seen.size();
}

void add_object_array_filters(std::vector<quick_filter>& out, std::span<const json::value> items) {
  // items must not be empty; add_array_filters checks that. Only this element decides which
  // filters are offered, so members that first appear in later elements are not considered.
  const json::value& first = items[0];
  // These views point into the document's member names, so the document must stay alive during
  // this call.
  std::vector<std::string_view> keys;
  std::vector<std::string_view> strings;
  std::vector<std::string_view> numbers;
  std::vector<std::string_view> booleans;
  std::vector<std::string_view> arrays;
  for (const json::member& m : first.members()) {
    keys.push_back(m.name());
    switch (m.value().type()) {
      case json::kind::string: strings.push_back(m.name()); break;
      case json::kind::number: numbers.push_back(m.name()); break;
      case json::kind::boolean: booleans.push_back(m.name()); break;
      case json::kind::array: arrays.push_back(m.name()); break;
      default: break;
    }
  }
  const auto all_entry = [&](std::string_view k) {
    out.push_back({"All " + std::string(k), "[.[] | " + field(k) + "]", "Extract " + quoted(k) + " from every item"});
  };
  if (!keys.empty()) {
    std::string_view name;
    // The order of this list decides, not the order of the members: an object with id and then
    // title gets title.
    for (const std::string_view preferred : {"name", "title", "label", "id", "key", "username", "email"}) {
      if (std::find(keys.begin(), keys.end(), preferred) != keys.end()) {
        name = preferred;
        break;
      }
    }
    // Without a preferred name, the first string member is used, or the first member of any type
    // if there are no strings.
    if (name.empty()) name = strings.empty() ? keys[0] : strings[0];
    all_entry(name);
    std::size_t others = 0;
    for (const std::string_view k : strings) {
      // At most two string members besides the chosen name get an entry, so a wide object adds no
      // more than three here.
      if (others == 2) break;
      if (k == name) continue;
      all_entry(k);
      ++others;
    }
  }
  if (!numbers.empty() || !strings.empty()) {
    // The first number member is preferred, and a string serves only when there are no numbers.
    const std::string_view s = numbers.empty() ? strings[0] : numbers[0];
    out.push_back({"Sort by " + std::string(s), "sort_by(" + field(s) + ")", "Sort items by " + quoted(s)});
  }
  if (!strings.empty()) {
    const std::span<const json::value> sample = items.first(std::min(items.size(), kGroupSample));
    std::string_view g = strings[0];
    for (const std::string_view k : strings) {
      const std::size_t distinct = distinct_values(sample, k);
      // A member is worth grouping by when its values repeat but are not all the same. For 10
      // sampled elements that means 2 to 7 distinct values, as 8 is not below 8.0. The first such
      // string member wins; with none, g stays strings[0].
      if (distinct > 1 && static_cast<double>(distinct) < 0.8 * static_cast<double>(sample.size())) {
        g = k;
        break;
      }
    }
    out.push_back({"Group by " + std::string(g), "group_by(" + field(g) + ")", "Group items by " + quoted(g)});
    out.push_back({"Unique " + std::string(g), "[.[] | " + field(g) + "] | unique", "Unique values of " + quoted(g)});
  }
  if (!booleans.empty()) {
    const std::string_view b = booleans[0];
    out.push_back({"Where " + std::string(b), "[.[] | select(" + field(b) + " == true)]",
                   "Filter where " + quoted(b) + " is true"});
  }
  if (!numbers.empty()) {
    const std::string_view m = numbers[0];
    out.push_back({"Min by " + std::string(m), "min_by(" + field(m) + ")", "Item with smallest " + quoted(m)});
    out.push_back({"Max by " + std::string(m), "max_by(" + field(m) + ")", "Item with largest " + quoted(m)});
  }
  if (!arrays.empty()) {
    const std::string_view a = arrays[0];
    out.push_back({"Flatten " + std::string(a), "[.[] | " + field(a) + "[]] | flatten", "Flatten nested " + quoted(a) + " arrays"});
  }
  // The loop reads keys[0] to keys[2], so this check also guards the indexing.
  if (keys.size() > 2) {
    std::string fields;
    for (std::size_t i = 0; i < 3; ++i) {
      if (i > 0) fields += ", ";
      // Inside braces jq takes the name without a dot, so field cannot be used here: id and
      // first-name give id, "first-name".
      fields += is_plain_name(keys[i]) ? std::string(keys[i]) : quoted(keys[i]);
    }
    out.push_back({"Pick fields", "[.[] | {" + fields + "}]", "Keep only " + fields + " from each item"});
  }
}

void add_array_filters(std::vector<quick_filter>& out, const json::value& doc) {
  const auto items = doc.items();
  // Needed before items[0] is read; an empty array adds nothing.
  if (items.empty()) return;
  const json::value& first = items[0];
  if (is_object(first)) {
    add_object_array_filters(out, items);
  } else if (first.is_string() || first.is_number() || first.is_bool()) {
    out.push_back({"Sort", "sort", "Sort array values"});
    out.push_back({"Unique", "unique", "Remove duplicates"});
    if (first.is_number()) {
      out.push_back({"Sum", "add", "Sum all numbers"});
      out.push_back({"Min", "min", "Get minimum value"});
      out.push_back({"Max", "max", "Get maximum value"});
    }
  }
}

void add_object_filters(std::vector<quick_filter>& out, const json::value& doc) {
  const auto members = doc.members();
  out.push_back({"Keys", "keys", "List all " + std::to_string(members.size()) + " keys"});
  out.push_back({"Values", "values", "List all values"});
  out.push_back({"To entries", "to_entries", "Convert to [{key,value}]"});
  // The Keys entry counts all members, but only the first kObjectMemberFilters of them get an
  // entry of their own.
  for (std::size_t i = 0; i < members.size() && i < kObjectMemberFilters; ++i) {
    const std::string k(members[i].name());
    const json::value& v = members[i].value();
    if (v.is_array()) {
      const std::string length = std::to_string(v.size());
      out.push_back({k + " (" + length + ")", field(k), "Access " + quoted(k) + " array — " + length + " items"});
    } else if (v.is_object()) {
      out.push_back({k, field(k) + " | keys", "List keys inside " + quoted(k)});
    } else {
      out.push_back({k, field(k), "Access " + quoted(k)});
    }
  }
  // This search covers all members, including those past the cap above.
  for (const json::member& m : members) {
    if (!m.value().is_array() || m.value().size() == 0) continue;
    const json::value& first = m.value().items()[0];
    // The size is checked before members()[0] is read.
    if (is_object(first) && first.size() > 0 && !first.members()[0].name().empty()) {
      const std::string l(m.name());
      const std::string e(first.members()[0].name());
      out.push_back({l + " → " + e, field(l) + " | [.[] | " + field(e) + "]",
                     "Extract " + quoted(e) + " from items in " + quoted(l)});
      out.push_back({"Sort " + l, field(l) + " | sort_by(" + field(e) + ")", "Sort " + quoted(l) + " items"});
    }
    // Stops at the first non-empty array even if its first element was not an object, so at most
    // one array adds these entries.
    break;
  }
}

}  // namespace

std::vector<quick_filter> jq_quick_filters(std::string_view document_text) {
  // Blank text skips the parser and counts as an error. doc must stay alive through the call
  // below, which reads the tree it owns.
  const auto doc = is_blank(document_text) ? result<json::document>(error{}) : json::parse(document_text);
  return jq_quick_filters(doc ? &doc->root() : nullptr);
}

std::vector<quick_filter> jq_quick_filters(const json::value* document) {
  if (!document) {
    return {
        {"Identity", ".", "Return entire input unchanged"},
        {"Keys", "keys", "List all keys of an object"},
        {"Length", "length", "Count items or keys"},
        {"First", ".[0]", "Get first array element"},
        {"Flatten", "flatten", "Flatten nested arrays"},
        {"To entries", "to_entries", "Convert object to [{key,value}]"},
    };
  }
  std::vector<quick_filter> out{
      {"Identity", ".", "Return entire input unchanged"},
      {"Length", "length", "Count items or keys"},
  };
  const json::value& root = *document;
  if (root.is_array()) {
    out.push_back({"First", ".[0]", "Get first array element"});
    // With a single element, Last would give the same value as First.
    if (root.size() > 1) out.push_back({"Last", ".[-1]", "Get last array element"});
    if (root.size() > 2) out.push_back({"Reverse", "reverse", "Reverse the array order"});
    add_array_filters(out, root);
  } else if (root.is_object()) {
    add_object_filters(out, root);
  }
  // A string, number, boolean or null at the root leaves just the two general entries.
  return out;
}

}  // namespace vellumtide::query
