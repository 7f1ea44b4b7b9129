#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/budget.h"
#include "host/bridge/engine_service.h"

using namespace vellumtide;
using namespace vellumtide::host;

namespace {

// Collects answers from the worker threads.
struct answers {
  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<parse_outcome> outcomes;

  std::function<void(parse_outcome)> sink() {
    return [this](parse_outcome o) {
      std::lock_guard lock(mutex);
      outcomes.push_back(std::move(o));
      arrived.notify_all();
    };
  }
  bool wait_for(std::size_t count) {
    std::unique_lock lock(mutex);
    return arrived.wait_for(lock, std::chrono::seconds(30), [&] { return outcomes.size() >= count; });
  }
};

std::string big_array(std::size_t elements) {
  std::string text = "[";
  for (std::size_t i = 0; i < elements; ++i) text += i == 0 ? "123456" : ",123456";
  return text + "]";
}

TEST(EngineService, AWorkerAnswersInArrivalOrderWithHandlesOrErrors) {
  engine_service engine;
  auto workspace = engine.start_parse_worker(1);
  answers got;
  ASSERT_TRUE(engine.parse(1, workspace, 1, big_array(200000), got.sink()));
  ASSERT_TRUE(engine.parse(1, workspace, 2, "[1,", got.sink()));
  ASSERT_TRUE(engine.parse(1, workspace, 3, "{\"b\":1,\"2\":2}", got.sink()));
  ASSERT_TRUE(got.wait_for(3));

  ASSERT_EQ(got.outcomes.size(), 3u);
  for (std::int64_t i = 0; i < 3; ++i) EXPECT_EQ(got.outcomes[i].id, i + 1);
  EXPECT_TRUE(got.outcomes[0].document);
  EXPECT_FALSE(got.outcomes[1].document);
  EXPECT_FALSE(got.outcomes[1].error.empty());
  EXPECT_GE(got.outcomes[0].duration_ms, 0);
  ASSERT_TRUE(got.outcomes[2].document);
  EXPECT_EQ(engine.handle_count(1), 2u);

  std::string written;
  engine.write_text(1, *got.outcomes[2].document, false, [&](result<std::string> text) { written = *text; });
  engine.write_text(1, *got.outcomes[2].document, false, [](result<std::string>) {});
  // write_text answers on the pool; give it the time a parse of three members takes.
  for (int i = 0; i < 1000 && written.empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(written, "{\"2\":2,\"b\":1}");

  EXPECT_TRUE(engine.release(1, *got.outcomes[0].document));
  EXPECT_FALSE(engine.release(1, *got.outcomes[0].document));
  EXPECT_FALSE(engine.release(2, *got.outcomes[2].document)) << "another page's handle";
}

TEST(EngineService, APageThatGoesTakesItsHandlesAndWorkersAlong) {
  engine_service engine;
  auto workspace = engine.start_parse_worker(1);
  answers got;
  engine.parse(1, workspace, 1, "[true]", got.sink());
  ASSERT_TRUE(got.wait_for(1));
  engine.drop_page(1);
  EXPECT_EQ(engine.handle_count(1), 0u);
  EXPECT_FALSE(engine.parse(1, workspace, 2, "[]", got.sink()));

  std::optional<std::string> failure;
  engine.write_text(1, *got.outcomes[0].document, true,
                    [&](result<std::string> text) { failure = text.ok() ? "" : text.error().message; });
  EXPECT_EQ(failure, "Unknown document handle.");
}

TEST(EngineService, StoppingAWorkerDropsItsOutstandingRequests) {
  answers got;
  {
    engine_service engine;
    auto workspace = engine.start_parse_worker(1);
    engine.parse(1, workspace, 1, big_array(2000000), got.sink());
    for (std::int64_t id = 2; id <= 5; ++id) engine.parse(1, workspace, id, "[]", got.sink());
    engine.stop_parse_worker(1, workspace);
    EXPECT_FALSE(engine.parse(1, workspace, 6, "[]", got.sink()));
  }  // joins every thread
  for (const auto& outcome : got.outcomes) EXPECT_EQ(outcome.id, 1) << "a queued request was answered";
}

}  // namespace

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELLUMTIDE_ADDRESS_SANITIZER 1
#endif
#endif
// The address sanitizer reserves its shadow memory up front; a capped address space ends it.
#if !defined(__SANITIZE_ADDRESS__) && !defined(VELLUMTIDE_ADDRESS_SANITIZER)
// A parse and a write that run out of memory answer an error for their call,
// and the service keeps answering. The address space is capped in a child process, just
// above what it holds, so the big document cannot be built there.
TEST(EngineService, RunningOutOfMemoryAnswersAnErrorAndKeepsRunning) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine_service engine;
    auto workspace = engine.start_parse_worker(1);
    answers parsed;
    engine.parse(1, workspace, 1, big_array(3'000'000), parsed.sink());
    if (!parsed.wait_for(1) || !parsed.outcomes[0].document) _exit(10);
    std::string text = big_array(4'000'000);  // 28 MB of text, far more as a document
    rlimit cap{};
    getrlimit(RLIMIT_AS, &cap);
    std::ifstream status("/proc/self/statm");
    std::size_t pages = 0;
    status >> pages;
    cap.rlim_cur = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + (16u << 20);
    if (setrlimit(RLIMIT_AS, &cap) != 0) _exit(11);

    std::optional<result<std::string>> written;
    std::mutex written_mutex;
    std::condition_variable written_cv;
    engine.write_text(1, *parsed.outcomes[0].document, true, [&](result<std::string> out) {
      std::lock_guard lock(written_mutex);
      written = std::move(out);
      written_cv.notify_all();
    });
    {
      std::unique_lock lock(written_mutex);
      written_cv.wait(lock, [&] { return written.has_value(); });
    }
    if (*written || written->error().message != vellumtide::out_of_memory().message) _exit(14);
    answers got;
    engine.parse(1, workspace, 2, std::move(text), got.sink());
    if (!got.wait_for(1) || got.outcomes[0].document || got.outcomes[0].error != vellumtide::out_of_memory().message) _exit(12);
    engine.parse(1, workspace, 3, "[true]", got.sink());
    if (!got.wait_for(2) || !got.outcomes[1].document) _exit(13);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif
