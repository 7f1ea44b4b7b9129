#pragma once
// Builds documents. Readers (the strict parse, the repair, the import conversions) use the
// streaming calls in the order they meet the text; code that computes values uses the
// direct calls. Both apply the member order and duplicate rules of value.h.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/member_stack.h"
#include "engine/json/value.h"

namespace vellumtide::json {

class document_builder {
 public:
  document_builder();
  ~document_builder();
  document_builder(const document_builder&) = delete;
  document_builder& operator=(const document_builder&) = delete;

  // --- direct calls ---
  value string(std::string_view wtf8);
  value array(std::span<const value> items);
  // Members may come from any document; names are re-interned here.
  value object(std::span<const member> members);
  value object(std::span<const std::pair<std::string_view, value>> members);
  value object(std::initializer_list<std::pair<std::string_view, value>> members) {
    return object(std::span(members.begin(), members.size()));
  }
  member make_member(std::string_view name, const value& v) { return member(intern(name), v); }

  // Keeps another document's storage alive, so its values can be placed in this one as
  // they are.
  void retain(const document& other);
  // Keeps `owner` alive with the document, for strings made by text_string from the text it holds.
  void keep_text(std::shared_ptr<const void> owner) { texts_.push_back(std::move(owner)); }
  // A string whose bytes stay where they are, in a text kept by keep_text.
  value text_string(std::string_view wtf8) const noexcept;

  // --- streaming calls ---
  void begin_array();
  void begin_object();
  // Open containers; a reader refuses input that would go past kMaxDepth.
  std::size_t depth() const noexcept { return frames_.size(); }
  bool in_object() const noexcept { return !frames_.empty() && frames_.back().is_object; }
  // The next member's name; call before add() inside an object.
  void add_name(std::string_view wtf8) { pending_name_ = intern_predicted(wtf8); }
  // Appends to the innermost open container.
  void add(const value& v) {
    stack_.emplace_back(pending_name_, v);
    pending_name_ = nullptr;
  }
  // Closes the innermost container, appends it to its parent (if any) and returns it.
  value end();

  // Room for a string of at most `max_bytes`, to be written in place and then sealed with
  // the number of bytes used. Lets a reader decode escapes without a second copy.
  char* reserve_string(std::size_t max_bytes);
  value seal_string(char* data, std::size_t max_bytes, std::size_t used);

  // Interned member name: one copy per distinct name in the document.
  const char* intern(std::string_view name);

  document finish(const value& root) &&;

 private:
  struct frame {
    std::size_t start;
    const char* name;  // the container's own member name in its parent
    bool is_object;
  };
  struct intern_slot {
    std::uint64_t hash;
    const char* name;
  };

  value close_object(std::size_t start);
  value* keep_stack_as_items();
  value store_members(std::span<const member> members);
  void grow_interned();
  // Records of one shape repeat their names in the same places, so the name last seen at
  // this depth and position is tried before the hash table.
  const char* intern_predicted(std::string_view name);

  std::shared_ptr<arena> arena_;
  std::vector<std::shared_ptr<const arena>> retained_;
  std::vector<std::shared_ptr<const void>> texts_;
  member_stack stack_;
  std::vector<frame> frames_;
  const char* pending_name_ = nullptr;
  std::vector<intern_slot> interned_;
  std::size_t interned_count_ = 0;
  static constexpr std::size_t kPredictedDepths = 32;
  static constexpr std::size_t kPredictedPositions = 64;
  std::vector<const char*> predicted_;
  std::vector<std::pair<const char*, std::uint32_t>> scratch_;
  std::vector<member> members_scratch_;
};

}  // namespace vellumtide::json
