/*
 * Turns a JSON value tree into text, whole or in pieces, and estimates the size of such a text
 * beforehand. Both write and write_in_pieces run write_to, which walks the tree with its own stack
 * and sends punctuation, names and scalars to a sink. The sink gathers them in one block, which
 * either grows or is emptied into a receiver when the next item might not fit. The size estimate
 * walks the tree separately and must follow the same layout rules as write_to.
 */
#include "engine/json/write.h"

#include <array>
#include <cstring>
#include <vector>

#include "engine/budget.h"
#include "engine/json/big_block.h"
#include "engine/json/number_text.h"

namespace vellumtide::json {
namespace {

// Bytes that need a look when quoting: '"', '\', controls, and 0xED, the lead byte of a
// WTF-8 surrogate.
constexpr std::array<bool, 256> kNeedsCare = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[c] = true;
  table['"'] = table['\\'] = table[0xED] = true;
  return table;
}();

constexpr char kHex[] = "0123456789abcdef";

// An output buffer written through a raw cursor. It grows with realloc, which moves large
// blocks by remapping pages instead of copying them. Given a spill, it hands its text on
// whenever a piece has gathered instead of growing.
class sink {
 public:
  explicit sink(std::size_t guess, const piece_sink* spill = nullptr)
      : data_(static_cast<char*>(allocate_big_block(guess < 4096 ? 4096 : guess))),
        capacity_(guess < 4096 ? 4096 : guess),
        spill_(spill) {}
  sink(const sink&) = delete;
  sink& operator=(const sink&) = delete;
  ~sink() { free_big_block(data_, capacity_); }

  // Makes sure n more bytes fit and returns where they go; they count as written only once used_
  // moves. The next call may move or empty the block, so use the pointer up before then. With a
  // spill the gathered text is handed on first, so the block grows only when one request is larger
  // than its whole capacity.
  char* room(std::size_t n) {
    if (spill_ && used_ + n > capacity_) flush();
    if (used_ + n > capacity_) grow(used_ + n);
    return data_ + used_;
  }
  // The view points into the block that is overwritten next, so the receiver must use or copy the
  // piece before it returns.
  void flush() {
    if (used_ > 0) (*spill_)(std::string_view(data_, used_));
    used_ = 0;
  }
  void advance_to(char* p) { used_ = static_cast<std::size_t>(p - data_); }
  void put(char c) { *room(1) = c, ++used_; }
  void put(std::string_view s) {
    std::memcpy(room(s.size()), s.data(), s.size());
    used_ += s.size();
  }
  void newline(std::size_t depth) {
    char* p = room(1 + 2 * depth);
    *p++ = '\n';
    std::memset(p, ' ', 2 * depth);
    advance_to(p + 2 * depth);
  }
  void number(double d) { advance_to(write_number(room(kMaxNumberText), d)); }
  void quoted(std::string_view s);
  std::string finish() && { return std::string(data_, used_); }

 private:
  void grow(std::size_t needed) {
    std::size_t next = capacity_ * 2;
    if (next < needed) next = needed;
    data_ = static_cast<char*>(resize_big_block(data_, capacity_, next));
    capacity_ = next;
  }

  char* data_;
  std::size_t capacity_;
  std::size_t used_ = 0;
  const piece_sink* spill_;
};

void sink::quoted(std::string_view s) {
  // Worst case: every byte becomes a six-byte \u00XX escape.
  char* o = room(2 + 6 * s.size());
  *o++ = '"';
  const auto* b = reinterpret_cast<const unsigned char*>(s.data());
  const auto* e = b + s.size();
  while (b < e) {
    const unsigned char* run = b;
    while (b < e && !kNeedsCare[*b]) ++b;
    std::memcpy(o, run, static_cast<std::size_t>(b - run));
    o += b - run;
    if (b == e) break;
    const unsigned char c = *b;
    if (c == 0xED && e - b >= 3 && b[1] >= 0xA0) {
      // A lone surrogate (valid pairs are stored as four-byte sequences).
      const unsigned unit = 0xD000u | ((b[1] & 0x3Fu) << 6) | (b[2] & 0x3Fu);
      *o++ = '\\', *o++ = 'u';
      for (int shift = 12; shift >= 0; shift -= 4) *o++ = kHex[(unit >> shift) & 0xF];
      b += 3;
      continue;
    }
    ++b;
    switch (c) {
      case '"': *o++ = '\\', *o++ = '"'; break;
      case '\\': *o++ = '\\', *o++ = '\\'; break;
      case '\b': *o++ = '\\', *o++ = 'b'; break;
      case '\t': *o++ = '\\', *o++ = 't'; break;
      case '\n': *o++ = '\\', *o++ = 'n'; break;
      case '\f': *o++ = '\\', *o++ = 'f'; break;
      case '\r': *o++ = '\\', *o++ = 'r'; break;
      case 0xED: *o++ = static_cast<char>(c); break;
      default:
        *o++ = '\\', *o++ = 'u', *o++ = '0', *o++ = '0';
        *o++ = kHex[c >> 4], *o++ = kHex[c & 0xF];
    }
  }
  *o++ = '"';
  advance_to(o);
}

void put_scalar(sink& out, const value& v) {
  switch (v.type()) {
    case kind::null: out.put("null"); break;
    case kind::boolean: out.put(v.as_bool() ? "true" : "false"); break;
    case kind::number: out.number(v.as_number()); break;
    case kind::string: out.quoted(v.as_string()); break;
    default: break;
  }
}

// One open container on the writer's own stack.
struct open_container {
  // Set for an array, null for an object. Empty containers are never opened, so this alone tells
  // the two apart, down to the closing bracket.
  const value* items = nullptr;
  const member* members = nullptr;
  std::size_t size = 0;
  std::size_t next = 0;
};

void write_to(sink& out, const value& root, layout form) {
  const bool indented = form == layout::indented;
  std::vector<open_container> stack;
  const value* v = &root;
  for (;;) {
    // Write v: a scalar directly, a non-empty container by opening it.
    if (!v->is_container() || v->size() == 0) {
      if (v->is_array()) {
        out.put("[]");
      } else if (v->is_object()) {
        out.put("{}");
      } else {
        put_scalar(out, *v);
      }
    } else {
      open_container c;
      c.size = v->size();
      if (v->is_array()) {
        c.items = v->items().data();
        out.put('[');
      } else {
        c.members = v->members().data();
        out.put('{');
      }
      stack.push_back(c);
    }
    // Find the next value to write, closing finished containers on the way.
    v = nullptr;
    // Stops at the first container with a child left; when none is left, v stays null and the
    // outer loop ends.
    while (!stack.empty()) {
      open_container& top = stack.back();
      if (top.next == top.size) {
        // The container being closed is still on the stack, so its own depth is one less than the
        // stack's size.
        if (indented) out.newline(stack.size() - 1);
        out.put(top.items ? ']' : '}');
        stack.pop_back();
        continue;
      }
      if (top.next > 0) out.put(',');
      if (indented) out.newline(stack.size());
      if (top.items) {
        // The index moves on before the child is written, because opening that child may
        // reallocate the stack and leave top dangling.
        v = &top.items[top.next++];
      } else {
        const member& m = top.members[top.next++];
        out.quoted(m.name());
        out.put(indented ? std::string_view(": ") : std::string_view(":"));
        v = &m.value();
      }
      break;
    }
    if (!v) break;
  }
}

}  // namespace

std::string write(const value& root, layout form) {
  sink out(256);
  write_to(out, root, form);
  return std::move(out).finish();
}

void write_in_pieces(const value& root, layout form, std::size_t piece_bytes, const piece_sink& put) {
  // piece_bytes sets only the starting capacity, raised to 4096 when smaller, so pieces can be
  // shorter or longer than asked.
  sink out(piece_bytes, &put);
  write_to(out, root, form);
  // What gathered since the last spill is still in the block and would be lost without this.
  out.flush();
}

std::string quote(std::string_view wtf8) {
  sink out(wtf8.size() + 2);
  out.quoted(wtf8);
  return std::move(out).finish();
}

void append_quoted(std::string& out, std::string_view wtf8) { out += quote(wtf8); }

// Numbers count as one byte and both booleans as four, the least each can take, so they never push
// the total above the real length. For [1,2] indented the array adds 2 + (2 * 4 - 1) + 1 = 10 and
// the numbers 2, giving the 12 bytes written; compact it comes to 5.
bool written_size_exceeds(const value& root, layout form, std::size_t limit) {
  const std::size_t indent = form == layout::indented ? 2 : 0;
  const std::size_t break_bytes = form == layout::indented ? 1 : 0;
  struct open {
    const value* v;
    std::size_t depth;
  };
  std::vector<open> stack{{&root, 0}};
  std::size_t total = 0;
  while (!stack.empty()) {
    // A copy, since the pushes below may reallocate the stack.
    const open top = stack.back();
    stack.pop_back();
    const value& v = *top.v;
    switch (v.type()) {
      case kind::null: total += 4; break;
      case kind::boolean: total += 4; break;
      case kind::number: total += 1; break;
      case kind::string: total += v.as_string().size() + 2; break;
      case kind::array:
      case kind::object: {
        total += 2;
        if (v.size() == 0) break;
        // Each child sits on its own line: newline, indentation, and a comma for all but one;
        // then the closing line's newline and indentation.
        const std::size_t line = break_bytes + indent * (top.depth + 1) + 1;
        total += v.size() * line - 1 + break_bytes + indent * top.depth;
        for (const value& item : v.items()) stack.push_back({&item, top.depth + 1});
        for (const member& m : v.members()) {
          total += m.name().size() + 3 + break_bytes;  // quotes and ": " (":" when compact)
          stack.push_back({&m.value(), top.depth + 1});
        }
        break;
      }
    }
    if (total > limit) return true;
  }
  return false;
}

result<std::string> write_within_budget(const value& v, layout form, std::string_view what) {
  return within_memory([&]() -> result<std::string> {
    // The estimate comes first so that a text it finds too long is refused before its buffer is
    // built. It sits inside within_memory because its stack allocates too.
    if (written_size_exceeds(v, form, kMaxOutputBytes)) return output_too_large(what);
    return write(v, form);
  });
}

}  // namespace vellumtide::json
