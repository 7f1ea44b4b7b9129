#pragma once
// Every engine operation that can fail returns result<T>: a value or an error, never an
// exception. An error carries a stable kind, the text shown to the user and, for text input,
// the place where it went wrong.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace vellumtide {

enum class error_kind {
  syntax,       // the input text is not in the expected format
  limit,        // the input exceeds one of the engine's named limits
  invalid_input,
  unsupported,
  out_of_memory,  // an allocation failed before the operation reached its budget
  cancelled,      // the caller asked the operation to stop before it ended
};

struct text_position {
  std::size_t offset = 0;  // byte offset into the UTF-8 input
  std::size_t line = 1;    // 1-based
  std::size_t column = 1;  // 1-based, in UTF-16 code units
};

struct error {
  error_kind kind = error_kind::invalid_input;
  std::string message;
  std::optional<text_position> position;
};

template <class T>
class result {
 public:
  result(T value) : state_(std::move(value)) {}  // NOLINT: implicit by design
  result(vellumtide::error e) : state_(std::move(e)) {}      // NOLINT: implicit by design

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  const vellumtide::error& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, vellumtide::error> state_;
};

}  // namespace vellumtide
