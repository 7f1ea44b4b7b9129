#pragma once
// ECMAScript regular expressions, compiled by PCRE2 over UTF-16 code units so that indices,
// lone surrogates and "." behave as in a browser. Matching runs under PCRE2's match, depth
// and heap limits: a catastrophic pattern fails with an error instead of hanging.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"

namespace vellumtide::text {

class ecma_regex {
 public:
  // `flags` as in a literal /…/flags: any of d g i m s u y, each at most once.
  static result<ecma_regex> compile(std::string_view pattern_wtf8, std::string_view flags = {});

  struct span16 {
    std::size_t start;  // UTF-16 index
    std::size_t end;    // exclusive
  };
  struct match {
    std::vector<std::optional<span16>> groups;  // [0] is the whole match
  };

  // The first match at or after UTF-16 index `from` (only at `from` when sticky), or none.
  result<std::optional<match>> exec(std::u16string_view subject, std::size_t from = 0) const;
  // Whether the WTF-8 text holds a match anywhere (RegExp.prototype.test without lastIndex).
  result<bool> test(std::string_view subject_wtf8) const;

  bool global() const noexcept { return global_; }
  bool sticky() const noexcept { return sticky_; }
  std::size_t group_count() const noexcept { return group_count_; }

 private:
  struct compiled;
  std::shared_ptr<const compiled> code_;
  bool global_ = false;
  bool sticky_ = false;
  std::size_t group_count_ = 0;
};

}  // namespace vellumtide::text
