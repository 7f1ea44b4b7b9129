#include "host/bridge/methods/tool_text_sessions.h"

namespace vellumtide::host {

text_session::slot& text_session::at(std::string_view name) {
  auto it = slots.find(name);
  if (it == slots.end()) it = slots.emplace(std::string(name), slot{}).first;
  return it->second;
}

bool text_session::edit(std::string_view name, text_version base, text_version next, std::span<const text_delta> changes) {
  slot& s = at(name);
  if (!s.mirror.apply(base, next, changes)) return false;
  s.text = tools::read_input_text(s.mirror.text());
  return true;
}

bool text_session::refuse(std::string_view name) {
  at(name).mirror.lose_step();
  return false;
}

void text_session::set(std::string_view name, text_version version, std::string text) {
  slot& s = at(name);
  s.mirror.set(version, std::move(text));
  s.text = tools::read_input_text(s.mirror.text());
}

bool text_session::in_step() const {
  for (const auto& [name, s] : slots) {
    if (!s.mirror.version()) return false;
  }
  return true;
}

const tools::input_text& text_session::get(std::string_view name) { return at(name).text; }

std::optional<tools::locate::text_range> text_session::locate(std::string_view name, text_version version, std::string_view path,
                                                              tools::locate::path_notation notation) {
  const slot& s = at(name);
  if (!s.mirror.at(version) || !s.text.document) return std::nullopt;
  return tools::locate::locate_value(s.mirror.text(), s.text.document->root(), path, notation);
}

std::uint64_t text_sessions::open(page_id page) {
  std::lock_guard lock(mutex_);
  drop_older_pages(page);
  const std::uint64_t id = next_id_++;
  sessions_.emplace(std::pair{page, id}, std::make_shared<text_session>());
  return id;
}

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
  sessions_.erase(sessions_.begin(), sessions_.lower_bound({page, 0}));
}

}  // namespace vellumtide::host
