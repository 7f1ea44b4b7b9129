#pragma once
// The engine's one output and memory budget. Several operations build results that grow
// faster than their input: indentation grows with depth, JSONPath's `$..*` returns every
// subtree (so its written text grows with the cube of the depth), diff paths repeat their
// ancestors, type names join their parents' names, mock rows multiply a schema. Each of them
// holds its output to kMaxOutputBytes and fails with output_too_large() past it, so a small
// hostile document ends in a message instead of taking the program down. Allocation failures
// that remain (the machine is simply short of memory) become out_of_memory() at the engine's
// entry points through within_memory().

#include <cstddef>
#include <functional>
#include <new>
#include <string>
#include <string_view>

#include "engine/result.h"

namespace vellumtide {

// Most bytes of text (or of strings gathered into a result) one operation produces.
inline constexpr std::size_t kMaxOutputBytes = std::size_t{1} << 30;
inline constexpr std::string_view kMaxOutputName = "1 GiB";

// "{what} would be larger than 1 GiB, the most this program writes"; `what` names the output
// ("The query's result", "The formatted JSON").
error output_too_large(std::string_view what);

// The failure for an operation that ran out of memory before reaching its budget.
error out_of_memory();

// Runs `work` (returning a result<T>) and answers out_of_memory() when an allocation fails
// inside it. Host and command-line entry points wrap engine calls with it.
template <class Work>
auto within_memory(Work&& work) -> decltype(work()) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return out_of_memory();
  }
}

// A running count of output bytes against the budget, for operations that gather strings
// (paths, names, rows) before writing them.
class output_budget {
 public:
  explicit output_budget(std::size_t limit = kMaxOutputBytes) : limit_(limit) {}
  // Counts `bytes` more; false once the total passes the limit.
  bool spend(std::size_t bytes) {
    spent_ = bytes > limit_ - spent_ ? limit_ + 1 : spent_ + bytes;
    return spent_ <= limit_;
  }
  bool exceeded() const { return spent_ > limit_; }
  std::size_t limit() const { return limit_; }

 private:
  std::size_t limit_;
  std::size_t spent_ = 0;
};

// Thrown by bounded_text past its limit; the writer's entry point turns it into
// output_too_large(), so it never leaves the engine.
struct output_overflow {};

// An output text that refuses to grow past its limit, for writers that append piece by piece.
// Given a spill, it hands its text on whenever a piece has gathered, so only about a piece is
// held at a time and the limit counts everything written.
class bounded_text {
 public:
  // Takes text from the front of what has gathered and answers how many bytes it took; it may
  // leave a character cut at the piece's end (at most 3 bytes). `last`: nothing more follows.
  using spill = std::function<std::size_t(std::string_view text, bool last)>;

  explicit bounded_text(std::size_t limit = kMaxOutputBytes) : limit_(limit) {}
  bounded_text(std::size_t limit, std::size_t piece_bytes, spill to)
      : limit_(limit), piece_bytes_(piece_bytes < kMinPieceBytes ? kMinPieceBytes : piece_bytes), spill_(std::move(to)) {}
  std::size_t limit() const { return limit_; }
  void put(std::string_view s) {
    reserve_more(s.size());
    // A long run is handed on a piece at a time rather than gathered whole.
    while (text_.size() + s.size() > piece_bytes_) {
      // A spill leaves at most a cut character, so every round makes room.
      const std::size_t room = piece_bytes_ - text_.size();
      text_.append(s.substr(0, room));
      s.remove_prefix(room);
      hand_on(false);
    }
    text_.append(s);
  }
  void put(char c) { put(std::string_view(&c, 1)); }
  void spaces(std::size_t n) {
    reserve_more(n);
    while (text_.size() + n > piece_bytes_) {
      const std::size_t room = piece_bytes_ - text_.size();
      text_.append(room, ' ');
      n -= room;
      hand_on(false);
    }
    text_.append(n, ' ');
  }
  // Bytes written so far, handed on or not.
  std::size_t size() const { return spilled_ + text_.size(); }
  // The text gathered and not yet handed on: all of it when there is no spill.
  std::string& text() { return text_; }
  // Hands on what is left; the text is then complete.
  void finish() {
    if (spill_) hand_on(true);
  }

 private:
  void reserve_more(std::size_t n) const {
    if (n > limit_ - size()) throw output_overflow{};
  }
  void hand_on(bool last) {
    const std::size_t taken = spill_(text_, last);
    spilled_ += taken;
    text_.erase(0, taken);
  }
  static constexpr std::size_t kMinPieceBytes = 16;
  std::size_t limit_;
  std::size_t piece_bytes_ = static_cast<std::size_t>(-1);
  spill spill_;
  std::size_t spilled_ = 0;
  std::string text_;
};

}  // namespace vellumtide
