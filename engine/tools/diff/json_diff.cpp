#include "engine/tools/diff/json_diff.h"

#include <algorithm>
#include <charconv>

#include "engine/budget.h"
#include "engine/tools/diff/member_lookup.h"

namespace vellumtide::tools::diff {
namespace {

bool is_scalar(const json::value& v) { return !v.is_null() && !v.is_container(); }

bool same_scalar(const json::value& a, const json::value& b) {
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case json::kind::boolean: return a.as_bool() == b.as_bool();
    case json::kind::number: return a.as_number() == b.as_number();
    case json::kind::string: return a.as_string() == b.as_string();
    default: return false;
  }
}

// One open container pair of the walk. Its children are visited one at a time, so the
// stack only ever holds the current path's ancestors.
struct frame {
  const json::value* left;
  const json::value* right;
  std::size_t path_length;  // the path text of this pair
  std::size_t next = 0;     // next child position
  bool right_keys = false;  // objects: walking the right object's own keys
  std::size_t matched = 0;  // objects: left keys the right object also has
  member_lookup left_lookup;
  member_lookup right_lookup;

  frame(const json::value& l, const json::value& r, std::size_t length)
      : left(&l), right(&r), path_length(length), left_lookup(l), right_lookup(r) {}
};

class walker {
 public:
  explicit walker(std::vector<entry>& out) : out_(out) {}

  result<std::vector<entry>> run(const json::value& left, const json::value& right) {
    if (!visit(left, right)) return too_deep();
    while (!stack_.empty()) {
      // Each entry copies its path, and paths repeat their ancestors: a deep pair of documents
      // can ask for far more than its own size.
      if (budget_.exceeded()) return output_too_large("The list of differences");
      frame& f = stack_.back();
      path_.resize(f.path_length);
      const bool more = f.left->is_array() ? step_array(f) : step_object(f);
      if (!more) {
        stack_.pop_back();
      } else if (stack_.size() > kMaxDiffDepth) {
        return too_deep();
      }
    }
    return std::move(out_);
  }

 private:
  static error too_deep() {
    return error{error_kind::limit, "Documents are nested too deeply to compare (more than " +
                                        std::to_string(kMaxDiffDepth) + " levels)"};
  }

  void emit(change_kind type, const json::value& left, const json::value& right) {
    budget_.spend(sizeof(entry) + path_.size());
    out_.push_back(entry{path_, type, left, right});
  }

  // Compares two values at the current path: records a difference or opens a frame.
  bool visit(const json::value& left, const json::value& right) {
    if (left.is_null() && right.is_null()) return true;
    if (left.is_null()) {
      emit(change_kind::added, json::value(), right);
    } else if (right.is_null()) {
      emit(change_kind::removed, left, json::value());
    } else if (is_scalar(left) || is_scalar(right)) {
      if (!same_scalar(left, right)) emit(change_kind::modified, left, right);
    } else if (left.type() != right.type()) {
      emit(change_kind::modified, left, right);
    } else {
      stack_.emplace_back(left, right, path_.size());
    }
    return true;
  }

  void append_index(std::size_t i) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, i).ptr;
    path_.push_back('[');
    path_.append(digits, end);
    path_.push_back(']');
  }

  void append_key(std::string_view key) {
    if (!path_.empty()) path_.push_back('.');
    path_.append(key);
  }

  // Returns false once the frame's children are all visited.
  bool step_array(frame& f) {
    const auto left = f.left->items();
    const auto right = f.right->items();
    const std::size_t i = f.next++;
    if (i >= std::max(left.size(), right.size())) return false;
    append_index(i);
    if (i >= left.size()) {
      emit(change_kind::added, json::value(), right[i]);
    } else if (i >= right.size()) {
      emit(change_kind::removed, left[i], json::value());
    } else {
      visit(left[i], right[i]);
    }
    return true;
  }

  bool step_object(frame& f) {
    const auto left = f.left->members();
    const auto right = f.right->members();
    if (!f.right_keys) {
      if (f.next < left.size()) {
        const std::size_t i = f.next++;
        const json::member& m = left[i];
        append_key(m.name());
        const json::value* other = f.right_lookup.find(m.name(), i);
        if (!other) {
          emit(change_kind::removed, m.value(), json::value());
        } else {
          ++f.matched;
          visit(m.value(), *other);
        }
        return true;
      }
      // Every right key was matched by a left one: nothing is only on the right.
      if (f.matched == right.size()) return false;
      f.right_keys = true;
      f.next = 0;
    }
    while (f.next < right.size()) {
      const std::size_t i = f.next++;
      const json::member& m = right[i];
      if (f.left_lookup.find(m.name(), i)) continue;
      append_key(m.name());
      emit(change_kind::added, json::value(), m.value());
      return true;
    }
    return false;
  }

  std::vector<entry>& out_;
  std::vector<frame> stack_;
  std::string path_;
  output_budget budget_;
};

}  // namespace

result<std::vector<entry>> compare(const json::value& left, const json::value& right) {
  std::vector<entry> out;
  return walker(out).run(left, right);
}

std::string_view change_name(change_kind type) {
  switch (type) {
    case change_kind::added: return "added";
    case change_kind::removed: return "removed";
    case change_kind::modified: return "modified";
  }
  return "modified";
}

std::string_view display_path(std::string_view path) { return path.empty() ? "(root)" : path; }

std::string summary_text(std::size_t count) {
  if (count == 0) return "No differences";
  return std::to_string(count) + (count == 1 ? " difference found" : " differences found");
}

}  // namespace vellumtide::tools::diff
