#include "host/bridge/text_outbox.h"

#include <charconv>

namespace vellumtide::host {

std::string text_outbox::put(page_id page, std::string text) {
  std::lock_guard lock(mutex_);
  auto token = next_++;
  texts_.emplace(token, entry{page, std::move(text)});
  return std::string(kPathPrefix) + std::to_string(token);
}

std::optional<std::string> text_outbox::take(std::string_view path) {
  if (!path.starts_with(kPathPrefix)) return std::nullopt;
  auto digits = path.substr(kPathPrefix.size());
  std::uint64_t token = 0;
  auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), token);
  if (failure != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  std::lock_guard lock(mutex_);
  auto found = texts_.find(token);
  if (found == texts_.end()) return std::nullopt;
  std::string text = std::move(found->second.text);
  texts_.erase(found);
  return text;
}

void text_outbox::drop_page(page_id page) {
  std::lock_guard lock(mutex_);
  std::erase_if(texts_, [page](const auto& item) { return item.second.page == page; });
}

std::size_t text_outbox::size() const {
  std::lock_guard lock(mutex_);
  return texts_.size();
}

}  // namespace vellumtide::host
