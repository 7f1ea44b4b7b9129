#pragma once
// The forgiving reader's state, shared by its two source files: syntax_reader.cpp reads the
// structure (containers, numbers, keywords, unquoted text) and string_reader.cpp reads
// strings with their restarts.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/json/value.h"
#include "engine/result.h"
#include "engine/workspace/repair/char_classes.h"

namespace vellumtide::workspace {

class syntax_reader {
 public:
  explicit syntax_reader(std::string_view text);
  result<std::string> run();

 private:
  struct failure {};  // unwinds to run(); never leaves the reader
  // Out of line and cold: the recursive readers keep small frames, so deep input fits the stack.
  [[noreturn, gnu::noinline, gnu::cold]] void fail(std::size_t at, std::string_view what);

  // --- structure (syntax_reader.cpp) ---
  bool read_value();
  bool read_object();
  bool read_array();
  bool read_number();
  bool read_keyword();
  // A function-call wrapper stands for its inner value; in name mode that must be a name.
  bool read_call(bool name_mode);
  // In name mode the text also stops at ':' and is always a string.
  bool read_unquoted(bool name_mode);
  bool read_string_value();
  bool read_regex();
  bool read_member_name();
  void read_further_values();
  [[gnu::noinline]] void skip_ellipsis();
  bool skip_fence(std::initializer_list<std::string_view> fences);
  void append_as_string(std::string_view raw);
  void enter_container(std::size_t at) {
    if (++depth_ > json::kMaxDepth) fail_too_deep(at);
  }
  [[noreturn, gnu::noinline, gnu::cold]] void fail_too_deep(std::size_t at);
  [[gnu::noinline]] void close_container(char closer, std::size_t content_end);
  std::size_t last_token_end() const;
  bool is_value_start(std::size_t at) const;
  bool at_end_of_number(std::size_t at) const;

  // Whitespace, special spaces and comments, all skipped between tokens.
  void skip_whitespace();
  [[gnu::noinline]] void skip_whitespace_and_comments();
  // Where the comment starting at `at` ends (the text's end when it is not closed).
  std::size_t block_comment_end(std::size_t at);
  std::size_t line_comment_end(std::size_t at);

  // --- strings (string_reader.cpp) ---
  enum class string_mode { normal, stop_at_delimiter, stop_at_position };
  enum class scan_end { done, done_then_concatenate, restart_at_delimiter, restart_at_position };
  struct opening {
    repair_chars::quote_family family = repair_chars::quote_family::none;
    char32_t entity_quote = 0;  // the quote an entity opener stands for, or 0
    std::size_t length = 0;
  };
  struct scan_result {
    scan_end end = scan_end::done;
    std::size_t stop = 0;  // the comma to stop at, for restart_at_position
  };
  // Reads one string (with concatenation) into `content` in JSON-escaped form, no quotes.
  bool read_string(std::string& content);
  bool read_single_string(std::string& content, bool& concatenation_follows);
  opening opening_at(std::size_t at) const;
  std::size_t closing_quote_length(const opening& open, std::size_t at) const;
  scan_result scan_string(const opening& open, std::size_t open_at, bool skip_escapes, string_mode mode,
                          std::size_t stop, std::string& content);
  void append_string_char(std::size_t& i, std::string& content);
  void read_escape(std::size_t& i, std::string& content);
  std::size_t skip_inline_space_and_comments(std::size_t at);
  std::size_t skip_plain_whitespace(std::size_t at);
  std::size_t previous_non_whitespace(std::size_t before) const;

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string out_;
  std::size_t depth_ = 0;
  std::size_t value_end_ = 0;      // just past the last value read, before trailing whitespace
  std::size_t last_newline_ = 0;   // one past the last line feed skipped as whitespace
  std::size_t gap_start_ = 0;      // the run of whitespace and comments that ends at gap_end_
  std::size_t gap_end_ = std::string_view::npos;
  bool text_ends_with_delimiter_ = false;
  std::string string_content_;
  std::string concatenated_;

  // Cached searches: each answers "the next one at or after p" for a range of p, so that
  // repeated look-aheads over the same stretch cost nothing.
  struct search_cache {
    std::size_t from = 1;
    std::size_t found = 0;  // from > found: empty cache
  };
  search_cache block_end_cache_;
  search_cache line_end_cache_;
  std::size_t whitespace_cache_from_ = std::string_view::npos;
  std::size_t whitespace_cache_to_ = 0;

  // The last normal-mode scan that ended in a restart. A later string of the same family
  // that opens inside that stretch meets the same quotes with the same outcome, so it
  // restarts the same way without scanning again; this keeps many unclosed strings linear.
  struct restart_memo {
    repair_chars::quote_family family = repair_chars::quote_family::none;
    bool skip_escapes = false;
    std::size_t start = 0;
    std::size_t event = 0;
    scan_result outcome;
  };
  restart_memo memo_;
};

}  // namespace vellumtide::workspace
