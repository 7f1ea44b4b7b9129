/*
 * Sends a workspace's mirror text to the page by size: a small one is copied and posted, a big one
 * stays here with its line map.
 */
#include "host/bridge/methods/hand_over.h"

#include "host/bridge/big_text.h"

namespace vellumtide::host {

big_text_kept keep_big_text(engine_service& engine, page_id page, const workspace_state& ws, text::line_map lines) {
  auto big = std::make_shared<const big_text>(big_text{ws.mirror.share(), std::move(lines)});
  // `big` is not moved into the store, because its size and line count are read after the add.
  return {engine.big_texts().texts().add(page, big), big->bytes.view().size(), big->lines.line_count()};
}

handed_text hand_over_mirror(engine_service& engine, text_outbox& outbox, page_id page, const workspace_state& ws) {
  auto text = ws.mirror.text();
  // A text exactly at the limit already counts as big and skips the copy below.
  if (text.size() >= big_text_bytes()) {
    return {std::nullopt, keep_big_text(engine, page, ws, text::line_map::of(ws.mirror.share().in_pieces()))};
  }
  auto made = editor_text_of(std::string(text), true);
  return {post_editor_text(outbox, page, made), std::nullopt};
}

}  // namespace vellumtide::host
