#pragma once
// The JSON value model.
//
// Ownership, stated once: a `value` is a 16-byte immutable view. Scalars and strings of up to
// 14 bytes live inside it; longer strings, array elements and object members live in an
// arena owned by a `document` (or, for a document parsed in place, strings in the text it
// keeps). A value stays valid while any document that holds its arena
// is alive; documents share arenas (never mutate them), so copying a document is cheap and a
// value taken from one document can be placed into another built with
// `document_builder::retain`. Nothing here is recursive on the document's depth: destroying
// a document frees its arena chunks, whatever its shape.
//
// Strings are WTF-8 (see engine/text/utf.h). Objects hold members in the program's order:
// array-index names ("0".."4294967294" in canonical form) first, ascending, then the others
// in source order; a repeated name keeps its first position and the last value.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace vellumtide::json {

// Deepest nesting any reader accepts; producers refuse deeper input, so consumers that
// recurse on depth stay within a few megabytes of stack.
inline constexpr std::size_t kMaxDepth = 10000;

enum class kind : std::uint8_t { null, boolean, number, string, array, object };

// "null", "boolean", "number", "string", "array" or "object": the name every view and
// message gives a value's kind.
constexpr std::string_view kind_name(kind k) noexcept {
  constexpr std::string_view kNames[] = {"null", "boolean", "number", "string", "array", "object"};
  return kNames[static_cast<std::size_t>(k)];
}

class member;

class value {
 public:
  // Strings up to this many bytes are stored inside the value itself.
  static constexpr std::size_t kInlineCapacity = 14;

  value() noexcept { std::memset(raw_, 0, sizeof raw_); }
  static value boolean(bool b) noexcept;
  static value number(double d) noexcept;

  kind type() const noexcept { return static_cast<kind>(raw_[kTag] & kKindMask); }
  bool is_null() const noexcept { return type() == kind::null; }
  bool is_bool() const noexcept { return type() == kind::boolean; }
  bool is_number() const noexcept { return type() == kind::number; }
  bool is_string() const noexcept { return type() == kind::string; }
  bool is_array() const noexcept { return type() == kind::array; }
  bool is_object() const noexcept { return type() == kind::object; }
  bool is_container() const noexcept { return is_array() || is_object(); }

  bool as_bool() const noexcept { return (raw_[kTag] & kTrueFlag) != 0; }
  double as_number() const noexcept { return load<double>(0); }
  std::string_view as_string() const noexcept;  // empty unless a string
  std::span<const value> items() const noexcept;
  std::span<const member> members() const noexcept;

  // Elements of an array or members of an object; 0 for anything else.
  std::size_t size() const noexcept { return is_container() ? load<std::uint32_t>(8) : 0; }

  // The member's value, or nullptr when this is not an object or has no such member.
  const value* find(std::string_view name) const noexcept;

 private:
  friend class document_builder;
  static constexpr int kTag = 15;
  static constexpr int kInlineSize = 14;  // byte holding an inline string's length
  static constexpr std::uint8_t kKindMask = 0x07;
  static constexpr std::uint8_t kInlineFlag = 0x08;
  static constexpr std::uint8_t kTrueFlag = 0x10;

  template <class T>
  T load(int at) const noexcept {
    T out;
    std::memcpy(&out, raw_ + at, sizeof out);
    return out;
  }
  template <class T>
  void store(int at, T v) noexcept {
    std::memcpy(raw_ + at, &v, sizeof v);
  }
  static value heap(kind k, const void* data, std::uint32_t size) noexcept;
  static value inline_string(std::string_view s) noexcept;

  alignas(8) unsigned char raw_[16];
};
static_assert(sizeof(value) == 16);

// An object member: the name is interned in the document (one copy per distinct name).
class member {
 public:
  member() = default;
  member(const char* name, const value& v) noexcept : name_(name), value_(v) {}
  std::string_view name() const noexcept;
  const json::value& value() const noexcept { return value_; }

  // Names carry their array index (or kNotIndex) so ordering never re-reads the digits.
  static constexpr std::uint32_t kNotIndex = 0xFFFFFFFF;
  std::uint32_t index() const noexcept;

 private:
  friend class document_builder;
  const char* name_ = nullptr;
  json::value value_;
};
static_assert(sizeof(member) == 24);

class arena;

// A finished, immutable value tree and the storage it lives in.
class document {
 public:
  document() = default;
  const value& root() const noexcept { return root_; }
  // Bytes held by this document's own storage (shared storage counts in full).
  std::size_t storage_bytes() const noexcept;

 private:
  friend class document_builder;
  std::vector<std::shared_ptr<const arena>> arenas_;
  // Texts its strings point into (a huge document's strings stay in the text it was parsed from).
  std::vector<std::shared_ptr<const void>> texts_;
  value root_;
};

inline value value::boolean(bool b) noexcept {
  value v;
  v.raw_[kTag] = static_cast<std::uint8_t>(kind::boolean) | (b ? kTrueFlag : 0);
  return v;
}

inline value value::number(double d) noexcept {
  value v;
  v.store(0, d);
  v.raw_[kTag] = static_cast<std::uint8_t>(kind::number);
  return v;
}

inline value value::heap(kind k, const void* data, std::uint32_t size) noexcept {
  value v;
  v.store(0, data);
  v.store(8, size);
  v.raw_[kTag] = static_cast<std::uint8_t>(k);
  return v;
}

inline value value::inline_string(std::string_view s) noexcept {
  value v;
  if (!s.empty()) std::memcpy(v.raw_, s.data(), s.size());  // an empty view may have no data
  v.raw_[kInlineSize] = static_cast<unsigned char>(s.size());
  v.raw_[kTag] = static_cast<std::uint8_t>(kind::string) | kInlineFlag;
  return v;
}

// The canonical array index a member name stands for, or member::kNotIndex.
std::uint32_t array_index_of(std::string_view name) noexcept;

}  // namespace vellumtide::json
