#pragma once
// The one answer of every call that hands the workspace a new text (Open, Paste, a
// transform, an import, a restored or reopened text), and the notice inside it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/builder.h"
#include "engine/workspace/notice.h"
#include "host/bridge/document_registry.h"
#include "host/bridge/editor_text.h"

namespace vellumtide::host {

// A text kept for the big-text view: its id, size and line count.
struct big_text_kept {
  std::uint64_t id;
  std::size_t bytes;
  std::size_t lines;
};

using answer_members = std::vector<std::pair<std::string_view, json::value>>;

// {text: where the page fetches the new text, or null; lines: its line index, or null;
// notice; handle: the new text's parse; big: {id, bytes, lineCount} of a text the page shows
// in the big-text view instead, or null}, then `extra`, made with `b`.
json::document text_answer(json::document_builder&& b, const std::optional<posted_text>& posted,
                           const std::optional<workspace::notice>& n = std::nullopt,
                           std::optional<handle_id> handle = std::nullopt,
                           std::optional<big_text_kept> big = std::nullopt, answer_members extra = {});

}  // namespace vellumtide::host
