// Process entry of the desktop program.

#include <pthread.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/assets/asset_table.h"
#include "host/config/command_line.h"
#include "host/config/host_config.h"
#include "host/platform/gtk/application.h"

namespace {

using namespace vellumtide::host;

// The configuration and the index of the stored interface are assembled on a thread with
// a large stack, so their size never depends on the main thread's.
constexpr std::size_t kStartupStackBytes = 8 * 1024 * 1024;

struct startup {
  std::optional<host_config> config;
  std::optional<asset_table> assets;
};

void* assemble(void* data) {
  auto* out = static_cast<startup*>(data);
  out->config = default_host_config();
  out->assets.emplace(stored_assets());
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (const auto text = informational_output(args)) {
    std::fputs(text->c_str(), stdout);
    return 0;
  }

  startup assembled;
  pthread_attr_t attributes;
  pthread_t thread;
  bool started = pthread_attr_init(&attributes) == 0 &&
                 pthread_attr_setstacksize(&attributes, kStartupStackBytes) == 0 &&
                 pthread_create(&thread, &attributes, assemble, &assembled) == 0;
  if (!started) {
    std::fprintf(stderr, "unable to create thread with 8MiB stack\n");
    return 1;
  }
  pthread_attr_destroy(&attributes);
  pthread_join(thread, nullptr);

  return gtk::run_application(*assembled.config, *assembled.assets, std::move(args));
}
