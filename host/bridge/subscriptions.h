#pragma once
// Which host messages the page shown has asked for. A page subscribes per name and gets
// an id to unsubscribe with; a new page starts with none.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vellumtide::host {

class subscriptions {
 public:
  std::uint64_t add(std::string name);
  void remove(std::uint64_t id);
  bool wants(std::string_view name) const;
  void clear() { by_id_.clear(); }

 private:
  std::map<std::uint64_t, std::string> by_id_;
  std::uint64_t next_id_ = 1;
};

}  // namespace vellumtide::host
