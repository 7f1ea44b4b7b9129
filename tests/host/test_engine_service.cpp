/*
 * Drives the engine service directly, as numbered pages would, and checks what its workspaces,
 * documents and parses answer. Workspace tasks run on worker threads, so most tests gather answers
 * in a latch and block on it before looking at them. A workspace is addressed by page and id
 * together, and several tests show that the wrong pair gets a refusal. The memory test lowers a
 * limit of its whole process, so it does its work in a forked child and reports through the exit
 * code.
 */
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

#include <algorithm>
#include <thread>

#include "engine/budget.h"
#include "engine/json/parse.h"
#include "host/bridge/engine_service.h"
#include "host/bridge/workspace_actions.h"

using namespace vellumtide;
using namespace vellumtide::host;

namespace {

// The text is 7 * elements + 1 bytes long for one element or more: 3'000'000 elements give
// 21'000'001 bytes. Zero elements give "[]".
std::string big_array(std::size_t elements) {
  std::string text = "[";
  for (std::size_t i = 0; i < elements; ++i) text += i == 0 ? "123456" : ",123456";
  return text + "]";
}

// Waits on a worker's answers.
struct latch {
  // Guards seen. The tests read seen without it only once the expected answers have arrived or the
  // workers are joined.
  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<std::string> seen;
  void add(std::string what) {
    std::lock_guard lock(mutex);
    seen.push_back(std::move(what));
    arrived.notify_all();
  }
  // The condition is checked under the lock before sleeping, so answers that came earlier count.
  // After 30 seconds it gives false, which fails the test instead of hanging it.
  bool wait_for(std::size_t count) {
    std::unique_lock lock(mutex);
    return arrived.wait_for(lock, std::chrono::seconds(30), [&] { return seen.size() >= count; });
  }
};

TEST(EngineService, AWorkspaceRunsItsTasksInOrderOnItsOwnMirror) {
  engine_service engine;
  auto first = *engine.workspaces().start(1);
  auto second = *engine.workspaces().start(1);
  latch got;
  engine.workspaces().post(1, first, [](workspace_state& ws) { ws.mirror.set(1, big_array(200000)); });
  engine.workspaces().post(1, second, [](workspace_state& ws) { ws.mirror.set(1, "[]"); });
  // This task finds 200000 elements only if the earlier task on the same workspace has finished,
  // and only if the second workspace's "[]" went to a different mirror.
  engine.workspaces().post(1, first, [&](workspace_state& ws) {
    auto parsed = parse_document_text(ws.mirror.text());
    got.add(parsed.document ? std::to_string(parsed.document->root().items().size()) : parsed.document.error().message);
  });
  engine.workspaces().post(1, second, [&](workspace_state& ws) { got.add(std::string(ws.mirror.text())); });
  ASSERT_TRUE(got.wait_for(2));
  // The two workers may finish in either order. Sorting puts "200000" before "[]", as '2' is a
  // smaller character than '['.
  std::sort(got.seen.begin(), got.seen.end());
  EXPECT_EQ(got.seen, (std::vector<std::string>{"200000", "[]"}));
  EXPECT_FALSE(engine.workspaces().post(2, first, [](workspace_state&) {})) << "another page's workspace";
}

TEST(EngineService, APageThatGoesTakesItsHandlesWorkersAndMirrorsAlong) {
  engine_service engine;
  auto workspace = *engine.workspaces().start(1);
  auto handle = engine.documents().adopt(1, *vellumtide::json::parse("[true]"));
  engine.drop_page(1);
  EXPECT_EQ(engine.handle_count(1), 0u);
  EXPECT_EQ(engine.workspaces().count(1), 0u);
  // An id kept from before the drop is refused with false, so a late call for a page that has gone
  // needs no check of its own.
  EXPECT_FALSE(engine.workspaces().post(1, workspace, [](workspace_state&) {}));

  EXPECT_FALSE(engine.find_document(1, handle).has_value());
}

TEST(EngineService, StoppingAWorkspaceDropsItsQueuedTasks) {
  // Declared outside the block so that it outlives the service, whose tasks hold a reference to
  // it.
  latch got;
  {
    engine_service engine;
    auto workspace = *engine.workspaces().start(1);
    engine.workspaces().post(1, workspace, [&](workspace_state&) {
      // Keeps the worker busy while the four tasks below queue up behind this one and the stop
      // arrives.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      got.add("first");
    });
    for (int i = 0; i < 4; ++i) engine.workspaces().post(1, workspace, [&](workspace_state&) { got.add("queued"); });
    engine.workspaces().stop(1, workspace);
    EXPECT_FALSE(engine.workspaces().post(1, workspace, [](workspace_state&) {}));
  }  // joins every thread
  // The workers are joined, so no lock is needed. An empty list passes too: the stop may come
  // before even the first task has begun.
  for (const auto& what : got.seen) EXPECT_EQ(what, "first") << "a queued task ran";
}

// Each workspace is a thread: a page gets a bounded number, however often it asks.
TEST(EngineService, APageHasAtMostItsCapOfWorkspaces) {
  engine_service engine;
  std::vector<workspace_id> started;
  for (std::size_t i = 0; i < kMaxWorkspacesPerPage; ++i) started.push_back(*engine.workspaces().start(1));
  EXPECT_EQ(engine.workspaces().start(1), std::nullopt);
  EXPECT_TRUE(engine.workspaces().start(2).has_value()) << "another page has its own";
  engine.workspaces().stop(1, started.front());
  EXPECT_TRUE(engine.workspaces().start(1).has_value()) << "a stopped workspace frees its place";
  EXPECT_EQ(engine.workspaces().count(1), kMaxWorkspacesPerPage);
}

}  // namespace

// A parse and a write that run out of memory answer an error for their call,
// and the service keeps answering. The address space is capped in a child process, just
// above what it holds, so the big document cannot be built there.
TEST(EngineService, RunningOutOfMemoryAnswersAnErrorAndKeepsRunning) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "The address sanitizer reserves its shadow memory up front; a capped address space ends it.";
#endif
  // A fork copies only the calling thread, so the service and its workers are created in the
  // child, after it.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine_service engine;
    // The document to write and the text to parse are both built before the cap is set, so that
    // only the write and the parse run into it.
    auto handle = engine.documents().adopt(1, *vellumtide::json::parse(big_array(3'000'000)));
    std::string text = big_array(4'000'000);  // 28 MB of text, far more as a document
    rlimit cap{};
    getrlimit(RLIMIT_AS, &cap);
    // The first number in statm is the size of the process's address space in pages, the same
    // quantity RLIMIT_AS limits.
    std::ifstream status("/proc/self/statm");
    std::size_t pages = 0;
    status >> pages;
    // Leaves 16 MiB above the present size: 50'000 pages of 4096 bytes would give 204'800'000 +
    // 16'777'216 = 221'577'216 bytes.
    cap.rlim_cur = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + (16u << 20);
    // The child leaves by _exit so that it runs none of the test program's own teardown. Each code
    // names the step that failed: 11 the cap, 14 the write, 12 the big parse, 13 the small one.
    if (setrlimit(RLIMIT_AS, &cap) != 0) _exit(11);

    std::optional<result<std::string>> written;
    std::mutex written_mutex;
    std::condition_variable written_cv;
    engine.write_text(*engine.find_document(1, handle), true, [&](result<std::string> out) {
      std::lock_guard lock(written_mutex);
      written = std::move(out);
      written_cv.notify_all();
    });
    {
      std::unique_lock lock(written_mutex);
      written_cv.wait(lock, [&] { return written.has_value(); });
    }
    if (*written || written->error().message != vellumtide::out_of_memory().message) _exit(14);
    auto parsed = parse_document_text(text);
    if (parsed.document || parsed.document.error().message != vellumtide::out_of_memory().message) _exit(12);
    // A small parse must still succeed after both failures under the same cap.
    if (!parse_document_text("[true]").document) _exit(13);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // An allocation failure that nobody catches would abort the child, which shows here as a signal.
  // The exit code has a meaning only after a normal exit.
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(EngineService, AWorkspacesParseIsSeenAndCancelledFromOutsideItsWorker) {
  engine_service engine;
  auto id = *engine.workspaces().start(1);
  auto progress = engine.workspaces().progress(1, id);
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(engine.workspaces().progress(2, id), nullptr) << "another page's workspace";
  const std::string text = big_array(3'000'000);  // 21 MB: many steps of the watch
  latch got;
  engine.workspaces().post(1, id, [&](workspace_state& ws) {
    ws.mirror.set(1, text);
    // The same text is parsed twice: the first run is to be cancelled, the second shows that the
    // cancel does not carry over. An error in the second run gets " twice" added, so it cannot
    // pass for the expected one.
    for (bool cancelled : {true, false}) {
      auto parsed = parse_document_text(ws.mirror.text(), ws.progress.get());
      got.add(parsed.document ? "parsed " + std::to_string(ws.progress->parse.parsed.load())
                              : parsed.document.error().message + (cancelled ? "" : " twice"));
    }
  });
  // Read as the page's calls read it, off the worker: a parse is seen going, then cancelled.
  while (progress->stage != work_stage::parsing || progress->parse.parsed == 0) std::this_thread::yield();
  EXPECT_EQ(progress->total.load(), text.size());
  progress->cancel_parse();
  ASSERT_TRUE(got.wait_for(2));
  EXPECT_EQ(got.seen[0], json::kParseCancelledMessage);
  EXPECT_EQ(got.seen[1], "parsed " + std::to_string(text.size())) << "the next parse is not cancelled";
  // The second answer is added after its parse has returned, so the stage must be idle again by
  // now.
  EXPECT_EQ(progress->stage.load(), work_stage::idle);
  progress->cancel_parse();  // nothing runs: nothing to cancel
  EXPECT_FALSE(progress->parse.cancel.load());
  EXPECT_EQ(engine.handle_count(1), 0U) << "a cancelled parse adopts nothing";
}
