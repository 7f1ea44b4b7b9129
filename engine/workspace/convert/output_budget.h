#pragma once
// Every import and export builds its whole output text in memory. Indentation grows with depth
// (quadratically for some writers) and YAML aliases multiply values, so a small input can ask
// for an enormous text; outputs are held to one named limit instead of exhausting memory.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/json/value.h"
#include "engine/result.h"

namespace vellumtide::workspace::convert {

// Largest text an import or export conversion produces.
inline constexpr std::size_t kMaxOutputBytes = std::size_t{1} << 30;

// The failure for an output over kMaxOutputBytes.
error output_too_large();

// Reserves room for a large output text. Touching fresh memory page by page is most of the cost
// of writing hundreds of megabytes, so on Linux the room is also advised to use huge pages.
void reserve_output(std::string& text, std::size_t bytes);

// An output text that refuses to grow past its limit. Writers append through it and the
// export entry point turns the overflow into output_too_large(); the exception never leaves
// the conversion code.
struct output_overflow {};

class bounded_text {
 public:
  explicit bounded_text(std::size_t limit = kMaxOutputBytes) : limit_(limit) {}
  std::size_t limit() const { return limit_; }
  void put(std::string_view s) {
    reserve_more(s.size());
    text_.append(s);
  }
  void put(char c) {
    reserve_more(1);
    text_.push_back(c);
  }
  void spaces(std::size_t n) {
    reserve_more(n);
    text_.append(n, ' ');
  }
  std::size_t size() const { return text_.size(); }
  std::string& text() { return text_; }

 private:
  void reserve_more(std::size_t n) const {
    if (n > limit_ - text_.size()) throw output_overflow{};
  }
  std::size_t limit_;
  std::string text_;
};

}  // namespace vellumtide::workspace::convert
