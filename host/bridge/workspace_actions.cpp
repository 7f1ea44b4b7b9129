/*
 * Turns text or a file into what a workspace holds or answers: a parsed document, a changed text
 * with a notice, or an editor text with its lines indexed. Opening a file maps it when it is big
 * and needs no conversion, and otherwise reads it whole and passes it through the import. A parse
 * publishes its count through `work_progress`, which the paging thread here follows and through
 * which another thread can cancel it.
 */
#include "host/bridge/workspace_actions.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <future>
#include <new>
#include <thread>

#include "engine/budget.h"
#include "engine/json/parse.h"
#include "engine/text/utf.h"
#include "engine/workspace/convert/import.h"
#include "engine/workspace/repair/fix_action.h"
#include "engine/workspace/transforms.h"
#include "host/bridge/big_text.h"
#include "host/bridge/engine_service.h"
#include "host/commands/text_file.h"

namespace vellumtide::host {
namespace {

workspace::notice error_notice(std::string text) { return {workspace::notice_kind::error, std::move(text)}; }

// Only `std::bad_alloc` is caught; other exceptions pass through. The outcome then has no text,
// which leaves the document as it was, and the notice says why.
text_action_outcome out_of_memory_as_notice(const std::function<text_action_outcome()>& compute) {
  try {
    return compute();
  } catch (const std::bad_alloc&) {
    return {std::nullopt, error_notice(out_of_memory().message)};
  }
}

std::optional<workspace::transform> transform_named(std::string_view action) {
  if (action == "beautify") return workspace::transform::beautify;
  if (action == "minify") return workspace::transform::minify;
  if (action == "stringify") return workspace::transform::stringify;
  if (action == "parse") return workspace::transform::parse;
  return std::nullopt;
}

// Waits out big_parse_hold() before a watched parse of a big text, ending early on a cancel.
void hold_big_parse(std::size_t size, const work_progress& progress) {
  if (size < big_text_bytes() || big_parse_hold().count() == 0) return;
  auto until = std::chrono::steady_clock::now() + big_parse_hold();
  // Sleeps in slices of 20 ms, so a cancel is noticed about that soon. The caller runs
  // start_parsing() first, since that clears the cancel flag read here.
  while (!progress.parse.cancel && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// While a parse reads a mapped text, another thread puts the pages just ahead of it in place
// and lets those it has passed go, so the text does not stay in memory beside the document
// being built (the strings left in it come back when read).
class pages_around_parse {
 public:
  static constexpr std::size_t kStep = std::size_t{1} << 20;
  static constexpr std::size_t kAhead = std::size_t{32} << 20;

  // The thread keeps references to `text` and `parsed`, so both must outlive this object. `offset`
  // is where the parsed part begins within the text, as `parsed` counts from there.
  pages_around_parse(const shared_text& text, std::size_t offset, const std::atomic<std::size_t>& parsed)
      : work_(std::async(std::launch::async, [this, &text, offset, &parsed] {
          std::size_t released = 0;
          std::size_t brought = 0;
          while (!stop_) {
            std::size_t reached = offset + parsed.load(std::memory_order_relaxed);
            // Rounded down to a whole step, so the step still being parsed is not released. At 5.5
            // MiB, `reached` is 5 MiB: what lies before it is released and pages up to 37 MiB are
            // brought in. Until 6 MiB is reached, later rounds do nothing.
            reached -= reached % kStep;
            if (reached > released) text.release(released, reached);
            released = std::max(released, reached);
            if (reached + kAhead > brought) {
              text.bring_in(std::max(brought, reached), reached + kAhead);
              brought = reached + kAhead;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
          }
          text.release();
        })) {}
  ~pages_around_parse() { stop_ = true; }  // then the work's end is waited for

 private:
  // Declared before `work_`: it is ready before the thread starts, and it is still there while the
  // destructor of `work_`, which runs first, waits for the thread to see it set.
  std::atomic<bool> stop_ = false;
  std::future<void> work_;
};

std::string_view file_name_of(std::string_view path) {
  auto cut = path.find_last_of("/\\");
  auto name = cut == std::string_view::npos ? path : path.substr(cut + 1);
  // A path that ends in a separator has no name after it, so the whole path is returned instead of
  // an empty name.
  return name.empty() ? path : name;
}

}  // namespace

bool is_blank(std::string_view text) { return text::trim_js_whitespace(text).empty(); }

timed_parse parse_document_text(std::string_view text, work_progress* progress, shared_text owner) {
  auto trimmed = text::trim_js_whitespace(text);
  if (trimmed.empty()) trimmed = "{}";
  auto start = std::chrono::steady_clock::now();
  if (progress) {
    progress->start_parsing(trimmed.size());
    hold_big_parse(trimmed.size(), *progress);
  }
  // Below this size the owner is let go, so the parse gets an empty one and the document does not
  // hold the text.
  if (trimmed.size() < big_text_bytes()) owner = {};
  std::optional<pages_around_parse> paging;
  // The parse counts from the trimmed text, the pages from the whole one: with 4 blank bytes in
  // front, 100 parsed means byte 104.
  if (progress && owner.mapped()) paging.emplace(owner, static_cast<std::size_t>(trimmed.data() - text.data()), progress->parse.parsed);
  auto parsed = within_memory([&] { return progress ? json::parse(trimmed, progress->parse, owner.owner()) : json::parse(trimmed); });
  // Waits for the paging thread to finish, so that it no longer reads the count once the stage
  // goes back to idle.
  paging.reset();
  if (progress) progress->end();
  std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  // An error that brings no words gets the general message; its kind and position are kept.
  if (!parsed && parsed.error().message.empty()) {
    parsed = error{parsed.error().kind, std::string(json::kInvalidJsonMessage), parsed.error().position};
  }
  return {std::move(parsed), std::llround(elapsed.count())};
}

timed_parse parse_mirror_text(const text_mirror& mirror, work_progress& progress) {
  // A text others read is not edited in place, and a mapped one never is: the parse may
  // leave its strings there.
  bool kept_as_is = mirror.shared();
  // Taken after shared() was asked, because this is a hold of its own and must not count as
  // somebody else's.
  auto held = mirror.share();
  return parse_document_text(mirror.text(), &progress, kept_as_is || held.mapped() ? std::move(held) : shared_text());
}

// An unknown name gives no outcome at all, which differs from an outcome without text: there the
// action ran but replaces nothing.
std::optional<text_action_outcome> run_text_action(std::string_view action, std::string_view text) {
  if (auto transform = transform_named(action)) {
    return out_of_memory_as_notice([&]() -> text_action_outcome {
      auto outcome = workspace::run_transform(*transform, text);
      return {std::move(outcome.text), std::move(outcome.message)};
    });
  }
  if (action == "fix") {
    return out_of_memory_as_notice([&]() -> text_action_outcome {
      auto outcome = workspace::run_fix_json(text);
      return {std::move(outcome.text), std::move(outcome.message)};
    });
  }
  return std::nullopt;
}

text_action_outcome import_text(std::string text, std::string_view file_name, std::string_view media_type) {
  if (!workspace::convert::import_source_of(file_name, media_type)) return {std::move(text), std::nullopt};
  return out_of_memory_as_notice([&]() -> text_action_outcome {
    auto imported = workspace::convert::import_file({text, file_name, media_type});
    if (!imported) return {std::nullopt, error_notice(imported.error().message)};
    return {std::move(imported->json),
            workspace::notice{workspace::notice_kind::success, std::move(imported->success_message)}};
  });
}

result<editor_text> open_file_text(const std::string& path, work_progress* progress) {
  std::error_code unknown;
  auto size = std::filesystem::file_size(path, unknown);
  // A size that cannot be read counts as 0, which sends the file to the plain read below instead
  // of failing here.
  if (unknown) size = 0;
  if (progress) progress->start_reading(static_cast<std::size_t>(size));
  auto* read_so_far = progress ? &progress->read : nullptr;
  // A big file taken as it is gets mapped: the big-text view and the parse read its pages in
  // place, so the text needs no memory of its own.
  if (size >= big_text_bytes() && !workspace::convert::import_source_of(file_name_of(path), "")) {
    text::line_map::builder lines;
    auto mapped = map_text_file(path, available_memory(), read_so_far, [&](std::string_view piece) { lines.add(piece); });
    // Three results: an error is returned, a mapped text is returned with the line index built
    // from its pieces, and a success without a text falls through to the plain read. Progress is
    // not ended in that last case, as the reading goes on.
    if (!mapped || *mapped) {
      if (progress) progress->end();
      if (!mapped) return mapped.error();
      return editor_text{nullptr, std::nullopt, std::nullopt, std::move(lines).finish(), std::move(*mapped)};
    }
  }
  auto read = read_text_file(path, available_memory(), read_so_far);
  // Ended before the conversion, so the reading stage covers the file's bytes only.
  if (progress) progress->end();
  if (!read) return read.error();
  auto converted = import_text(std::move(*read), file_name_of(path), "");
  // No text means the conversion failed; its notice becomes the error's message.
  if (!converted.text) return error{error_kind::invalid_input, converted.message ? converted.message->text : ""};
  return editor_text_of(std::move(*converted.text));
}

}  // namespace vellumtide::host
