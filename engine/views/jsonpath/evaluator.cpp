/*
 * Runs a JSONPath query over a document with an explicit stack instead of recursing per segment.
 * The evaluator keeps caches of split queries and parsed expressions, and each evaluation creates
 * a walk that holds its working state. A stack item pairs a segment with a location; applying it
 * pushes the locations it leads to, joined with the rest of the query, and an item with no segment
 * left is a match. Since the last item pushed runs first, siblings are pushed in reverse to keep
 * matches in document order. Nested filters start a trace of their own but share the walk's step
 * count.
 */
#include "engine/views/jsonpath/evaluator.h"

#include <cmath>
#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/json/builder.h"
#include "engine/json/write.h"
#include "engine/text/utf.h"
#include "engine/views/jsonpath/expression_parser.h"
#include "engine/views/jsonpath/interpreter.h"
#include "engine/views/jsonpath/operators.h"

namespace vellumtide::jsonpath {

result<std::string> result_text(const json::value& matches) {
  return json::write_within_budget(matches, json::layout::indented, "The query's result");
}

namespace {

constexpr std::string_view kOtherTypeMessage =
    "You must supply an otherTypeCallback callback option with the @other() operator.";

// A value's key in its parent: an index reached by walking (a number), a member name or an
// index written in the query (text), or nothing for the root.
struct key {
  enum class kind : std::uint8_t { none, index, text } k = kind::none;
  double index = 0;
  // Borrowed from a member name in the document or from a segment's text, so both must outlive the
  // location.
  std::string_view text;
};

// Where a value sits: shared by every continuation below it and freed when none is left.
struct location {
  const json::value* value = nullptr;
  key k;
  location* parent = nullptr;
  // Counts the stack items, child locations and temporary holds that use this location.
  std::uint32_t refs = 0;
};

// Follows JavaScript truthiness: null, false, 0, NaN and "" are falsy, while empty arrays and
// objects are not.
bool is_falsy_document(const json::value& v) {
  switch (v.type()) {
    case json::kind::null: return true;
    case json::kind::boolean: return !v.as_bool();
    case json::kind::number: return v.as_number() == 0 || std::isnan(v.as_number());
    case json::kind::string: return v.as_string().empty();
    default: return false;
  }
}

bool is_digits_or_star(std::string_view s) {
  if (s.empty()) return false;
  for (const char c : s) {
    if (!(c >= '0' && c <= '9') && c != '*') return false;
  }
  return true;
}

// Steps such as `~`, `^` and `@string()` select something about a value and do not name a place,
// so path_of leaves them out.
bool hidden_in_path(std::string_view s) {
  return s == "~" || s == "^" || (s.size() >= 3 && s.front() == '@' && s.ends_with("()"));
}

}  // namespace

class walk {
 public:
  walk(evaluator& owner, const json::document& doc) : owner_(owner), doc_(doc) {}

  result<json::document> run(const std::vector<segment>& segments) {
    // Room for every value of the document: address space only, so untouched room costs
    // nothing, and large results no longer grow by copying.
    matches_.reserve(std::min(doc_.storage_bytes() / sizeof(json::value) + 1, owner_.limits_.max_matches));
    location* root = make_location(&doc_.root(), key{}, nullptr);
    if (auto failed = trace(segments, root, &matches_); !failed) return failed.error();
    // Matches can be values of the document itself, so the builder retains it before the result is
    // finished.
    builder_.retain(doc_);
    return std::move(builder_).finish(builder_.array(matches_));
  }

 private:
  // One pending step. It owns a reference to `at`, taken in push_segment and given back in trace
  // after the step has run.
  struct item {
    const segment* seg;  // nullptr: the value is a match
    std::size_t rest;    // index in `list` of the segment after seg
    const std::vector<segment>* list;
    location* at;
    std::uint32_t cursor;  // filters: the next child to test
  };

  // --- locations ---

  location* make_location(const json::value* v, key k, location* parent) {
    // Freed locations are reused before the pool grows. The new one starts with no references of
    // its own but already holds one on its parent, so the caller must push it or hold and release
    // it, or the parent is not let go.
    location* loc;
    if (!free_.empty()) {
      loc = free_.back();
      free_.pop_back();
    } else {
      pool_.emplace_back();
      loc = &pool_.back();
    }
    *loc = location{v, k, parent, 0};
    if (parent) ++parent->refs;
    return loc;
  }

  // Climbs in a loop: when the last reference to a location goes, its hold on the parent goes too,
  // which may free a whole chain. The count must be at least 1 on entry, as it is unsigned and
  // would wrap.
  void release(location* loc) {
    while (loc && --loc->refs == 0) {
      location* parent = loc->parent;
      free_.push_back(loc);
      loc = parent;
    }
  }

  // Gives a computed value, such as a length, an address that stays good for the rest of the walk,
  // as locations hold pointers to values.
  const json::value* keep(json::value v) {
    created_.push_back(v);
    return &created_.back();
  }

  // --- the stack ---

  void push_segment(std::vector<item>& stack, const segment* seg, std::size_t rest, const std::vector<segment>* list,
                    location* at, std::uint32_t cursor = 0) {
    ++at->refs;
    stack.push_back(item{seg, rest, list, at, cursor});
  }

  // Past the last segment it pushes a null segment, which trace takes as a match. With two
  // segments, rest 0 and 1 push those segments and rest 2 pushes the match.
  void push_rest(std::vector<item>& stack, std::size_t rest, const std::vector<segment>* list, location* at) {
    const segment* seg = rest < list->size() ? &(*list)[rest] : nullptr;
    push_segment(stack, seg, rest + 1, list, at);
  }

  // Follows `segments` from `start`, appending matched values to `out` (or only counting
  // them when `out` is null).
  result<std::size_t> trace(const std::vector<segment>& segments, location* start, std::vector<json::value>* out) {
    // On an error, items still on this stack keep their references. That does no harm because the
    // error ends the whole run, and the pool is destroyed with the walk.
    std::vector<item> stack;
    std::size_t found = 0;
    ++start->refs;
    push_rest(stack, 0, &segments, start);
    release(start);
    while (!stack.empty()) {
      // Copied, not referenced, because applying the step pushes to the same stack and may move
      // its storage.
      const item it = stack.back();
      stack.pop_back();
      // steps_ belongs to the walk and is not reset, so nested filters and rejected filter
      // children draw on the same budget.
      if (++steps_ > owner_.limits_.max_steps) return error{error_kind::limit, std::string(kTooManyStepsMessage)};
      if (!it.seg) {
        ++found;
        if (out) {
          if (out->size() >= owner_.limits_.max_matches) return error{error_kind::limit, std::string(kTooManyMatchesMessage)};
          out->push_back(*it.at->value);
        }
      } else if (auto failed = apply(stack, it); !failed) {
        return failed.error();
      }
      // Released only after the step, so new child locations can still attach to this one as their
      // parent.
      release(it.at);
    }
    return found;
  }

  // Pushes whatever follows from one step. True means the step ran without an error, even when it
  // selected nothing.
  result<bool> apply(std::vector<item>& stack, const item& it) {
    const segment& seg = *it.seg;
    location* at = it.at;
    const json::value& v = *at->value;
    switch (seg.kind) {
      // Keeps the current value but drops its key and parent, so a later `^` finds nothing above
      // it and paths start again at `$`.
      case segment_kind::root:
        push_rest(stack, it.rest, it.list, make_location(at->value, key{}, nullptr));
        break;
      case segment_kind::wildcard:
        push_children(stack, it, at, false);
        break;
      case segment_kind::descent:
        // The children go under the value itself, so the value's own matches come out before those
        // of its descendants.
        push_children(stack, it, at, true);
        push_rest(stack, it.rest, it.list, at);
        break;
      case segment_kind::parent:
        if (at->parent) push_rest(stack, it.rest, it.list, at->parent);
        break;
      case segment_kind::property_name: {
        json::value name;
        if (at->k.k == key::kind::index) name = json::value::number(at->k.index);
        else if (at->k.k == key::kind::text) name = builder_.string(at->k.text);
        push_match(stack, keep(name));
        break;
      }
      case segment_kind::slice:
        push_slice(stack, it, at);
        break;
      case segment_kind::filter:
        return filter_step(stack, it);
      case segment_kind::script:
        return script_step(stack, it);
      case segment_kind::type_selector: {
        auto matches = is_of_type(v, seg.type);
        if (!matches) return matches;
        if (*matches) push_match(stack, at->value);
        break;
      }
      case segment_kind::backtick:
        // The whole quoted text is tried as a member name first; its parts are used only when no
        // such member exists.
        if (location* child = member_of(at, seg.text, false)) {
          push_rest(stack, it.rest, it.list, child);
        } else {
          push_parts(stack, it, seg.parts);
        }
        break;
      case segment_kind::union_of:
        push_parts(stack, it, seg.parts);
        break;
      case segment_kind::member:
        if (location* child = member_of(at, seg.text, seg.numeric_key)) push_rest(stack, it.rest, it.list, child);
        break;
    }
    return true;
  }

  // A match found by `~` or a type selector: further segments are ignored.
  void push_match(std::vector<item>& stack, const json::value* v) {
    push_segment(stack, nullptr, 0, nullptr, make_location(v, key{}, nullptr));
  }

  // it.rest already points past the whole segment, so each part continues with the same remainder
  // of the query. The parts are pushed last to first so that the first one runs first.
  void push_parts(std::vector<item>& stack, const item& it, const std::vector<segment>& parts) {
    for (std::size_t i = parts.size(); i-- > 0;) push_segment(stack, &parts[i], it.rest, it.list, it.at);
  }

  location* child_location(location* at, std::size_t i) {
    const json::value& v = *at->value;
    if (v.is_array()) return make_location(&v.items()[i], key{key::kind::index, static_cast<double>(i), {}}, at);
    return make_location(&v.members()[i].value(), key{key::kind::text, 0, v.members()[i].name()}, at);
  }

  // Each child in order; for `..`, only children that are objects, arrays or null, which
  // continue with the `..` itself.
  void push_children(std::vector<item>& stack, const item& it, location* at, bool descent) {
    const json::value& v = *at->value;
    const auto push = [&](const json::value* child, key k) {
      if (descent) {
        // Passing on it.seg and it.rest unchanged makes the child run the `..` again, while a
        // wildcard moves on to the next segment.
        if (child->is_container() || child->is_null()) push_segment(stack, it.seg, it.rest, it.list, make_location(child, k, at));
      } else {
        push_rest(stack, it.rest, it.list, make_location(child, k, at));
      }
    };
    if (v.is_array()) {
      const auto items = v.items();
      for (std::size_t i = items.size(); i-- > 0;) push(&items[i], key{key::kind::index, static_cast<double>(i), {}});
    } else if (v.is_object()) {
      const auto members = v.members();
      for (std::size_t i = members.size(); i-- > 0;) push(&members[i].value(), key{key::kind::text, 0, members[i].name()});
    }
  }

  // An end of 0 is taken as the array's length and a step of 0 as 1; negative bounds count from
  // the end and are clamped at 0. For five elements with start -2, end 0 and step 0, the bounds
  // become 3 and 5, so elements 3 and 4 are picked.
  void push_slice(std::vector<item>& stack, const item& it, location* at) {
    const json::value& v = *at->value;
    if (!v.is_array()) return;
    const segment& seg = *it.seg;
    const double length = static_cast<double>(v.size());
    const double step = seg.step == 0 ? 1 : seg.step;
    double start = seg.start;
    double end = seg.end == 0 ? length : seg.end;
    start = start < 0 ? std::max(0.0, start + length) : std::min(length, start);
    end = end < 0 ? std::max(0.0, end + length) : std::min(length, end);
    std::vector<std::size_t> picked;
    for (double i = start; i < end; i += step) picked.push_back(static_cast<std::size_t>(i));
    for (std::size_t j = picked.size(); j-- > 0;) {
      const std::size_t i = picked[j];
      push_rest(stack, it.rest, it.list, make_location(&v.items()[i], key{key::kind::index, static_cast<double>(i), {}}, at));
    }
  }

  // The own member `name` of the value: an object's member, an array's element or length,
  // a non-empty string's character or length. Falsy values have none.
  location* member_of(location* at, std::string_view name, bool numeric) {
    const json::value& v = *at->value;
    key k{key::kind::text, 0, name};
    if (v.is_object()) {
      if (const json::value* m = v.find(name)) return make_location(m, k, at);
      return nullptr;
    }
    const std::uint32_t index = json::array_index_of(name);
    // A numeric key makes expressions see the property as a number instead of text. Objects have
    // returned by now, so their keys stay text even when they look like indices.
    if (numeric && index != json::member::kNotIndex) k = key{key::kind::index, static_cast<double>(index), {}};
    if (v.is_array()) {
      if (name == "length") return make_location(keep(json::value::number(static_cast<double>(v.size()))), k, at);
      if (index < v.size()) return make_location(&v.items()[index], k, at);
      return nullptr;
    }
    if (v.is_string() && !v.as_string().empty()) {
      if (name == "length") {
        return make_location(keep(json::value::number(static_cast<double>(text::utf16_length(v.as_string())))), k, at);
      }
      if (index == json::member::kNotIndex) return nullptr;
      // Indexing goes by UTF-16 units, matching the length above, so an index inside a surrogate
      // pair yields half of it. "a😀" has length 3.
      const std::u16string units = text::to_utf16(v.as_string());
      if (index >= units.size()) return nullptr;
      return make_location(keep(builder_.string(text::from_utf16(std::u16string_view(units).substr(index, 1)))), k, at);
    }
    return nullptr;
  }

  static result<bool> is_of_type(const json::value& v, value_type type) {
    switch (type) {
      case value_type::null: return v.is_null();
      case value_type::boolean: return v.is_bool();
      case value_type::string: return v.is_string();
      case value_type::number: return v.is_number() && std::isfinite(v.as_number());
      case value_type::integer:
        return v.is_number() && std::isfinite(v.as_number()) && std::trunc(v.as_number()) == v.as_number();
      // Null counts as a scalar, and the object selector below accepts arrays too, as typeof does
      // in a script.
      case value_type::scalar: return !v.is_container();
      case value_type::array: return v.is_array();
      case value_type::object: return v.is_container();
      case value_type::undefined:
      case value_type::non_finite:
      case value_type::function: return false;
      case value_type::other: return error{error_kind::invalid_input, std::string(kOtherTypeMessage)};
    }
    return false;
  }

  // --- expressions ---

  js_value key_value(const key& k) {
    switch (k.k) {
      case key::kind::index: return js_value::number(k.index);
      case key::kind::text: return js_value::borrowed_string(k.text);
      default: return js_value::null();
    }
  }

  js_value value_of(const location* loc) { return loc ? js_value::from_json(*loc->value) : js_value::null(); }

  // The location written as $ followed by [n] for indices and ['key'] for names.
  std::string path_of(const location* loc) {
    // Keys are gathered from the value up to the root and then written backwards. Keys "store",
    // index 0 and "a" give $['store'][0]['a'], while a text key made of digits or stars is written
    // without quotes.
    std::vector<const key*> keys;
    for (; loc; loc = loc->parent) {
      if (loc->k.k != key::kind::none) keys.push_back(&loc->k);
    }
    std::string out = "$";
    for (std::size_t i = keys.size(); i-- > 0;) {
      const key& k = *keys[i];
      if (k.k == key::kind::index) {
        out += "[" + number_to_string(k.index) + "]";
      } else if (is_digits_or_star(k.text)) {
        out += "[" + std::string(k.text) + "]";
      } else if (!hidden_in_path(k.text)) {
        out += "['" + std::string(k.text) + "']";
      }
    }
    return out;
  }

  // An expression ready to run, with its short form when it is just a member compared with a
  // literal.
  struct compiled {
    std::shared_ptr<const expression> parsed;
    std::optional<member_comparison> comparison;
  };

  // Each segment's expression is looked up once per query; the shared cache is not
  // consulted again for every item tested.
  result<const compiled*> compile(const segment& seg) {
    // Keyed by the segment's address, so segments must not move during the walk. Entries of an
    // unordered_map keep their place when others are added, so the returned pointer survives
    // nested filters compiling their own expressions.
    compiled& c = parsed_[&seg];
    if (!c.parsed) {
      auto found = owner_.expression_of(seg.expression);
      if (!found) return found.error();
      c.parsed = std::move(*found);
      c.comparison = as_member_comparison(*c.parsed);
    }
    return &c;
  }

  error wrapped(const segment& seg, const error& e) {
    // The kind is kept, so a limit error stays one after the query text is added.
    return error{e.kind, "jsonPath: " + e.message + ": " + seg.display};
  }

  result<js_value> run_expression(const segment& seg, expression_variables& vars, const location* subject) {
    auto c = compile(seg);
    if (!c) return c.error();
    const auto& parsed = (*c)->parsed;
    vars.root = js_value::from_json(doc_.root());
    // Building the path means climbing to the root, so it is done only for expressions that use
    // it.
    if (seg.uses_path) vars.path = js_value::string(path_of(subject));
    auto value = evaluate_expression(*parsed, vars);
    if (!value) return wrapped(seg, value.error());
    return value;
  }

  result<bool> filter_step(std::vector<item>& stack, const item& it) {
    const segment& seg = *it.seg;
    location* at = it.at;
    const json::value& v = *at->value;
    if (!v.is_container() || it.cursor >= v.size()) return true;
    // Reached only when there is a child to test, so on an empty container or a primitive the same
    // filter gives no error.
    if (seg.too_deep) return error{error_kind::limit, std::string(kNestedTooDeepMessage)};
    const compiled* expr = nullptr;
    if (!seg.nested) {
      auto c = compile(seg);
      if (!c) return c.error();
      expr = *c;
    }
    // Children are tested in order; at the first one kept, the rest of the query follows it
    // to the end before the next child is tested, as the matches are ordered.
    for (std::uint32_t i = it.cursor; i < v.size(); ++i) {
      location* child = child_location(at, i);
      // Holds the child while it is tested. Without this, releasing a temporary member location
      // below it in nested_filter would drop its count to zero and recycle it too early.
      ++child->refs;
      auto kept = seg.nested ? nested_filter(seg, at, child) : plain_filter(seg, *expr, at, child);
      if (kept && *kept) {
        // The continuation goes on the stack before the child, so it runs after the child's
        // matches. With three children of which 0 and 2 are kept, the first visit pushes cursor 1
        // and child 0; the second rejects child 1, keeps child 2 and pushes no further cursor.
        if (i + 1 < v.size()) push_segment(stack, it.seg, it.rest, it.list, at, i + 1);
        push_rest(stack, it.rest, it.list, child);
      }
      release(child);
      if (!kept) return kept;
      if (*kept) break;
      // A kept child is charged when its item is popped, so rejected ones are charged here;
      // otherwise a filter over a huge array would cost a single step.
      if (++steps_ > owner_.limits_.max_steps) return error{error_kind::limit, std::string(kTooManyStepsMessage)};
    }
    return true;
  }

  result<bool> plain_filter(const segment& seg, const compiled& c, location* container, location* child) {
    // Short route for a member compared with a literal: no variables are set up. Null children
    // take the full expression instead.
    if (c.comparison && !child->value->is_null()) {
      const member_comparison& m = *c.comparison;
      const js_value item = read_member(js_value::from_json(*child->value), m.name);
      // Operand order is kept because it matters to operators such as `<`: `5 < @.a` is not `@.a <
      // 5`.
      auto outcome = m.literal_first ? apply_binary(m.oper, m.literal, item) : apply_binary(m.oper, item, m.literal);
      if (!outcome) return wrapped(seg, outcome.error());
      return truthy(*outcome);
    }
    expression_variables vars;
    vars.current = value_of(child);
    vars.property = key_value(child->k);
    // The parent here is the container's own parent, paired with the container's key; the
    // container itself is not passed.
    vars.parent = value_of(container->parent);
    vars.parent_property = key_value(container->k);
    auto value = run_expression(seg, vars, child);
    if (!value) return value.error();
    return truthy(*value);
  }

  // @.member[?(inner)]: kept when the inner filter finds anything in the child's member.
  result<bool> nested_filter(const segment& seg, location* container, location* child) {
    const json::value* subject = child->value;
    if (!seg.nested_member.empty()) {
      if (subject->is_null()) {
        return error{error_kind::invalid_input, "Cannot read properties of null (reading '" + seg.nested_member + "')"};
      }
      location* member = member_of(child, seg.nested_member, false);
      if (!member) return false;
      subject = member->value;
      // The location was needed only to find the value, which lives in the document or in
      // created_. Taking one reference and dropping it returns the location to the free list and
      // lets go of the child.
      ++member->refs;
      release(member);
    }
    // The inner filter starts at the subject but carries the container's key and parent, so a `^`
    // or `~` inside it answers for the container.
    location* inner = make_location(subject, container->k, container->parent);
    ++inner->refs;
    // With no output vector the matches are only counted and do not use up the match limit.
    auto found = trace(seg.inner, inner, nullptr);
    release(inner);
    if (!found) return found.error();
    return *found > 0;
  }

  // Computes the next segment from the current value and applies it at the same place. On a
  // three-element array, (@.length-1) gives the number 2, which becomes the member "2" with a
  // numeric key and selects the last element. A string result is classified first, so it can also
  // name something other than a plain member.
  result<bool> script_step(std::vector<item>& stack, const item& it) {
    const segment& seg = *it.seg;
    location* at = it.at;
    expression_variables vars;
    vars.current = value_of(at);
    // At the root the property reads as "$", while the parent property stays null.
    vars.property = at->k.k == key::kind::none ? js_value::borrowed_string("$") : key_value(at->k);
    vars.parent = value_of(at->parent);
    vars.parent_property = key_value(at->k);
    auto value = run_expression(seg, vars, at);
    if (!value) return value.error();
    segment next;
    if (value->type() == js_type::string) {
      next = classify(std::string(value->as_string()));
    } else {
      auto text = to_string(*value);
      if (!text) return text.error();
      next.kind = segment_kind::member;
      next.text = std::move(*text);
      next.numeric_key = value->type() == js_type::number;
    }
    // Stored in a deque because the stack item, the compiled expressions and the keys of locations
    // point into the segment while later scripts add more.
    script_segments_.push_back(std::move(next));
    push_segment(stack, &script_segments_.back(), it.rest, it.list, at);
    return true;
  }

  evaluator& owner_;
  const json::document& doc_;
  json::document_builder builder_;
  std::vector<json::value> matches_;
  // Owns the locations; a deque, so that growing it leaves the pointers to them valid.
  std::deque<location> pool_;
  std::vector<location*> free_;
  std::deque<json::value> created_;
  std::deque<segment> script_segments_;
  std::unordered_map<const segment*, compiled> parsed_;
  std::uint64_t steps_ = 0;
};

evaluator::evaluator(evaluation_limits limits)
    : limits_(limits), segments_(kCacheCapacity), expressions_(kCacheCapacity) {}

// Sets `failure` only when it returns null. A query that cannot be split is not cached and is
// split again next time. The shared pointer keeps the segments alive for a running walk whatever
// the cache does with its own.
std::shared_ptr<const std::vector<segment>> evaluator::segments_of(std::string_view query, error& failure) {
  if (auto cached = segments_.find(query)) return cached;
  auto split = split_query(query);
  if (!split) {
    failure = error{error_kind::invalid_input, std::string(kInvalidQueryMessage)};
    return nullptr;
  }
  auto shared = std::make_shared<const std::vector<segment>>(std::move(*split));
  segments_.insert(query, shared);
  return shared;
}

// Only expressions that parse are cached; an error goes back to the caller and ends the run.
result<std::shared_ptr<const expression>> evaluator::expression_of(const std::string& text) {
  if (auto cached = expressions_.find(text)) return cached;
  auto parsed = parse_expression(text);
  if (!parsed) return parsed.error();
  auto shared = std::make_shared<const expression>(std::move(*parsed));
  expressions_.insert(text, shared);
  return shared;
}

// An empty optional means the document was falsy, which is decided before the query is read, so
// even an invalid query gives no error there. A query that finds nothing gives a document holding
// an empty array.
result<std::optional<json::document>> evaluator::evaluate(std::string_view query, const json::document& doc) {
  if (is_falsy_document(doc.root())) return std::optional<json::document>{};
  error failure;
  const auto segments = segments_of(query, failure);
  if (!segments) return failure;
  walk w(*this, doc);
  auto out = w.run(*segments);
  if (!out) {
    // An error that arrives without a message gets the general invalid-query text but keeps its
    // kind.
    if (out.error().message.empty()) return error{out.error().kind, std::string(kInvalidQueryMessage)};
    return out.error();
  }
  return std::optional<json::document>(std::move(*out));
}

}  // namespace vellumtide::jsonpath
