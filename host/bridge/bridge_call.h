#pragma once
// One call from the page as a handler sees it: the page it came from, its parameters and the
// large text that may travel beside the envelope (a whole document is never escaped into
// JSON and back). The parameters stay valid until the call is answered.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/value.h"

namespace vellumtide::host {

using page_id = std::uint64_t;

struct bridge_call {
  page_id page = 0;
  const json::value& params;
  std::string body;

  std::optional<std::string> string_param(std::string_view name) const;
  // A whole number from 0 to 2^53 - 1: the ids and handles the page and the host exchange.
  std::optional<std::uint64_t> id_param(std::string_view name) const;
  std::optional<double> number_param(std::string_view name) const;
  bool flag_param(std::string_view name) const;  // false unless present and true
  const json::value* param(std::string_view name) const { return params.find(name); }
};

}  // namespace vellumtide::host
