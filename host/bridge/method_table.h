#pragma once
// The bridge's methods by name. Each group of methods lives in its own file under methods/
// and adds its handlers here; the router only looks names up.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/bridge/bridge_call.h"
#include "host/bridge/bridge_reply.h"

namespace vellumtide::host {

// Runs on the window's thread and may move the body out of the call; long work goes to the
// engine service's threads, and `done` is called once from wherever the answer is ready.
using method_handler = std::function<void(bridge_call& call, bridge_done done)>;

class method_table {
 public:
  // A name added twice is a mistake in the program: it throws, so the host fails at start-up.
  void add(std::string name, method_handler handler);
  const method_handler* find(std::string_view name) const;
  std::vector<std::string> names() const;  // in byte order

 private:
  std::map<std::string, method_handler, std::less<>> handlers_;
};

}  // namespace vellumtide::host
