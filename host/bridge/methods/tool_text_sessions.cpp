/*
 * Keeps each named text as a mirror paired with its reading, and keeps the sessions holding them
 * in a table keyed by page and id. A change that is accepted updates mirror and reading in the
 * same call, which is what lets a value found in the reading be located in the mirror's text. The
 * session's methods take no lock, so the caller holds the session's mutex; the table locks its
 * own.
 */
#include "host/bridge/methods/tool_text_sessions.h"

namespace vellumtide::host {

// Creates the slot on first use, so even a question such as `at` or `get` adds the name, and
// `in_step` then counts it. Map references survive later insertions, which `swap` relies on when
// it holds two slots.
text_session::slot& text_session::slot_of(std::string_view name) {
  auto it = slots.find(name);
  if (it == slots.end()) it = slots.emplace(std::string(name), slot{}).first;
  return it->second;
}

bool text_session::edit(std::string_view name, text_version base, text_version next, std::span<const text_delta> changes) {
  slot& s = slot_of(name);
  // A refused edit returns before the reading is replaced, so the reading stays that of the
  // earlier text.
  if (!s.mirror.apply(base, next, changes)) return false;
  s.text = tools::read_input_text(s.mirror.text());
  return true;
}

bool text_session::refuse(std::string_view name) {
  slot_of(name).mirror.lose_step();
  return false;
}

void text_session::set(std::string_view name, text_version version, std::string text) {
  slot& s = slot_of(name);
  s.mirror.set(version, std::move(text));
  s.text = tools::read_input_text(s.mirror.text());
}

// `read` must be the reading of `text`; nothing here checks it, and `locate` would search the text
// with the wrong tree.
void text_session::put(std::string_view name, text_version version, std::string text, tools::input_text read) {
  slot& s = slot_of(name);
  s.mirror.set(version, std::move(text));
  s.text = std::move(read);
}

void text_session::swap(std::string_view first, text_version first_version, std::string_view second, text_version second_version) {
  slot& a = slot_of(first);
  slot& b = slot_of(second);
  std::swap(a.text, b.text);
  // The first text is copied before its mirror is overwritten. With "x" and "y" swapped at
  // versions 4 and 6, the first slot ends with "y" at 4 and the second with "x" at 6.
  std::string a_text(a.mirror.text());
  a.mirror.set(first_version, std::string(b.mirror.text()));
  b.mirror.set(second_version, std::move(a_text));
}

bool text_session::at(std::string_view name, text_version version) { return slot_of(name).mirror.at(version); }

shared_text text_session::share(std::string_view name) { return slot_of(name).mirror.share(); }

// A session with no slots yet counts as in step.
bool text_session::in_step() const {
  for (const auto& [name, s] : slots) {
    if (!s.mirror.version()) return false;
  }
  return true;
}

const tools::input_text& text_session::get(std::string_view name) { return slot_of(name).text; }

std::optional<tools::locate::text_range> text_session::locate(std::string_view name, text_version version, std::string_view path,
                                                              tools::locate::path_notation notation) {
  const slot& s = slot_of(name);
  if (!s.mirror.at(version) || !s.text.document) return std::nullopt;
  return tools::locate::locate_value(s.mirror.text(), s.text.document->root(), path, notation);
}

std::uint64_t text_sessions::open(page_id page, std::string_view tool) {
  std::lock_guard lock(mutex_);
  drop_older_pages(page);
  const std::uint64_t id = next_id_++;
  auto session = std::make_shared<text_session>();
  session->tool = tool;
  sessions_.emplace(std::pair{page, id}, std::move(session));
  return id;
}

// Drops only the table's reference: work that already found the session keeps it alive until it
// ends. An unknown pair is ignored.
void text_sessions::close(page_id page, std::uint64_t id) {
  std::lock_guard lock(mutex_);
  sessions_.erase({page, id});
}

std::shared_ptr<text_session> text_sessions::find(page_id page, std::uint64_t id) const {
  std::lock_guard lock(mutex_);
  auto it = sessions_.find({page, id});
  return it == sessions_.end() ? nullptr : it->second;
}

// Page ids only grow: a page older than the caller has gone away.
void text_sessions::drop_older_pages(page_id page) {
  // Keys sort by page first, so for page 5 this erases the sessions of page 3 and stops at the
  // first one of page 5.
  sessions_.erase(sessions_.begin(), sessions_.lower_bound({page, 0}));
}

}  // namespace vellumtide::host
