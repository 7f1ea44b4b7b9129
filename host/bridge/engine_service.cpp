#include "host/bridge/engine_service.h"

#include <chrono>
#include <cmath>
#include <new>

#include "engine/budget.h"
#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/workspace/convert/export.h"
#include "engine/workspace/convert/import.h"
#include "engine/workspace/repair/fix_action.h"
#include "engine/workspace/transforms.h"

namespace vellumtide::host {
namespace {

std::optional<workspace::transform> transform_named(std::string_view action) {
  if (action == "beautify") return workspace::transform::beautify;
  if (action == "minify") return workspace::transform::minify;
  if (action == "stringify") return workspace::transform::stringify;
  if (action == "parse") return workspace::transform::parse;
  return std::nullopt;
}

workspace::notice error_notice(std::string text) { return {workspace::notice_kind::error, std::move(text)}; }

text_action_outcome import_text(const std::string& text, const std::string& file_name, const std::string& media_type) {
  auto imported = workspace::convert::import_file({text, file_name, media_type});
  if (!imported) return {std::nullopt, error_notice(imported.error().message)};
  text_action_outcome outcome{std::move(imported->json), std::nullopt};
  if (imported->converted_from) {
    outcome.message = workspace::notice{workspace::notice_kind::success, std::move(imported->success_message)};
  }
  return outcome;
}

text_action_outcome export_text(const std::string& text, const std::string& format_name) {
  auto format = workspace::convert::export_format_named(format_name);
  if (!format) return {std::nullopt, error_notice("Unable to export")};
  auto written = workspace::convert::export_text(*format, text);
  if (!written) {
    return {std::nullopt, error_notice(written.error().message.empty() ? "Unable to export" : written.error().message)};
  }
  return {std::move(*written), std::nullopt};
}

// Runs `compute` on a worker thread: running out of memory there becomes an error notice for
// that call, and the program keeps running.
text_action_outcome out_of_memory_as_notice(const std::function<text_action_outcome()>& compute) {
  try {
    return compute();
  } catch (const std::bad_alloc&) {
    return {std::nullopt, error_notice(out_of_memory().message)};
  }
}

}  // namespace

engine_service::engine_service(std::size_t pool_threads) : pool_(pool_threads) {}

engine_service::~engine_service() {
  std::vector<std::unique_ptr<task_pool>> threads;
  {
    std::lock_guard lock(mutex_);
    for (auto& [page, state] : pages_) {
      for (auto& [id, w] : state.workers) {
        *w.stopped = true;
        threads.push_back(std::move(w.thread));
      }
    }
    pages_.clear();
    for (auto& r : retired_) threads.push_back(std::move(r));
  }
  threads.clear();  // joins, outside the lock: a finishing parse takes it to adopt
}

void engine_service::retire(worker w) {
  *w.stopped = true;
  w.thread->shut_down();
  retired_.push_back(std::move(w.thread));
  std::erase_if(retired_, [](const auto& t) { return t->finished(); });
}

workspace_id engine_service::start_parse_worker(page_id page) {
  std::lock_guard lock(mutex_);
  auto id = next_workspace_++;
  pages_[page].workers.emplace(id, worker{std::make_unique<task_pool>(1), std::make_shared<bool>(false)});
  return id;
}

void engine_service::stop_parse_worker(page_id page, workspace_id workspace) {
  std::lock_guard lock(mutex_);
  auto p = pages_.find(page);
  if (p == pages_.end()) return;
  auto w = p->second.workers.find(workspace);
  if (w == p->second.workers.end()) return;
  retire(std::move(w->second));
  p->second.workers.erase(w);
}

std::optional<handle_id> engine_service::adopt(page_id page, json::document doc,
                                               const std::shared_ptr<bool>& stopped) {
  std::lock_guard lock(mutex_);
  auto p = pages_.find(page);
  if (*stopped || p == pages_.end()) return std::nullopt;
  auto id = next_handle_++;
  p->second.documents.emplace(id, std::move(doc));
  return id;
}

bool engine_service::parse(page_id page, workspace_id workspace, std::int64_t request_id,
                           std::string text, std::function<void(parse_outcome)> done) {
  std::lock_guard lock(mutex_);
  auto p = pages_.find(page);
  if (p == pages_.end()) return false;
  auto w = p->second.workers.find(workspace);
  if (w == p->second.workers.end()) return false;
  auto stopped = w->second.stopped;
  w->second.thread->post([this, page, request_id, stopped, text = std::move(text),
                          done = std::move(done)]() mutable {
    auto start = std::chrono::steady_clock::now();
    auto parsed = within_memory([&] { return json::parse(text); });
    std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    text = std::string();  // the text can be large; free it before answering
    parse_outcome outcome;
    outcome.id = request_id;
    outcome.duration_ms = std::llround(elapsed.count());
    if (parsed) {
      outcome.document = adopt(page, std::move(*parsed), stopped);
      if (!outcome.document) return;  // the worker or its page went away meanwhile
    } else {
      {
        std::lock_guard lock(mutex_);
        if (*stopped) return;
      }
      outcome.error = parsed.error().message.empty() ? std::string(json::kInvalidJsonMessage)
                                                     : parsed.error().message;
    }
    done(std::move(outcome));
  });
  return true;
}

bool engine_service::release(page_id page, handle_id handle) {
  std::lock_guard lock(mutex_);
  auto p = pages_.find(page);
  return p != pages_.end() && p->second.documents.erase(handle) > 0;
}

void engine_service::write_text(page_id page, handle_id handle, bool indented,
                                std::function<void(result<std::string>)> done) {
  auto doc = find_document(page, handle);
  if (!doc) {
    done(error{error_kind::invalid_input, "Unknown document handle.", std::nullopt});
    return;
  }
  pool_.post([doc = std::move(*doc), indented, done = std::move(done)] {
    done(json::write_within_budget(doc.root(), indented ? json::layout::indented : json::layout::compact, "The text"));
  });
}

std::optional<json::document> engine_service::find_document(page_id page, handle_id handle) const {
  std::lock_guard lock(mutex_);
  auto p = pages_.find(page);
  if (p == pages_.end()) return std::nullopt;
  auto d = p->second.documents.find(handle);
  if (d == p->second.documents.end()) return std::nullopt;
  return d->second;
}

void engine_service::post_work(std::function<void()> task) { pool_.post(std::move(task)); }

bool engine_service::run_text_action(std::string_view action, std::string text, std::string argument,
                                     std::string media_type, std::function<void(text_action_outcome)> done) {
  auto transform = transform_named(action);
  if (transform) {
    pool_.post([transform = *transform, text = std::move(text), done = std::move(done)] {
      done(out_of_memory_as_notice([&]() -> text_action_outcome {
        auto outcome = workspace::run_transform(transform, text);
        return {std::move(outcome.text), std::move(outcome.message)};
      }));
    });
  } else if (action == "fix") {
    pool_.post([text = std::move(text), done = std::move(done)] {
      done(out_of_memory_as_notice([&]() -> text_action_outcome {
        auto outcome = workspace::run_fix_json(text);
        return {std::move(outcome.text), std::move(outcome.message)};
      }));
    });
  } else if (action == "import") {
    pool_.post([text = std::move(text), argument = std::move(argument), media_type = std::move(media_type),
                done = std::move(done)] {
      done(out_of_memory_as_notice([&] { return import_text(text, argument, media_type); }));
    });
  } else if (action == "export") {
    pool_.post([text = std::move(text), argument = std::move(argument), done = std::move(done)] {
      done(out_of_memory_as_notice([&] { return export_text(text, argument); }));
    });
  } else {
    return false;
  }
  return true;
}

bool engine_service::check_in_background(page_id page, workspace_id workspace, std::string text,
                                         std::function<void(std::optional<workspace::notice>)> done) {
  std::lock_guard lock(mutex_);
  auto p = pages_.find(page);
  if (p == pages_.end()) return false;
  auto w = p->second.workers.find(workspace);
  if (w == p->second.workers.end()) return false;
  w->second.thread->post([check = w->second.check, text = std::move(text), done = std::move(done)] {
    done(check->run(text));
  });
  return true;
}

void engine_service::drop_page(page_id page) {
  std::lock_guard lock(mutex_);
  auto p = pages_.find(page);
  if (p == pages_.end()) return;
  for (auto& [id, w] : p->second.workers) retire(std::move(w));
  pages_.erase(p);
}

std::size_t engine_service::handle_count(page_id page) const {
  std::lock_guard lock(mutex_);
  auto p = pages_.find(page);
  return p == pages_.end() ? 0 : p->second.documents.size();
}

}  // namespace vellumtide::host
