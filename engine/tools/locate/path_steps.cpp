#include "engine/tools/locate/path_steps.h"

#include <charconv>

namespace vellumtide::tools::locate {
namespace {

// A value on the way down, the place in the path text after the steps that reached it, and
// how many of its readings have been tried.
struct frame {
  const json::value* value;
  std::size_t at;
  std::size_t tried = 0;
};

// "[i]" at `at`: the index and the place after the "]".
std::optional<std::pair<std::size_t, std::size_t>> index_step(std::string_view path, std::size_t at) {
  if (at >= path.size() || path[at] != '[') return std::nullopt;
  std::size_t index = 0;
  const char* first = path.data() + at + 1;
  const char* last = path.data() + path.size();
  const auto [end, problem] = std::from_chars(first, last, index);
  if (problem != std::errc() || end == last || *end != ']') return std::nullopt;
  return std::pair{index, static_cast<std::size_t>(end - path.data()) + 1};
}

// Whether the member name `key` reads at `at`, ending where a step or the path ends.
bool key_reads_at(std::string_view path, std::size_t at, std::string_view key) {
  if (path.substr(at, key.size()) != key) return false;
  const std::size_t after = at + key.size();
  return after == path.size() || path[after] == '.' || path[after] == '[';
}

std::optional<std::vector<path_step>> resolve_difference_path(const json::value& root, std::string_view path) {
  std::vector<frame> frames{{&root, 0}};
  std::vector<path_step> steps;
  while (!frames.empty()) {
    frame& f = frames.back();
    if (f.at == path.size()) return steps;
    bool stepped = false;
    if (f.value->is_array() && f.tried == 0) {
      f.tried = 1;  // an index reads one way only
      const auto step = index_step(path, f.at);
      if (step && step->first < f.value->size()) {
        steps.push_back({true, step->first, {}});
        frames.push_back({&f.value->items()[step->first], step->second});
        stepped = true;
      }
    } else if (f.value->is_object()) {
      // A key follows a dot, except the first step from the root.
      const std::size_t key_at = f.at == 0 ? 0 : f.at + 1;
      const bool dotted = f.at == 0 || path[f.at] == '.';
      const auto members = f.value->members();
      while (dotted && !stepped && f.tried < members.size()) {
        const json::member& m = members[f.tried++];
        if (!key_reads_at(path, key_at, m.name())) continue;
        steps.push_back({false, 0, m.name()});
        frames.push_back({&m.value(), key_at + m.name().size()});
        stepped = true;
      }
    }
    if (stepped) continue;
    // No reading left here: back up and try the parent's next one.
    frames.pop_back();
    if (!steps.empty()) steps.pop_back();
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<path_step>> resolve_path(const json::value& root, std::string_view path, path_notation notation) {
  if (notation == path_notation::validation) {
    if (path == "root") return std::vector<path_step>{};
    // A root array's elements carry the root's name; a root object's members do not.
    if (root.is_array() && path.starts_with("root[")) path.remove_prefix(4);
  }
  return resolve_difference_path(root, path);
}

}  // namespace vellumtide::tools::locate
