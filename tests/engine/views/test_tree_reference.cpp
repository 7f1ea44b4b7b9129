// The tree model against a literal, recursive rendering of its rules (a plain set of
// locations, subtree matches recomputed at every node) over seeded random documents and
// random sequences of toggles, expand/collapse all, searches, mode switches, new documents and
// steps to the next or previous match.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/json/builder.h"
#include "engine/json/number_text.h"
#include "engine/text/case_mapping.h"
#include "engine/text/utf.h"
#include "engine/views/location/location.h"
#include "tree_outline.h"

using namespace vellumtide;
namespace loc = vellumtide::views::location;
namespace tree = vellumtide::views::tree;

namespace {

// The starting caps are those of performance mode, and the root starts open, as in a new tree. The
// query is kept trimmed and in lower case, and expanded may hold paths the current document does
// not have.
struct reference {
  std::set<std::string> expanded{"$"};
  std::size_t depth_cap = 8;
  std::size_t child_cap = 100;
  std::string query;

  // Only the text searched is lower-cased here, so q has to be in lower case already.
  static bool contains(const std::string& hay, const std::string& q) { return text::lower_case(hay).find(q) != std::string::npos; }
  // A container can match by its key only; what it holds is left to subtree and direct. An empty
  // query matches nothing, so no row is marked without a search.
  bool own(const std::string& key, const json::value& v) const {
    if (query.empty()) return false;
    if (contains(key, query)) return true;
    if (v.is_null()) return contains("null", query);
    if (v.is_bool()) return contains(v.as_bool() ? "true" : "false", query);
    if (v.is_number()) return contains(json::number_text(v.as_number()), query);
    if (v.is_string()) return contains(std::string(v.as_string()), query);
    return false;
  }
  // Calls f with the key, value and path of each child in document order, and not at all for a
  // scalar. Callers that ignore the path pass an empty one.
  template <class F>
  static void children(const json::value& v, const std::string& path, F f) {
    if (v.is_array()) {
      for (std::size_t i = 0; i < v.size(); ++i) f(std::to_string(i), v.items()[i], loc::indexed_child(path, i));
    } else if (v.is_object()) {
      for (const auto& m : v.members()) f(std::string(m.name()), m.value(), loc::quoted_child(path, m.name()));
    }
  }
  // Without a query every node passes, so nothing is filtered. Once any is true, the || keeps the
  // remaining children from being searched.
  bool subtree(const std::string& key, const json::value& v) const {
    if (query.empty() || own(key, v)) return true;
    bool any = false;
    children(v, "", [&](const std::string& k, const json::value& c, const std::string&) { any = any || subtree(k, c); });
    return any;
  }
  // Looks one level down only. A match deeper inside does not count, since it is the parent of a
  // match that shows all its children.
  bool direct(const json::value& v) const {
    bool any = false;
    if (!query.empty()) children(v, "", [&](const std::string& k, const json::value& c, const std::string&) { any = any || own(k, c); });
    return any;
  }
  void flatten(const std::string& key, const json::value& v, const std::string& path, std::size_t level, bool in_full,
               std::vector<std::string>& out) const {
    // in_full means that some container above has a matching child, which exempts everything below
    // it from the filter. Otherwise a node needs a match in itself or below.
    if (!query.empty() && !in_full && !subtree(key, v)) return;
    const bool truncated = v.is_container() && level >= depth_cap;
    // A container at the depth cap shows as closed even if its path is in the set. The path stays
    // there, so a larger cap can show it open again.
    const bool is_expanded = expanded.contains(path) && !truncated && v.is_container();
    out.push_back(outline_line(path, level, v.is_container(), is_expanded, truncated, own(key, v), v.size()));
    if (!is_expanded) return;
    // Children without a match are left out before the child cap counts.
    const bool children_in_full = in_full || direct(v);
    std::size_t shown = 0;
    children(v, path, [&](const std::string& k, const json::value& c, const std::string& p) {
      if (!query.empty() && !children_in_full && !subtree(k, c)) return;
      // The counter keeps running past the cap, so the excess is known at the end: 103 children to
      // show under a cap of 100 would give a more row reading +3>1.
      if (shown++ < child_cap) flatten(k, c, p, level + 1, children_in_full, out);
    });
    if (shown > child_cap) out.push_back(more_line(path, level + 1, shown - child_cap, 1));
  }
  // Every value in document order, with the locations of its containers.
  struct place {
    std::string path;
    bool match;
    std::vector<std::string> ancestors;
  };
  void places(const std::string& key, const json::value& v, const std::string& path, std::vector<std::string>& ancestors,
              std::vector<place>& out) const {
    // The place is recorded before its own path is pushed, so its ancestors run from the root to
    // its parent and their number equals its level. The pop at the end restores the list for the
    // next sibling.
    out.push_back({path, own(key, v), ancestors});
    ancestors.push_back(path);
    children(v, path, [&](const std::string& k, const json::value& c, const std::string& p) { places(k, c, p, ancestors, out); });
    ancestors.pop_back();
  }
  void search_expand(const std::string& key, const json::value& v, const std::string& path,
                     std::vector<std::string>& ancestors, bool is_root) {
    // Branches without a match are skipped, apart from the root, which is always entered.
    if (!is_root && !subtree(key, v)) return;
    ancestors.push_back(path);
    // The list already includes this container, so it is opened together with everything above it.
    // A match that is itself a container is not opened for that reason alone: a hit on $.a.b opens
    // $ and $.a.
    if (direct(v)) expanded.insert(ancestors.begin(), ancestors.end());
    children(v, path, [&](const std::string& k, const json::value& c, const std::string& p) {
      if (c.is_container()) search_expand(k, c, p, ancestors, false);
    });
    ancestors.pop_back();
  }
  void expand_all(const json::value& v, const std::string& path, std::size_t level) {
    // Containers at the cap itself are still recorded, though they are shown truncated. With a cap
    // of 8, those at level 8 turn out open after a switch to the cap of 40.
    if (!v.is_container() || level > depth_cap) return;
    expanded.insert(path);
    children(v, path, [&](const std::string&, const json::value& c, const std::string& p) { expand_all(c, p, level + 1); });
  }
};

// The mix covers keys that need quoting, a key that looks like an index, and keys that differ by
// case. The same escaped bytes appear in a key and in a query, so both sides have to treat them
// alike.
const char* const kKeys[] = {"a", "b", "name", "first name", "it's", "A1", "0", "x.y", "lone\xed\xa0\x80", "Ab"};
// The empty query clears the search, " name " needs trimming, "B" needs its case folded, and "zz"
// occurs in none of the keys or values.
const char* const kQueries[] = {"", "a", "1", "null", "tru", "B", " name ", "it's", "zz", "\xed\xa0\x80", "root", "0"};

json::value random_value(json::document_builder& b, std::mt19937& rng, int level) {
  // Beyond level 5 only picks 0 to 3 remain, which are scalars, so the recursion ends at level 6
  // at the latest.
  const int pick = static_cast<int>(rng() % (level > 5 ? 4 : 7));
  switch (pick) {
    case 0: return json::value();
    case 1: return json::value::boolean(rng() % 2 == 0);
    case 2: return json::value::number(static_cast<double>(rng() % 120) / (rng() % 3 + 1));
    case 3: return b.string(kKeys[rng() % std::size(kKeys)]);
    case 4:
    case 5: {
      std::vector<json::value> items(rng() % 5);
      // Children are made first, with the same builder, and then handed to their parent. Both
      // containers get 0 to 4 children.
      for (auto& item : items) item = random_value(b, rng, level + 1);
      return b.array(items);
    }
    default: {
      std::vector<std::pair<std::string_view, json::value>> members;
      for (std::size_t i = rng() % 5; i > 0; --i) members.emplace_back(kKeys[rng() % std::size(kKeys)], random_value(b, rng, level + 1));
      return b.object(members);
    }
  }
}

json::document random_document(std::mt19937& rng) {
  json::document_builder b;
  const json::value root = random_value(b, rng, 0);
  return std::move(b).finish(root);
}

}  // namespace

// The fixed seed repeats the same run each time, so the round and step in a failure message are
// enough to find it again.
TEST(TreeReference, RandomActionsGiveTheSameRows) {
  std::mt19937 rng(20240611);
  for (int round = 0; round < 2000; ++round) {
    json::document doc = random_document(rng);
    tree::tree_state model(doc);
    reference ref;
    // Brings the model to the caps the reference starts with; without this it would use the larger
    // ones until the first mode switch.
    model.set_performance_mode(true);
    for (int step = 0; step < 12; ++step) {
      int action = static_cast<int>(rng() % 8);
      if (action == 0) {
        const auto& rows = model.rows();
        if (rows.empty()) continue;
        const std::string path = tree::path_of(rows, rng() % rows.size());
        // The row's state has to be read before the toggle, which changes it. A scalar or
        // truncated row must not react, so the reference changes its set only for the others.
        const auto r = tree::describe(rows, *model.row_of(path));
        model.toggle(path);
        if (r.is_complex && !r.truncated) {
          if (r.is_expanded) ref.expanded.erase(path); else ref.expanded.insert(path);
        }
      } else if (action == 1) {
        model.expand_all();
        // Expanding everything replaces the set rather than adding to it, so paths left over from
        // earlier documents are forgotten too.
        ref.expanded.clear();
        ref.expand_all(doc.root(), "$", 0);
      } else if (action == 2) {
        model.collapse_all();
        ref.expanded = {"$"};
      } else if (action == 3) {
        const char* q = kQueries[rng() % std::size(kQueries)];
        model.set_search(q);
        const std::string next = text::lower_case(std::string(text::trim_js_whitespace(q)));
        // Without this, the block after the actions would open the matches again, although the
        // user may have closed them since. Equality is tested on the normalised text, as the model
        // has to treat " name " and "name" alike.
        if (next == ref.query) action = -1;  // the same search again changes nothing
        ref.query = next;
      } else if (action == 4) {
        const bool performance = rng() % 2 == 0;
        model.set_performance_mode(performance);
        ref.depth_cap = performance ? 8 : 40;
        ref.child_cap = performance ? 100 : 1000;
        // The rows are not compared right after a mode switch; a later step that reaches the end
        // does so under the new caps.
        continue;
      } else if (action == 7) {
        if (doc.root().is_null()) continue;
        std::vector<reference::place> all;
        std::vector<std::string> ancestors;
        ref.places("root", doc.root(), "$", ancestors, all);
        // The start is any value of the document, so the step has to work from rows that are
        // filtered out or lie in closed containers.
        const std::size_t from = rng() % all.size();
        const bool forward = rng() % 2 == 0;
        const auto step = model.step_match(all[from].path, forward);
        std::vector<std::size_t> matches;
        for (std::size_t i = 0; i < all.size(); ++i) {
          if (all[i].match) matches.push_back(i);
        }
        if (ref.query.empty() || matches.empty()) {
          ASSERT_FALSE(step) << "round " << round;
          continue;
        }
        // The starting value of want is the wrap-around. With matches at 2, 5 and 9, a step from 5
        // goes forward to 9 or back to 2. From 9 forward nothing is larger, so 2 stands, and from
        // 2 backward nothing is smaller, so 9 stands.
        std::size_t want = forward ? matches.front() : matches.back();
        for (std::size_t k = 0; k < matches.size(); ++k) {
          if (forward && matches[k] > from) {
            want = matches[k];
            break;
          }
          // No break here: each match before the start overwrites the last one, which leaves the
          // nearest.
          if (!forward && matches[k] < from) want = matches[k];
        }
        ASSERT_TRUE(step) << "round " << round;
        const auto& target = all[want];
        EXPECT_EQ(step->match, target.path) << "round " << round << " from " << all[from].path;
        EXPECT_EQ(step->count, matches.size());
        EXPECT_EQ(step->ordinal, static_cast<std::size_t>(std::find(matches.begin(), matches.end(), want) - matches.begin()) + 1);
        // The number of ancestors is the level of the target. For level 10 and a cap of 8, the
        // ancestors at levels 0 to 7 are opened and the one at level 8 is shown in place of the
        // match. A target within the cap is shown itself.
        const std::size_t opened = std::min(target.ancestors.size(), ref.depth_cap);
        ref.expanded.insert(target.ancestors.begin(), target.ancestors.begin() + static_cast<std::ptrdiff_t>(opened));
        EXPECT_EQ(step->shown, target.ancestors.size() > ref.depth_cap ? target.ancestors[ref.depth_cap] : target.path);
      } else {
        // Actions 5 and 6 both come here, so a new document is twice as likely as any other
        // action. The reference keeps its set, because open paths carry over.
        doc = random_document(rng);
        model.set_document(doc);
      }
      // A new search and a new document under a search both open the way to the matches. The root
      // is opened even when nothing matches, so a root closed by a toggle is open again.
      if ((action == 3 || action == 5 || action == 6) && !ref.query.empty() && !doc.root().is_null()) {
        std::vector<std::string> ancestors;
        ref.expanded.insert("$");
        ref.search_expand("root", doc.root(), "$", ancestors, true);
      }
      std::vector<std::string> want;
      // A null document has no rows, so the expected list stays empty. The assertion ends the test
      // at the first difference, since later steps would only repeat it.
      if (!doc.root().is_null()) ref.flatten("root", doc.root(), "$", 0, false, want);
      ASSERT_EQ(outline(model), want) << "round " << round << " step " << step << " action " << action;
    }
  }
}
