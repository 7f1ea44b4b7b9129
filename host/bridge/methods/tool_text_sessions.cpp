#include "host/bridge/methods/tool_text_sessions.h"

namespace vellumtide::host {

void text_session::set(std::string_view name, std::uint64_t version, std::string_view text) {
  auto it = slots.find(name);
  if (it == slots.end()) it = slots.emplace(std::string(name), slot{}).first;
  if (version < it->second.version) return;
  it->second.version = version;
  it->second.text = tools::read_input_text(text);
}

const tools::input_text& text_session::get(std::string_view name) {
  auto it = slots.find(name);
  if (it == slots.end()) it = slots.emplace(std::string(name), slot{}).first;
  return it->second.text;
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
