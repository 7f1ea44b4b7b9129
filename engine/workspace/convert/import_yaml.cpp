/*
 * Turns YAML into a JSON document in one pass over libyaml's events. read() hands scalars, aliases
 * and collection boundaries to handlers that feed a json::document_builder; open_ tracks the
 * collections in progress, and its top decides whether the next node is a mapping key or a value.
 * Handlers return nothing and record trouble in failure_, which read() checks after each event it
 * dispatches. Anchors keep their built values for later aliases, with limits on depth and on alias
 * weight.
 */
#include "engine/workspace/convert/import_yaml.h"

#include <yaml.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/json/builder.h"
#include "engine/json/write.h"
#include "engine/workspace/convert/yaml_error.h"
#include "engine/workspace/convert/yaml_scalar.h"

namespace vellumtide::workspace::convert {
namespace {

// Marks a collection that has no anchor.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Mappings with more keys than this check uniqueness through a hash set.
constexpr std::size_t kLinearKeyScan = 16;

std::string_view text_of(const yaml_char_t* s) { return s ? reinterpret_cast<const char*>(s) : std::string_view(); }

// An anchored node and its alias bookkeeping. Its weight, fixed at its first use, is the
// largest of 1 (when it holds a scalar) and uses × weight of every alias inside it.
struct anchor_info {
  json::value value;
  std::size_t height = 0;  // JSON levels the value spans
  bool open = true;        // its collection has not ended yet
  bool has_scalar = false;
  bool weighed = false;
  std::size_t uses = 0;
  std::size_t weight = 0;
  std::size_t aliases_begin = 0;  // the aliases inside it, as a range of alias_log_
  std::size_t aliases_end = 0;
};

// What makes two mapping keys the same: the resolved type and the interned text, within one
// mapping.
struct key_identity {
  // Serial of the mapping. many_keys_ is shared and keeps the keys of ended mappings until the
  // next document, so without this a key could clash with one from another mapping.
  std::uint64_t mapping;
  yaml_scalar::type kind;
  const char* name;
  bool operator==(const key_identity&) const = default;
};
struct key_identity_hash {
  std::size_t operator()(const key_identity& k) const noexcept {
    return std::hash<const void*>()(k.name) ^ (k.mapping * 0x9E3779B97F4A7C15ULL) ^ static_cast<std::size_t>(k.kind);
  }
};

struct open_collection {
  bool is_map = false;
  bool expecting_key = true;  // mappings only
  bool key_capture = false;   // a collection used as a mapping key; built on its own builder
  json::document_builder* builder = nullptr;
  std::size_t anchor = kNone;
  // 1 for the collection itself; a child raises it to the child's height + 1, so for [[x]] the
  // outer one goes from 1 to 2.
  std::size_t height = 1;
  std::size_t keys_start = 0;
  std::uint64_t serial = 0;
  std::size_t scalars_begin = 0;
  yaml_mark start{};
};

// Frees the event on each way out of the loop body, early returns included, once a successful
// parse has set `filled`. Views into the event's text must not outlive the iteration.
class parser_event {
 public:
  parser_event() = default;
  ~parser_event() {
    if (filled) yaml_event_delete(&event);
  }
  parser_event(const parser_event&) = delete;
  parser_event& operator=(const parser_event&) = delete;
  yaml_event_t event{};
  bool filled = false;
};

yaml_mark mark_of(const yaml_mark_t& m) { return {m.line, m.column}; }

class yaml_reader {
 public:
  explicit yaml_reader(std::string_view source) : source_(source) {
    yaml_parser_initialize(&parser_);
    yaml_parser_set_input_string(&parser_, reinterpret_cast<const unsigned char*>(source.data()), source.size());
  }
  ~yaml_reader() { yaml_parser_delete(&parser_); }
  yaml_reader(const yaml_reader&) = delete;
  yaml_reader& operator=(const yaml_reader&) = delete;

  result<json::document> read() {
    for (;;) {
      parser_event e;
      if (!yaml_parser_parse(&parser_, &e.event)) return parser_error();
      e.filled = true;
      const yaml_event_t& ev = e.event;
      switch (ev.type) {
        case YAML_DOCUMENT_START_EVENT: start_document(); break;
        case YAML_DOCUMENT_END_EVENT: end_document(); break;
        case YAML_SCALAR_EVENT: on_scalar(ev); break;
        case YAML_ALIAS_EVENT: on_alias(ev); break;
        case YAML_SEQUENCE_START_EVENT:
          on_collection_start(false, text_of(ev.data.sequence_start.anchor), mark_of(ev.start_mark));
          break;
        case YAML_MAPPING_START_EVENT:
          on_collection_start(true, text_of(ev.data.mapping_start.anchor), mark_of(ev.start_mark));
          break;
        case YAML_SEQUENCE_END_EVENT:
        case YAML_MAPPING_END_EVENT: on_collection_end(); break;
        case YAML_STREAM_END_EVENT:
          if (first_) return std::move(*first_);
          // A stream without documents converts to null.
          return json::document_builder().finish(json::value());
        default: break;
      }
      if (failure_) return std::move(*failure_);
    }
  }

 private:
  // --- documents ---

  void start_document() {
    // Anchors and keys belong to one document. serial_ and scalars_seen_ run on, since serials are
    // only compared for equality and the scalar counts only with each other.
    anchors_.clear();
    anchor_ids_.clear();
    alias_log_.clear();
    keys_.clear();
    many_keys_.clear();
    open_.clear();
    builders_.clear();
    builders_.push_back(std::make_unique<json::document_builder>());
    root_ = json::value();
  }

  void end_document() {
    // Later documents are read only for their errors.
    if (!first_) first_ = std::move(*builders_.front()).finish(root_);
    builders_.clear();
  }

  // --- nodes ---

  bool at_key() const { return !open_.empty() && open_.back().is_map && open_.back().expecting_key; }
  // Collections inside a captured key inherit its separate builder through open_; with nothing
  // open, the document's own is used.
  json::document_builder& builder() { return open_.empty() ? *builders_.front() : *open_.back().builder; }

  // Puts a finished scalar or alias in its parent. In a mapping it was a value, so a key comes
  // next; in a sequence at_key() ignores the flag.
  void place(const json::value& v, std::size_t height) {
    if (open_.empty()) {
      root_ = v;
      return;
    }
    open_collection& top = open_.back();
    top.builder->add(v);
    top.height = std::max(top.height, height + 1);
    top.expecting_key = true;
  }

  // Names a member in the open mapping; clearing expecting_key makes the next node its value. With
  // check_unique false the key is neither compared nor remembered.
  void add_key(std::string_view text, yaml_scalar::type kind, bool check_unique, yaml_mark at) {
    open_collection& top = open_.back();
    const char* name = top.builder->intern(text);
    if (check_unique && !is_new_key({top.serial, kind, name}, top)) {
      fail(located_yaml_message("Map keys must be unique", source_, at));
      return;
    }
    top.builder->add_name(text);
    top.expecting_key = false;
  }

  // Scans the mapping's own tail of keys_ up to 16 keys. Adding the 16th copies them all to
  // many_keys_; from the 17th on keys_ is left as it is, so the count remains 16 and the set alone
  // decides.
  bool is_new_key(const key_identity& key, const open_collection& map) {
    const std::size_t count = keys_.size() - map.keys_start;
    if (count < kLinearKeyScan) {
      for (std::size_t i = map.keys_start; i < keys_.size(); ++i) {
        if (keys_[i] == key) return false;
      }
      keys_.push_back(key);
      if (count + 1 == kLinearKeyScan) many_keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(map.keys_start), keys_.end());
      return true;
    }
    return many_keys_.insert(key).second;
  }

  void on_scalar(const yaml_event_t& ev) {
    ++scalars_seen_;
    const auto& s = ev.data.scalar;
    const std::string_view raw(reinterpret_cast<const char*>(s.value), s.length);
    yaml_scalar resolved;
    // Only plain untagged scalars are typed by their text; a quoted or block scalar without a tag
    // goes through neither resolver.
    if (s.tag) {
      resolved = resolve_tagged_scalar(text_of(s.tag), raw);
    } else if (s.style == YAML_PLAIN_SCALAR_STYLE) {
      resolved = resolve_plain_scalar(raw);
    }
    json::value v;
    switch (resolved.kind) {
      case yaml_scalar::type::null: break;
      case yaml_scalar::type::boolean: v = json::value::boolean(resolved.boolean); break;
      case yaml_scalar::type::number: v = json::value::number(resolved.number); break;
      case yaml_scalar::type::string: v = builder().string(raw); break;
    }
    // Defined before the key test, so an anchor on a key works too: &k name: *k gives {"name":
    // "name"}.
    if (const std::string_view name = text_of(s.anchor); !name.empty()) {
      anchor_info a;
      a.value = v;
      a.open = false;
      a.has_scalar = true;
      a.aliases_begin = a.aliases_end = alias_log_.size();
      define_anchor(name, a);
    }
    if (at_key()) {
      // NaN is never equal to itself, so it never repeats a key.
      const bool comparable = !(resolved.kind == yaml_scalar::type::number && resolved.number != resolved.number);
      return add_key(yaml_key_text(resolved, raw), resolved.kind, comparable, mark_of(ev.start_mark));
    }
    place(v, 0);
  }

  // A repeated name points to the newest anchor, while older entries stay, because alias_log_
  // refers to anchors by index.
  void define_anchor(std::string_view name, const anchor_info& a) {
    anchors_.push_back(a);
    anchor_ids_[std::string(name)] = anchors_.size() - 1;
  }

  void on_alias(const yaml_event_t& ev) {
    const std::string_view name = text_of(ev.data.alias.anchor);
    const yaml_mark at = mark_of(ev.start_mark);
    const auto found = anchor_ids_.find(std::string(name));
    if (found == anchor_ids_.end()) {
      return fail(located_yaml_message("Unresolved alias (the anchor must be set before the alias): " + std::string(name),
                                       source_, at));
    }
    const std::size_t id = found->second;
    // The value does not exist until the collection ends, and a node containing itself has no JSON
    // form.
    if (anchors_[id].open) {
      return fail(located_yaml_message("Alias *" + std::string(name) + " is inside the node it names", source_, at));
    }
    if (!anchors_[id].weighed) {
      anchor_info& a = anchors_[id];
      // Example: a is a scalar, weight 1. b is [*a, *a]: it holds no scalar of its own, but a has
      // 2 uses, so b weighs max(0, 2 × 1) = 2, and three uses of b come to 6. Inner anchors
      // already have their weight, since it was set when their alias was met.
      std::size_t weight = a.has_scalar ? 1 : 0;
      for (std::size_t i = a.aliases_begin; i < a.aliases_end; ++i) {
        const anchor_info& inner = anchors_[alias_log_[i]];
        weight = std::max(weight, inner.uses * inner.weight);
      }
      a.weight = weight;
      a.weighed = true;
    }
    anchor_info& a = anchors_[id];
    // Counts this use before testing, so the alias that crosses the limit is itself refused.
    if (++a.uses * a.weight > kMaxAliasWeight) {
      return fail(error{error_kind::limit, std::string(kAliasBoundMessage), std::nullopt});
    }
    // An alias brings its levels along: height 2 inside 3 open collections reaches level 5.
    if (open_.size() + a.height > json::kMaxDepth) return fail(too_deep(at));
    alias_log_.push_back(id);
    // As a key, the value is turned into text according to its type. These keys skip the
    // uniqueness check.
    if (at_key()) {
      const json::value& v = a.value;
      switch (v.type()) {
        case json::kind::null: return add_key("", yaml_scalar::type::null, false, at);
        case json::kind::boolean: return add_key(v.as_bool() ? "true" : "false", yaml_scalar::type::boolean, false, at);
        case json::kind::number:
          return add_key(yaml_key_text({yaml_scalar::type::number, false, v.as_number()}, {}), yaml_scalar::type::number,
                         false, at);
        case json::kind::string: return add_key(v.as_string(), yaml_scalar::type::string, false, at);
        default: return add_key(json::write(v, json::layout::compact), yaml_scalar::type::string, false, at);
      }
    }
    place(a.value, a.height);
  }

  void on_collection_start(bool is_map, std::string_view anchor, yaml_mark at) {
    if (open_.size() + 1 > json::kMaxDepth) return fail(too_deep(at));
    open_collection c;
    c.is_map = is_map;
    c.start = at;
    // at_key() still looks at the parent here, because c is not pushed until the end.
    if (at_key()) {
      // A mapping key that is itself a collection: build it apart, then use its text as the name.
      builders_.push_back(std::make_unique<json::document_builder>());
      c.key_capture = true;
      c.builder = builders_.back().get();
    } else {
      c.builder = &builder();
    }
    if (is_map) {
      c.builder->begin_object();
    } else {
      c.builder->begin_array();
    }
    c.serial = ++serial_;
    c.keys_start = keys_.size();
    c.scalars_begin = scalars_seen_;
    if (!anchor.empty()) {
      anchor_info a;
      a.aliases_begin = alias_log_.size();
      // Registered while still open, which is how on_alias recognises an alias inside its own
      // node.
      define_anchor(anchor, a);
      c.anchor = anchors_.size() - 1;
    }
    open_.push_back(c);
  }

  void on_collection_end() {
    // Copied and popped first, so that builder() and add_key() below act on the parent.
    const open_collection c = open_.back();
    open_.pop_back();
    // Brings the enclosing mapping's key count back to what it was, which is_new_key relies on.
    keys_.resize(c.keys_start);
    const json::value v = c.builder->end();
    if (c.anchor != kNone) {
      anchor_info& a = anchors_[c.anchor];
      a.value = v;
      a.height = c.height;
      a.open = false;
      // True if a scalar was met at some depth since the start; aliases do not raise the counter.
      a.has_scalar = scalars_seen_ > c.scalars_begin;
      a.aliases_end = alias_log_.size();
    }
    if (c.key_capture) {
      // Captured keys nested in this one have already been popped, so back() is this key's
      // builder. The key's height is not passed to the parent, since it ends up as text.
      json::document key_doc = std::move(*builders_.back()).finish(v);
      builders_.pop_back();
      builder().retain(key_doc);  // anchors inside the key stay usable
      add_key(json::write(v, json::layout::compact), yaml_scalar::type::string, false, c.start);
      return;
    }
    if (open_.empty()) {
      root_ = v;
      return;
    }
    // The builder has already appended the collection to its parent.
    open_collection& parent = open_.back();
    parent.height = std::max(parent.height, c.height + 1);
    parent.expecting_key = true;
  }

  // --- errors ---

  error too_deep(yaml_mark at) const {
    return {error_kind::limit,
            located_yaml_message("Nesting deeper than " + std::to_string(json::kMaxDepth) + " levels", source_, at),
            std::nullopt};
  }

  void fail(std::string message) { fail(error{error_kind::syntax, std::move(message), std::nullopt}); }
  // The first failure is kept; a later one does not replace it.
  void fail(error e) {
    if (!failure_) failure_ = std::move(e);
  }

  error parser_error() const {
    const std::string_view problem = parser_.problem ? parser_.problem : "";
    // libyaml locates reader errors, such as bad bytes, by byte offset rather than by mark.
    const yaml_mark at = parser_.error == YAML_READER_ERROR ? yaml_mark_of_offset(source_, parser_.problem_offset)
                                                            : mark_of(parser_.problem_mark);
    return {error_kind::syntax, located_yaml_message(problem, source_, at), std::nullopt};
  }

  std::string_view source_;
  yaml_parser_t parser_{};
  std::optional<json::document> first_;
  std::optional<error> failure_;

  std::vector<std::unique_ptr<json::document_builder>> builders_;  // the document's, then keys'
  std::vector<open_collection> open_;
  json::value root_;

  std::vector<anchor_info> anchors_;
  std::unordered_map<std::string, std::size_t> anchor_ids_;  // name -> latest anchor
  std::vector<std::size_t> alias_log_;                        // anchors, one per alias met
  std::size_t scalars_seen_ = 0;

  std::vector<key_identity> keys_;  // keys of the open mappings, innermost last
  std::unordered_set<key_identity, key_identity_hash> many_keys_;
  std::uint64_t serial_ = 0;
};

}  // namespace

// The reader only views the content, which must stay alive until read() returns.
result<json::document> yaml_to_json(std::string_view content) {
  yaml_reader reader(content);
  return reader.read();
}

}  // namespace vellumtide::workspace::convert
