// The big-text view's calls: windows of lines by range, find with a count that fills in,
// and copies of a range of lines. Each reads the host's one copy of the text on the pool.

#include <algorithm>

#include "engine/json/builder.h"
#include "engine/text/line_window.h"
#include "host/bridge/methods/method_groups.h"

namespace vellumtide::host {
namespace {

// The most bytes of one window, and of one line's piece in it.
constexpr std::size_t kWindowBytes = std::size_t{2} << 20;
constexpr std::size_t kMaxPieceBytes = std::size_t{64} << 10;
// A copy of more lines' bytes than this is confirmed by the user first.
constexpr std::size_t kCopyAskBytes = std::size_t{16} << 20;

json::value number(std::size_t n) { return json::value::number(static_cast<double>(n)); }

std::size_t count_param(bridge_call& call, std::string_view name) {
  auto n = call.number_param(name).value_or(0);
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

json::document match_document(const big_text& big, const std::optional<text::text_match>& found) {
  json::document_builder b;
  json::value match;
  if (found) {
    std::size_t line = big.lines.line_at(big.bytes.view(), found->offset);
    match = b.object({{"line", number(line)},
                      {"column", number(found->offset - big.lines.line(big.bytes.view(), line).start)},
                      {"length", number(found->length)}});
  }
  auto root = b.object({{"match", match}});
  return std::move(b).finish(root);
}

}  // namespace

void add_big_text_methods(method_table& table, bridge_services& services) {
  engine_service& engine = services.engine;
  big_text_registry& registry = engine.big_texts();

  // {text, first, count, column, width} → {lineCount, bytes, lines: [{line, text, from, to,
  // length}]}: `width` bytes of each line from byte `column` on, 2 MiB at most in all.
  table.add("bigtext.window", [&engine, &registry](bridge_call& call, bridge_done done) {
    auto big = registry.texts().find(call.page, call.id_param("text").value_or(0));
    if (!big) return done(bridge_reply::failure(failure_kind::unknown_handle, "No such big text."));
    text::window_request request{count_param(call, "first"), std::min<std::size_t>(count_param(call, "count"), 100'000),
                                 count_param(call, "column"),
                                 std::clamp<std::size_t>(count_param(call, "width"), 4, kMaxPieceBytes), kWindowBytes};
    engine.post_work([big, request, done] {
      auto bytes = big->bytes.view();
      json::document_builder b;
      std::vector<json::value> lines;
      for (const auto& piece : text::line_window(bytes, big->lines, request)) {
        lines.push_back(b.object({{"line", number(piece.line)},
                                  {"text", b.string(text::piece_text(bytes, piece))},
                                  {"from", number(piece.from)},
                                  {"to", number(piece.to)},
                                  {"length", number(piece.line_bytes)}}));
      }
      auto root = b.object({{"lineCount", number(big->lines.line_count())},
                            {"bytes", number(bytes.size())},
                            {"lines", b.array(std::span(lines))}});
      done(bridge_reply::success(std::move(b).finish(root)));
    });
  });

  table.add("bigtext.release", [&registry](bridge_call& call, bridge_done done) {
    registry.texts().take(call.page, call.id_param("text").value_or(0));
    done(bridge_reply::success_null());
  });

  // {text, query, matchCase} → {search}: the matches are counted on the pool meanwhile.
  table.add("bigtext.find_start", [&engine, &registry](bridge_call& call, bridge_done done) {
    auto big = registry.texts().find(call.page, call.id_param("text").value_or(0));
    if (!big) return done(bridge_reply::failure(failure_kind::unknown_handle, "No such big text."));
    auto search = std::make_shared<big_text_search>(big, call.string_param("query").value_or(""),
                                                    call.flag_param("matchCase"));
    auto id = registry.searches().add(call.page, search);
    engine.post_work([search] { search->count_all(); });
    json::document_builder b;
    auto root = b.object({{"search", number(id)}});
    done(bridge_reply::success(std::move(b).finish(root)));
  });

  // {search} → {scanned, total, count, done}
  table.add("bigtext.find_progress", [&registry](bridge_call& call, bridge_done done) {
    auto search = registry.searches().find(call.page, call.id_param("search").value_or(0));
    if (!search) return done(bridge_reply::failure(failure_kind::unknown_handle, "No such search."));
    json::document_builder b;
    auto root = b.object({{"scanned", number(search->scanned)},
                          {"total", number(search->text->bytes.view().size())},
                          {"count", number(search->count)},
                          {"done", json::value::boolean(search->done)}});
    done(bridge_reply::success(std::move(b).finish(root)));
  });

  // {search, line, column, backwards} → {match: {line, column, length} or null}: the next
  // match from that place (after it; backwards, before it), round the text's end.
  table.add("bigtext.find_next", [&engine, &registry](bridge_call& call, bridge_done done) {
    auto search = registry.searches().find(call.page, call.id_param("search").value_or(0));
    if (!search) return done(bridge_reply::failure(failure_kind::unknown_handle, "No such search."));
    std::size_t line = count_param(call, "line");
    std::size_t column = count_param(call, "column");
    bool backwards = call.flag_param("backwards");
    engine.post_work([search, line, column, backwards, done] {
      const big_text& big = *search->text;
      auto bytes = big.bytes.view();
      std::size_t from = std::min(big.lines.line(bytes, line).start + column, bytes.size());
      std::size_t start = backwards ? from : from + 1;
      auto counted = search->next_from_count(start, backwards);
      auto found = counted ? *counted
                           : text::next_match(big.bytes.in_pieces(), search->finder, start, backwards,
                                              [&](std::size_t, std::size_t) { return !search->cancelled; });
      done(bridge_reply::success(match_document(big, found)));
    });
  });

  table.add("bigtext.find_cancel", [&registry](bridge_call& call, bridge_done done) {
    if (auto search = registry.searches().take(call.page, call.id_param("search").value_or(0))) search->cancelled = true;
    done(bridge_reply::success_null());
  });

  // {text, first, last, confirmed} → {bytes, copied}: lines first..last onto the clipboard;
  // more than kCopyAskBytes waits for `confirmed`.
  table.add("bigtext.copy", [&services, &registry](bridge_call& call, bridge_done done) {
    auto big = registry.texts().find(call.page, call.id_param("text").value_or(0));
    if (!big) return done(bridge_reply::failure(failure_kind::unknown_handle, "No such big text."));
    std::size_t first = count_param(call, "first");
    std::size_t last = std::max(first, count_param(call, "last"));
    bool confirmed = call.flag_param("confirmed");
    window_services& window = services.window;
    services.engine.post_work([big, first, last, confirmed, done, &window] {
      auto bytes = big->bytes.view();
      std::size_t from = big->lines.line(bytes, first).start;
      std::size_t to = big->lines.line(bytes, last).end;
      std::size_t size = to - from;
      bool copied = confirmed || size <= kCopyAskBytes;
      if (copied) {
        window.post_to_main([&window, text = std::make_shared<std::string>(bytes.substr(from, size))] {
          window.write_clipboard_text(*text);
        });
      }
      json::document_builder b;
      auto root = b.object({{"bytes", number(size)}, {"copied", json::value::boolean(copied)}});
      done(bridge_reply::success(std::move(b).finish(root)));
    });
  });
}

}  // namespace vellumtide::host
