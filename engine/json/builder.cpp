/*
 * Collects the children of all open containers on one shared stack, where each frame records the
 * position its container starts at. Closing a container stores its slice of the stack in the
 * arena, cuts the stack back and appends the resulting value to the parent. Names are interned
 * first, so two members of this builder have the same name exactly when their pointers are equal,
 * and closing an object relies on that. finish() moves the storage into the document and ends the
 * builder's use.
 */
#include "engine/json/builder.h"

#include <algorithm>
#include <cstring>

#include "engine/json/arena.h"
#include "engine/json/big_block.h"

namespace vellumtide::json {
namespace {

constexpr std::size_t kLinearDuplicateScan = 16;

// Mixes eight bytes at a time and pads the last one to seven with zeros. The length goes into the
// starting value, so a name and the same name followed by a zero byte start from different states.
std::uint64_t hash_bytes(const char* p, std::size_t n) noexcept {
  std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ n;
  while (n >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    h = (h ^ w) * 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 31;
    p += 8;
    n -= 8;
  }
  if (n) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, n);
    h = (h ^ w) * 0x94D049BB133111EBULL;
    h ^= h >> 29;
  }
  h *= 0xFF51AFD7ED558CCDULL;
  return h ^ (h >> 33);
}

// Works only on pointers that intern() returned, because the length is read from the four bytes in
// front of the name.
std::string_view name_of(const char* interned) noexcept {
  std::uint32_t length;
  std::memcpy(&length, interned - 4, sizeof length);
  return {interned, length};
}

}  // namespace

// The table size must be a power of two, since probing masks the hash with size - 1; it starts at
// 256 and only doubles.
document_builder::document_builder()
    : arena_(std::make_shared<arena>()), interned_(256), predicted_(kPredictedDepths * kPredictedPositions) {}

const char* document_builder::intern_predicted(std::string_view name) {
  const std::size_t depth = frames_.size();
  // Counts the members already added to the open container. The third name at depth 2 has position
  // 2, so its guess is in slot 2 * 64 + 2 = 130.
  const std::size_t position = frames_.empty() ? 0 : stack_.size() - frames_.back().start;
  if (depth >= kPredictedDepths || position >= kPredictedPositions) return intern(name);
  const char*& guess = predicted_[depth * kPredictedPositions + position];
  // A wrong guess costs one comparison and is then replaced, so the result is the same pointer
  // intern() would give.
  if (guess && name_of(guess) == name) return guess;
  guess = intern(name);
  return guess;
}
document_builder::~document_builder() = default;

const char* document_builder::intern(std::string_view name) {
  const std::uint64_t h = hash_bytes(name.data(), name.size());
  const std::size_t mask = interned_.size() - 1;
  // Linear probing from the hash's own slot. The loop ends because the table is kept at most half
  // full, so an empty slot is always met.
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    intern_slot& slot = interned_[i];
    if (!slot.name) {
      // Stored as [array index][length][bytes], so a member needs only the pointer.
      auto* block = static_cast<char*>(arena_->allocate(8 + name.size(), 4));
      const std::uint32_t index = array_index_of(name);
      const auto length = static_cast<std::uint32_t>(name.size());
      std::memcpy(block, &index, 4);
      std::memcpy(block + 4, &length, 4);
      if (!name.empty()) std::memcpy(block + 8, name.data(), name.size());
      slot = {h, block + 8};
      // The slot is filled before growing, since growing copies only what the table holds. With
      // 256 slots this happens at the 129th name. The name itself stays in the arena, so the
      // returned pointer remains valid.
      if (++interned_count_ * 2 > interned_.size()) grow_interned();
      return block + 8;
    }
    if (slot.hash == h && name_of(slot.name) == name) return slot.name;
  }
}

void document_builder::grow_interned() {
  std::vector<intern_slot> bigger(interned_.size() * 2);
  const std::size_t mask = bigger.size() - 1;
  for (const intern_slot& slot : interned_) {
    if (!slot.name) continue;
    // The stored hash is reused and names are not compared, because the old table holds each name
    // once.
    std::size_t i = slot.hash & mask;
    while (bigger[i].name) i = (i + 1) & mask;
    bigger[i] = slot;
  }
  interned_.swap(bigger);
}

value document_builder::string(std::string_view wtf8) {
  if (wtf8.size() <= value::kInlineCapacity) return value::inline_string(wtf8);
  auto* data = static_cast<char*>(arena_->allocate(wtf8.size(), 1));
  std::memcpy(data, wtf8.data(), wtf8.size());
  return value::heap(kind::string, data, static_cast<std::uint32_t>(wtf8.size()));
}

// Short strings are copied into the value, so only longer ones depend on the text being kept.
value document_builder::text_string(std::string_view wtf8) const noexcept {
  if (wtf8.size() <= value::kInlineCapacity) return value::inline_string(wtf8);
  return value::heap(kind::string, wtf8.data(), static_cast<std::uint32_t>(wtf8.size()));
}

char* document_builder::reserve_string(std::size_t max_bytes) {
  return static_cast<char*>(arena_->allocate(max_bytes, 1));
}

value document_builder::seal_string(char* data, std::size_t max_bytes, std::size_t used) {
  if (used <= value::kInlineCapacity) {
    // The bytes are copied into the value before their room is given back. Giving back works only
    // if nothing else was allocated from the arena since reserve_string(); otherwise the room
    // stays taken.
    const value v = value::inline_string({data, used});
    arena_->shrink_last(data, max_bytes, 0);
    return v;
  }
  arena_->shrink_last(data, max_bytes, used);
  return value::heap(kind::string, data, static_cast<std::uint32_t>(used));
}

value document_builder::array(std::span<const value> items) {
  // An empty array takes no arena space: it is a null pointer with a count of 0.
  if (items.empty()) return value::heap(kind::array, nullptr, 0);
  auto* data = static_cast<value*>(arena_->allocate(items.size_bytes(), alignof(value)));
  std::memcpy(static_cast<void*>(data), items.data(), items.size_bytes());
  return value::heap(kind::array, data, static_cast<std::uint32_t>(items.size()));
}

value document_builder::store_members(std::span<const member> members) {
  if (members.empty()) return value::heap(kind::object, nullptr, 0);
  auto* data = static_cast<member*>(arena_->allocate(members.size_bytes(), alignof(member)));
  std::memcpy(static_cast<void*>(data), members.data(), members.size_bytes());
  return value::heap(kind::object, data, static_cast<std::uint32_t>(members.size()));
}

value document_builder::object(std::span<const member> members) {
  // The members go on top of whatever the open containers have gathered and are cut off again
  // afterwards, so this can be called in the middle of streaming.
  const std::size_t start = stack_.size();
  for (const member& m : members) stack_.emplace_back(intern(m.name()), m.value());
  const value v = close_object(start);
  stack_.truncate(start);
  return v;
}

value document_builder::object(std::span<const std::pair<std::string_view, value>> members) {
  const std::size_t start = stack_.size();
  for (const auto& [name, v] : members) stack_.emplace_back(intern(name), v);
  const value v = close_object(start);
  stack_.truncate(start);
  return v;
}

void document_builder::begin_array() {
  // The container's own name is set aside in its frame, because its children will use
  // pending_name_ for theirs; end() takes it from there.
  frames_.push_back({stack_.size(), pending_name_, false});
  pending_name_ = nullptr;
}

void document_builder::begin_object() {
  frames_.push_back({stack_.size(), pending_name_, true});
  pending_name_ = nullptr;
}

value document_builder::end() {
  const frame f = frames_.back();
  frames_.pop_back();
  value v;
  if (f.is_object) {
    v = close_object(f.start);
  } else {
    const std::size_t n = stack_.size() - f.start;
    value* data = nullptr;
    // Only the outermost array can keep the block, since the stack then holds nothing but its
    // elements. Below kBigBlockThreshold they are copied into the arena like those of other
    // arrays.
    if (frames_.empty() && f.start == 0 && n * sizeof(value) >= kBigBlockThreshold) {
      data = keep_stack_as_items();
    } else if (n) {
      data = static_cast<value*>(arena_->allocate(n * sizeof(value), alignof(value)));
      for (std::size_t i = 0; i < n; ++i) data[i] = stack_[f.start + i].value();
    }
    v = value::heap(kind::array, data, static_cast<std::uint32_t>(n));
  }
  stack_.truncate(f.start);
  // The outermost container has no parent to join, so it reaches the caller only as the return
  // value, ready to be passed to finish().
  if (!frames_.empty()) stack_.emplace_back(f.name, v);
  return v;
}

// The outermost array's elements fill the stack from its start: the document keeps the
// stack's block, its members packed down to values in place, instead of a copy (a huge
// array would have held its elements twice at the end of its parse).
value* document_builder::keep_stack_as_items() {
  const std::size_t n = stack_.size();
  auto* items = static_cast<char*>(static_cast<void*>(stack_.data()));
  // Going forward is what makes packing in place work: a value is smaller than its slot, so each
  // write ends before the next slot to be read.
  for (std::size_t i = 0; i < n; ++i) {
    const value v = stack_[i].value();  // the value's bytes overlap its slot's at the start
    std::memcpy(items + i * sizeof(value), &v, sizeof v);
  }
  const member_stack::block block = stack_.release();
  void* kept = resize_big_block(block.data, block.bytes, n * sizeof(value));
  // The size must be the one the block was resized to, because freeing uses it to choose between
  // free and munmap.
  arena_->adopt(kept, n * sizeof(value));
  return static_cast<value*>(kept);
}

value document_builder::close_object(std::size_t start) {
  const std::span<member> members(stack_.data() + start, stack_.size() - start);
  const std::size_t n = members.size();
  bool has_index_name = false;
  for (const member& m : members) has_index_name |= m.index() != member::kNotIndex;

  // A repeated name keeps its first position and takes the last value; later copies are
  // marked by a null name and dropped below.
  bool has_duplicate = false;
  // At most 16 members means at most 120 pointer comparisons and no sorting. For a=1, b=2, a=3,
  // the third member gives its value to the first and loses its name, leaving a=3, b=2.
  if (n <= kLinearDuplicateScan) {
    for (std::size_t i = 1; i < n; ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        if (members[j].name_ == members[i].name_) {
          members[j].value_ = members[i].value_;
          members[i].name_ = nullptr;
          has_duplicate = true;
          break;
        }
      }
    }
  } else {
    scratch_.clear();
    for (std::size_t i = 0; i < n; ++i) scratch_.emplace_back(members[i].name_, static_cast<std::uint32_t>(i));
    // Pairs sort by name pointer and then by position, so copies of a name stand together with the
    // earliest first. For copies at 4, 9 and 20, position 4 takes the value of 9 and then that of
    // 20, so the last one wins.
    std::sort(scratch_.begin(), scratch_.end());
    for (std::size_t i = 1; i < n; ++i) {
      if (scratch_[i].first != scratch_[i - 1].first) continue;
      std::size_t first = i - 1;
      while (first > 0 && scratch_[first - 1].first == scratch_[i].first) --first;
      members[scratch_[first].second].value_ = members[scratch_[i].second].value_;
      members[scratch_[i].second].name_ = nullptr;
      has_duplicate = true;
    }
  }
  // Without repeats or index names the members are already in their final order and are stored
  // straight from the stack.
  if (!has_duplicate && !has_index_name) return store_members(members);

  std::vector<member>& ordered = members_scratch_;
  ordered.clear();
  for (const member& m : members) {
    if (m.name_ && m.index() != member::kNotIndex) ordered.push_back(m);
  }
  // Index names come first in rising order and the others follow in the order they were added: b,
  // 10, a, 2 becomes 2, 10, b, a. Repeats are gone by now, so no two indexes tie.
  std::sort(ordered.begin(), ordered.end(), [](const member& a, const member& b) { return a.index() < b.index(); });
  for (const member& m : members) {
    if (m.name_ && m.index() == member::kNotIndex) ordered.push_back(m);
  }
  return store_members(ordered);
}

void document_builder::retain(const document& other) {
  // Takes over everything the other document keeps alive, including arenas it retained itself.
  // Entries already listed are skipped, so retaining a document twice adds nothing.
  for (const auto& a : other.arenas_) {
    if (a.get() == arena_.get()) continue;
    if (std::find(retained_.begin(), retained_.end(), a) == retained_.end()) retained_.push_back(a);
  }
  for (const auto& t : other.texts_) {
    if (std::find(texts_.begin(), texts_.end(), t) == texts_.end()) texts_.push_back(t);
  }
}

document document_builder::finish(const value& root) && {
  document doc;
  doc.arenas_ = std::move(retained_);
  // Sealing comes before the move, which leaves arena_ null; it returns a spare chunk that the
  // finished document would never fill.
  arena_->seal();
  doc.arenas_.push_back(std::move(arena_));
  doc.texts_ = std::move(texts_);
  doc.root_ = root;
  return doc;
}

}  // namespace vellumtide::json
