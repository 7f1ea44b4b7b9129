#pragma once
// How a whole text made or kept here reaches the page: posted for the code editor, or, past
// the big-text rule, kept here for the big-text view, which draws it from the host's copy.

#include <memory>
#include <optional>
#include <string>

#include "host/bridge/engine_service.h"
#include "host/bridge/methods/text_answer.h"
#include "host/bridge/text_outbox.h"
#include "host/bridge/workspace_registry.h"

namespace vellumtide::host {

// A text on its way to the page: one of the two.
struct handed_text {
  std::optional<posted_text> posted;
  std::optional<big_text_kept> big;
};

// Keeps the mirror's text, mapped by `lines`, for the page's big-text view.
big_text_kept keep_big_text(engine_service& engine, page_id page, const workspace_state& ws, text::line_map lines);

// Hands `made` over; `adopt` first makes it the mirror's text, whose bytes a kept big text shares.
template <class Adopt>
handed_text hand_over(engine_service& engine, text_outbox& outbox, page_id page, workspace_state& ws, editor_text& made,
                      Adopt adopt) {
  if (!made.big_lines) {
    auto posted = post_editor_text(outbox, page, made);
    adopt(std::move(made.text));
    return {posted, std::nullopt};
  }
  auto lines = std::move(*made.big_lines);
  if (made.file) {
    adopt(std::move(made.file));
  } else {
    adopt(std::move(made.text));
  }
  return {std::nullopt, keep_big_text(engine, page, ws, std::move(lines))};
}

// Hands the mirror's own text over again (a restored or reopened one).
handed_text hand_over_mirror(engine_service& engine, text_outbox& outbox, page_id page, const workspace_state& ws);

}  // namespace vellumtide::host
