/*
 * Streams XML through Expat and builds the JSON value bottom-up. A start tag pushes an
 * open_element; its end tag pops it, turns its attributes, text or children into a value, and
 * add_child files that value under the parent. members_, groups_ and text_ are shared stacks: an
 * open element owns the entries from its recorded start positions on, and they are cut back when
 * it ends. xml_to_json reports too deep a nesting as an error and falls back to the raw content
 * when no document results.
 */
#include "engine/workspace/convert/import_xml.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/json/builder.h"
#include "engine/text/position.h"
#include "engine/text/utf.h"

namespace vellumtide::workspace::convert {
namespace {

// An element is one JSON level below its parent and the root sits inside a wrapper object.
constexpr std::size_t kMaxElementDepth = json::kMaxDepth - 1;

// Expat takes lengths as int; larger texts go in pieces.
constexpr std::size_t kFeedBytes = std::size_t{1} << 28;

// Children with more distinct names than this are grouped through a hash map.
constexpr std::size_t kLinearGroupScan = 8;

// One child element's values under its name: the first value, and all of them in a list of
// more_values_ once the name repeats.
struct child_group {
  // Interned by builder_, so names are compared as pointers, here and in the hash index.
  const char* name;
  json::value first;
  std::size_t count = 1;
  std::size_t chain = 0;  // index into more_values_ of this group's list, when count > 1
};

struct open_element {
  std::size_t members_start;  // attributes, in members_
  std::size_t groups_start;   // children, in groups_
  std::size_t text_start;     // character data, in text_
  bool has_child = false;
  std::unordered_map<const char*, std::size_t>* index = nullptr;  // name -> group, when many
};

class xml_reader {
 public:
  // Keeps a view: the text must outlive read(), which moves builder_ out and so serves one call.
  explicit xml_reader(std::string_view content) : content_(content) {}

  // The document, or none when the content is not well-formed or nests too deeply; then
  // `too_deep_at` holds the byte offset of the element that went past the limit.
  std::optional<json::document> read(std::optional<std::size_t>& too_deep_at) {
    // Naming the encoding overrides one declared in the XML prolog.
    XML_Parser parser = XML_ParserCreate("UTF-8");
    parser_ = parser;
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &xml_reader::on_start, &xml_reader::on_end);
    XML_SetCharacterDataHandler(parser, &xml_reader::on_text);
    bool ok = true;
    std::size_t pos = 0;
    // Runs at least once, so that empty content still gets the final call in which Expat reports a
    // missing root. 600,000,000 bytes go in as two pieces of 268,435,456 and a last one of
    // 63,129,088.
    do {
      const std::size_t n = std::min(kFeedBytes, content_.size() - pos);
      const bool last = pos + n == content_.size();
      ok = XML_Parse(parser, content_.data() + pos, static_cast<int>(n), last) == XML_STATUS_OK;
      pos += n;
    } while (ok && pos < content_.size());
    XML_ParserFree(parser);
    too_deep_at = too_deep_at_;
    if (!ok || too_deep_at_ || !root_name_) return std::nullopt;
    const json::member wrapper(root_name_, root_);
    const json::value top = builder_.object(std::span<const json::member>(&wrapper, 1));
    return std::move(builder_).finish(top);
  }

 private:
  static void on_start(void* self, const XML_Char*, const XML_Char** attributes) {
    static_cast<xml_reader*>(self)->start(attributes);
  }
  static void on_end(void* self, const XML_Char* name) { static_cast<xml_reader*>(self)->end(name); }
  static void on_text(void* self, const XML_Char* s, int len) {
    auto* reader = static_cast<xml_reader*>(self);
    // Expat may deliver one run of text in several calls, hence the append. Text after a child is
    // dropped: an element holding x, a child b and then y keeps only b.
    if (!reader->open_.empty() && !reader->open_.back().has_child) reader->text_.append(s, static_cast<std::size_t>(len));
  }

  void start(const XML_Char** attributes) {
    // XML_StopParser may still let a callback through, and the refused element was never pushed;
    // without this guard and the one in end(), the wrong element would be popped.
    if (too_deep_at_) return;
    if (open_.size() >= kMaxElementDepth) {
      too_deep_at_ = static_cast<std::size_t>(XML_GetCurrentByteIndex(parser_));
      XML_StopParser(parser_, XML_FALSE);
      return;
    }
    if (!open_.empty()) {
      open_element& parent = open_.back();
      if (!parent.has_child) {
        parent.has_child = true;
        text_.resize(parent.text_start);
      }
    }
    open_.push_back({members_.size(), groups_.size(), text_.size()});
    for (const XML_Char** a = attributes; *a; a += 2) {
      attribute_name_.clear();
      attribute_name_.push_back('@');
      attribute_name_.append(a[0], std::char_traits<char>::length(a[0]));
      members_.push_back(builder_.make_member(attribute_name_, builder_.string(a[1])));
    }
  }

  // The value is built first, because it reads the tails of the stacks. They are cut back before
  // add_child, which takes everything in groups_ from the parent's start to the end as the
  // parent's children.
  void end(const XML_Char* name) {
    if (too_deep_at_) return;
    const open_element element = open_.back();
    open_.pop_back();
    const json::value v = element.has_child ? object_of(element) : leaf_of(element);
    members_.resize(element.members_start);
    groups_.resize(element.groups_start);
    text_.resize(element.text_start);
    if (open_.empty()) {
      root_name_ = builder_.intern(name);
      root_ = v;
    } else {
      add_child(builder_.intern(name), v);
    }
  }

  // Without attributes the trimmed text is the whole value, "" for an empty element. With them it
  // becomes "#text", left out when blank: id="1" and text " hi " give {"@id": "1", "#text": "hi"}.
  json::value leaf_of(const open_element& element) {
    const std::string_view text = text::trim_js_whitespace(std::string_view(text_).substr(element.text_start));
    if (members_.size() == element.members_start) return builder_.string(text);
    if (!text.empty()) members_.push_back(builder_.make_member("#text", builder_.string(text)));
    return builder_.object(std::span<const json::member>(members_).subspan(element.members_start));
  }

  // Groups follow the attributes in order of first appearance, so children a=1, b=2, a=3 give a:
  // ["1", "3"], then b: "2". Lists and indexes go back to their pools emptied, as the next taker
  // expects.
  json::value object_of(const open_element& element) {
    for (std::size_t g = element.groups_start; g < groups_.size(); ++g) {
      const child_group& group = groups_[g];
      json::value v = group.first;
      if (group.count > 1) {
        std::vector<json::value>& values = more_values_[group.chain];
        v = builder_.array(std::span<const json::value>(values));
        values.clear();
        chains_free_.push_back(group.chain);
      }
      members_.push_back(json::member(group.name, v));
    }
    if (element.index) {
      indexes_free_.push_back(element.index);
      element.index->clear();
    }
    return builder_.object(std::span<const json::member>(members_).subspan(element.members_start));
  }

  void add_child(const char* name, const json::value& v) {
    open_element& parent = open_.back();
    const std::size_t count = groups_.size() - parent.groups_start;
    std::size_t found = SIZE_MAX;
    if (parent.index) {
      if (const auto it = parent.index->find(name); it != parent.index->end()) found = it->second;
    } else {
      for (std::size_t g = parent.groups_start; g < groups_.size(); ++g) {
        if (groups_[g].name == name) found = g;
      }
    }
    if (found == SIZE_MAX) {
      groups_.push_back({name, v});
      if (parent.index) {
        (*parent.index)[name] = groups_.size() - 1;
      } else if (count + 1 > kLinearGroupScan) {
        // count is from before the push: adding the ninth distinct name makes 8 + 1 > 8, and the
        // index is filled with all nine. Its positions stay valid, since deeper elements only add
        // and remove groups above them.
        parent.index = take_index();
        for (std::size_t g = parent.groups_start; g < groups_.size(); ++g) (*parent.index)[groups_[g].name] = g;
      }
      return;
    }
    child_group& group = groups_[found];
    // The second value starts the list with the stored first one, then adds itself; from the third
    // on, the value is just appended. A name met once never takes a list.
    if (group.count++ == 1) {
      group.chain = take_chain();
      more_values_[group.chain].push_back(group.first);
    }
    more_values_[group.chain].push_back(v);
  }

  // The unique_ptr keeps the map's address fixed while indexes_ grows, so open elements can hold
  // plain pointers.
  std::unordered_map<const char*, std::size_t>* take_index() {
    if (!indexes_free_.empty()) {
      auto* index = indexes_free_.back();
      indexes_free_.pop_back();
      return index;
    }
    indexes_.push_back(std::make_unique<std::unordered_map<const char*, std::size_t>>());
    return indexes_.back().get();
  }

  std::size_t take_chain() {
    if (!chains_free_.empty()) {
      const std::size_t chain = chains_free_.back();
      chains_free_.pop_back();
      return chain;
    }
    more_values_.emplace_back();
    return more_values_.size() - 1;
  }

  std::string_view content_;
  XML_Parser parser_ = nullptr;
  json::document_builder builder_;
  std::vector<open_element> open_;
  std::vector<json::member> members_;
  std::vector<child_group> groups_;
  std::vector<std::vector<json::value>> more_values_;
  std::vector<std::size_t> chains_free_;
  std::vector<std::unique_ptr<std::unordered_map<const char*, std::size_t>>> indexes_;
  std::vector<std::unordered_map<const char*, std::size_t>*> indexes_free_;
  std::string text_;
  std::string attribute_name_;
  const char* root_name_ = nullptr;
  json::value root_;
  std::optional<std::size_t> too_deep_at_;
};

}  // namespace

result<json::document> xml_to_json(std::string_view content) {
  std::optional<std::size_t> too_deep_at;
  xml_reader reader(content);
  std::optional<json::document> doc = reader.read(too_deep_at);
  // Tested first: a stopped parse also yields no document, and would otherwise pass for malformed
  // XML and come back as "_raw".
  if (too_deep_at) {
    const text_position at = text::position_of(content, *too_deep_at);
    return error{error_kind::limit,
                 "Elements nest deeper than " + std::to_string(kMaxElementDepth) + " levels" + text::at_line_column(at), at};
  }
  if (doc) return std::move(*doc);
  json::document_builder builder;
  const json::member raw = builder.make_member("_raw", builder.string(content));
  const json::value top = builder.object(std::span<const json::member>(&raw, 1));
  return std::move(builder).finish(top);
}

}  // namespace vellumtide::workspace::convert
