#include "host/bridge/background_thread.h"

#include <sys/resource.h>
#include <unistd.h>

namespace vellumtide::host {
namespace {

// The niceness of background work: it yields to the drawing threads, and takes what they leave.
constexpr int kBackgroundNiceness = 10;

}  // namespace

void run_in_background() {
  // Linux gives each thread its own niceness, named by its thread id. A refusal leaves the
  // thread as it was: it works the same, only less politely.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kBackgroundNiceness);
}

}  // namespace vellumtide::host
