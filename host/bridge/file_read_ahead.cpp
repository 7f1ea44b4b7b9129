/*
 * Runs one background task that reads a file's text and then parses it, and hands the two results
 * over through separate futures. start() comes first; take() then claims the text, and
 * take_parse() yields nothing until that has happened. The waits for a result are made outside the
 * mutex, which guards the claiming of the futures.
 */
#include "host/bridge/file_read_ahead.h"

#include <chrono>

#include "host/bridge/background_thread.h"

namespace vellumtide::host {
namespace {

// Also the interval at which the destructor repeats its cancel.
constexpr auto kProgressStep = std::chrono::milliseconds(50);

// Waits for `pending`, copying the early work's progress to `shown` meanwhile.
template <class T>
void wait_showing(std::future<T>& pending, work_progress& early, work_progress& shown, bool pass_cancel) {
  while (pending.wait_for(kProgressStep) != std::future_status::ready) {
    shown.total = early.total.load();
    shown.read = early.read.load();
    shown.parse.parsed = early.parse.parsed.load();
    shown.stage = early.stage.load();
    // Passed on again each round, as a parse that starts clears its own flag.
    if (pass_cancel && shown.parse.cancel) early.parse.cancel = true;
  }
  shown.end();
}

}  // namespace

file_read_ahead::~file_read_ahead() {
  // Without start() there is no worker, and progress_ is null.
  if (!worker_.valid()) return;
  // A parse starting clears its cancel, so this is said until the work ends.
  do progress_->parse.cancel = true;
  while (worker_.wait_for(kProgressStep) != std::future_status::ready);
}

void file_read_ahead::start(std::string path) {
  std::lock_guard lock(mutex_);
  path_ = path;
  progress_ = std::make_shared<work_progress>();
  std::promise<result<editor_text>> text;
  std::promise<timed_parse> parsed;
  text_ = text.get_future();
  parsed_ = parsed.get_future();
  worker_ = std::async(std::launch::async, [path = std::move(path), progress = progress_, text = std::move(text),
                                            parsed = std::move(parsed)]() mutable {
    run_in_background();
    auto opened = open_file_text(path, progress.get());
    // Taken before `opened` is moved to the taker: this share keeps the bytes alive for the parse.
    shared_text held;
    if (opened) held = opened->file ? shared_text(opened->file) : shared_text(opened->text);
    text.set_value(std::move(opened));
    if (!held) return;
    auto parse = parse_document_text(held.view(), progress.get(), held);
    held = {};  // before the parse is taken, so a text its parse does not keep is edited without a copy
    parsed.set_value(std::move(parse));
  });
}

std::optional<result<editor_text>> file_read_ahead::take(const std::string& path, work_progress* progress) {
  std::future<result<editor_text>> text;
  std::shared_ptr<work_progress> early;
  {
    std::lock_guard lock(mutex_);
    if (!text_.valid() || path != path_) return std::nullopt;
    // Moving the future out leaves text_ invalid, which limits the early read to one taker and
    // lets take_parse() go ahead.
    text = std::move(text_);
    early = progress_;
  }
  if (progress) wait_showing(text, *early, *progress, false);
  auto opened = text.get();
  if (!opened) {
    // After a failed open the worker gives the parse no value, and get() would throw
    // broken_promise; take_parse() must find no future here.
    std::lock_guard lock(mutex_);
    parsed_ = {};
  }
  return opened;
}

std::optional<timed_parse> file_read_ahead::take_parse(work_progress& progress) {
  std::future<timed_parse> parsed;
  std::shared_ptr<work_progress> early;
  {
    std::lock_guard lock(mutex_);
    if (text_.valid() || !parsed_.valid()) return std::nullopt;
    parsed = std::move(parsed_);
    early = progress_;
  }
  progress.start_parsing(0);
  wait_showing(parsed, *early, progress, true);
  return parsed.get();
}

}  // namespace vellumtide::host
