// The workspace's calls: its worker and the mirror of the editor's text, the text actions
// computed from that mirror, the whole texts the host reads for it, and the document
// handles. A whole text crosses once: the editor's edits come as small changes, and a text
// made here goes to the page through the outbox.

#include <chrono>
#include <optional>

#include "engine/json/builder.h"
#include "engine/workspace/convert/export.h"
#include "engine/workspace/convert/import.h"
#include "host/bridge/file_writes.h"
#include "host/bridge/methods/hand_over.h"
#include "host/bridge/methods/method_groups.h"
#include "host/bridge/methods/notice_value.h"
#include "host/bridge/methods/text_answer.h"
#include "host/bridge/methods/text_edit_params.h"
#include "host/bridge/workspace_actions.h"
#include "host/commands/file_identity.h"
#include "host/commands/text_file.h"

namespace vellumtide::host {
namespace {

json::value number(std::uint64_t n) { return json::value::number(static_cast<double>(n)); }

json::document notice_document(const std::optional<workspace::notice>& n) {
  json::document_builder b;
  auto root = notice_value(b, n);
  return std::move(b).finish(root);
}

// {path: the file an export wrote, or null; notice: why nothing was written, or null}
bridge_reply export_answer(std::optional<std::string> path, std::optional<workspace::notice> n) {
  json::document_builder b;
  auto root = b.object({{"path", path ? b.string(*path) : json::value()}, {"notice", notice_value(b, n)}});
  return bridge_reply::success(std::move(b).finish(root));
}

json::document handed_answer(const handed_text& handed, const std::optional<workspace::notice>& n,
                             std::optional<handle_id> handle = std::nullopt) {
  return text_answer({}, handed.posted, n, handle, handed.big);
}

void remember_file_on_disk(workspace_state& ws, const std::string& path) {
  auto identity = file_identity_of(path);
  if (identity) {
    ws.file_on_disk.emplace(path, *identity);
  } else {
    ws.file_on_disk.reset();
  }
}

// "changed" or "vanished" when the workspace's file at `path` is no longer as it was opened
// or last saved; none for another path or an unchanged file.
std::optional<std::string> change_on_disk(const workspace_state& ws, const std::string& path) {
  if (!ws.file_on_disk || ws.file_on_disk->first != path) return std::nullopt;
  auto now = file_identity_of(path);
  if (!now) return "vanished";
  if (*now != ws.file_on_disk->second) return "changed";
  return std::nullopt;
}

// One workspace call: its page and workspace, checked, and a way to queue work on the worker.
class workspace_call {
 public:
  workspace_call(bridge_services& services, bridge_call& call, bridge_done done)
      : services_(services), page_(call.page), workspace_(call.id_param("workspace")), done_(std::move(done)) {}

  // Queues `task` on the worker; answers the failure itself when there is no such workspace.
  template <class Task>
  void run(Task task) {
    auto done = done_;
    bool queued = workspace_ && services_.engine.workspaces().post(page_, *workspace_, [task = std::move(task), done](workspace_state& ws) mutable {
      task(ws, done);
    });
    if (!queued) done_(bridge_reply::failure(failure_kind::unknown_handle, "No such workspace."));
  }
  // As run, but only when the mirror holds the editor's text at `version`.
  template <class Task>
  void run_at(std::optional<std::uint64_t> version, Task task) {
    run([version, task = std::move(task)](workspace_state& ws, bridge_done& done) mutable {
      if (!version || !ws.mirror.at(*version)) return done(bridge_reply::out_of_step());
      task(ws, done);
    });
  }
  page_id page() const { return page_; }
  std::uint64_t workspace() const { return workspace_.value_or(0); }

 private:
  bridge_services& services_;
  page_id page_;
  std::optional<std::uint64_t> workspace_;
  bridge_done done_;
};

}  // namespace

void add_document_methods(method_table& table, bridge_services& services) {
  engine_service& engine = services.engine;
  text_outbox& outbox = services.outbox;

  table.add("workspace.start", [&engine](bridge_call& call, bridge_done done) {
    auto started = engine.workspaces().start(call.page, call.flag_param("journaled"));
    if (!started) return done(bridge_reply::failure(failure_kind::limit, "Too many workspaces are open in this page."));
    json::document_builder b;
    auto root = b.object({{"workspace", number(*started)}});
    done(bridge_reply::success(std::move(b).finish(root)));
  });
  // → {workspace, filePath} or null: the viewer's workspace a crashed page left, with its
  // text, journal and file, becomes the page's that replaced it; its text then comes as a
  // reopened one (workspace.reopen), as after a tool page.
  table.add("workspace.recover", [&services](bridge_call& call, bridge_done done) {
    workspace_registry& workspaces = services.engine.workspaces();
    auto kept = workspaces.take_kept(call.page);
    if (!kept) return done(bridge_reply::success_null());
    bool posted = workspaces.post(call.page, *kept, [id = *kept, done](workspace_state& ws) {
      json::document_builder b;
      auto root = b.object({{"workspace", number(id)},
                            {"filePath", ws.file_on_disk ? b.string(ws.file_on_disk->first) : json::value()}});
      done(bridge_reply::success(std::move(b).finish(root)));
    });
    if (!posted) done(bridge_reply::success_null());
  });
  table.add("workspace.stop", [&engine](bridge_call& call, bridge_done done) {
    if (auto workspace = call.id_param("workspace")) engine.workspaces().stop(call.page, *workspace);
    done(bridge_reply::success_null());
  });

  // {base, version, changes: [{offset, removed, text}]} → {accepted}; a refused edit leaves
  // the mirror out of step until the page sends its text (workspace.set_text).
  table.add("workspace.edit", [&services](bridge_call& call, bridge_done done) {
    auto changes = changes_of(call);
    auto base = call.id_param("base");
    auto version = call.id_param("version");
    workspace_call(services, call, std::move(done))
        .run([changes = std::move(changes), base, version, &registry = services.engine.workspaces()](workspace_state& ws, bridge_done& done) {
          ws.early.reset();
          bool accepted = changes && base && version && ws.mirror.apply(*base, *version, *changes);
          if (!accepted) ws.mirror.lose_step();
          if (accepted) ws.journal.edited(*base, *version, *changes, ws.mirror.share());
          json::document_builder b;
          std::vector<std::pair<std::string_view, json::value>> members{{"accepted", json::value::boolean(accepted)}};
          // Once, when the text stopped being kept on disk.
          if (auto problem = registry.take_journal_problem()) members.emplace_back("journalProblem", b.string(*problem));
          auto root = b.object(std::span(members));
          done(bridge_reply::success(std::move(b).finish(root)));
        });
  });
  // {version} and the editor's whole text beside the envelope (or as params.text).
  table.add("workspace.set_text", [&services](bridge_call& call, bridge_done done) {
    auto version = call.id_param("version");
    std::string text = call.string_param("text").value_or(std::move(call.body));
    if (!version) return done(bridge_reply::failure(failure_kind::invalid_input, "workspace.set_text needs a version."));
    workspace_call(services, call, std::move(done))
        .run([version = *version, text = std::move(text)](workspace_state& ws, bridge_done& done) mutable {
          ws.set_text(version, std::move(text));
          done(bridge_reply::success_null());
        });
  });

  // {id, version} → {id, data: handle or null, error?, durationMs}: the mirror's text parsed.
  table.add("workspace.parse", [&services, &engine](bridge_call& call, bridge_done done) {
    auto request = call.id_param("id");
    if (!request) return done(bridge_reply::failure(failure_kind::invalid_input, "workspace.parse needs an id."));
    workspace_call wc(services, call, std::move(done));
    auto version = call.id_param("version");
    wc.run_at(version, [&engine, page = wc.page(), request = *request, version](workspace_state& ws, bridge_done& done) {
      bool early = ws.early && version && ws.early->version == *version;
      auto parsed = early ? std::move(ws.early->parsed) : parse_mirror_text(ws.mirror, *ws.progress);
      ws.early.reset();
      if (ws.stopped) return;  // the workspace or its page went away meanwhile
      json::document_builder b;
      std::vector<std::pair<std::string_view, json::value>> members{{"id", number(request)}};
      if (parsed.document) {
        members.emplace_back("data", number(engine.documents().adopt(page, std::move(*parsed.document))));
      } else {
        members.emplace_back("data", json::value());
        members.emplace_back("error", b.string(parsed.document.error().message));
        if (parsed.document.error().kind == error_kind::cancelled) members.emplace_back("cancelled", json::value::boolean(true));
      }
      members.emplace_back("durationMs", json::value::number(static_cast<double>(parsed.duration_ms)));
      auto root = b.object(std::span(members));
      done(bridge_reply::success(std::move(b).finish(root)));
    });
  });

  // {workspace} → {stage: "reading" | "parsing", done, total} while the worker reads a file or
  // parses, else null. Answered at once, beside the worker's queue.
  table.add("workspace.progress", [&engine](bridge_call& call, bridge_done done) {
    auto workspace = call.id_param("workspace");
    auto progress = workspace ? engine.workspaces().progress(call.page, *workspace) : nullptr;
    auto stage = progress ? progress->stage.load() : work_stage::idle;
    if (stage == work_stage::idle) return done(bridge_reply::success_null());
    bool reading = stage == work_stage::reading;
    json::document_builder b;
    auto root = b.object({{"stage", b.string(reading ? "reading" : "parsing")},
                          {"done", number(reading ? progress->read.load() : progress->parse.parsed.load())},
                          {"total", number(progress->total.load())}});
    done(bridge_reply::success(std::move(b).finish(root)));
  });
  // {workspace}: the running parse stops; the parse asked for answers its cancelled error.
  table.add("workspace.cancel_parse", [&engine](bridge_call& call, bridge_done done) {
    auto workspace = call.id_param("workspace");
    if (auto progress = workspace ? engine.workspaces().progress(call.page, *workspace) : nullptr) progress->cancel_parse();
    done(bridge_reply::success_null());
  });

  // {version} → the notice the background check raises, or null. Blank texts and texts past
  // the check's ceiling are not checked.
  table.add("workspace.check", [&services](bridge_call& call, bridge_done done) {
    workspace_call(services, call, std::move(done)).run_at(call.id_param("version"), [](workspace_state& ws, bridge_done& done) {
      const auto& text = ws.mirror.text();
      if (is_blank(text) || text.size() > workspace::kStructuralCheckCeiling) return done(bridge_reply::success_null());
      done(bridge_reply::success(notice_document(ws.check.run(text))));
    });
  });

  // {action, base, version}: Beautify, Minify, Stringify, Parse or Fix JSON on the text at
  // `base`; a new text becomes the mirror's at `version` and goes to the page. Fix JSON's
  // text is parsed at once, its handle answered.
  table.add("workspace.transform", [&services, &engine, &outbox](bridge_call& call, bridge_done done) {
    auto action = call.string_param("action").value_or("");
    auto version = call.id_param("version");
    if (!version) return done(bridge_reply::failure(failure_kind::invalid_input, "workspace.transform needs a version."));
    workspace_call wc(services, call, std::move(done));
    wc.run_at(call.id_param("base"), [&engine, &outbox, page = wc.page(), action, version = *version](
                                         workspace_state& ws, bridge_done& done) {
      auto outcome = run_text_action(action, ws.mirror.text());
      if (!outcome) return done(bridge_reply::failure(failure_kind::invalid_input, "Unknown text action `" + action + "`."));
      if (!outcome->text) return done(bridge_reply::success(text_answer({}, std::nullopt, outcome->message)));
      std::optional<handle_id> handle;
      if (action == "fix") {
        if (auto parsed = parse_document_text(*outcome->text); parsed.document && !ws.stopped) {
          handle = engine.documents().adopt(page, std::move(*parsed.document));
        }
      }
      auto made = editor_text_of(std::move(*outcome->text));
      auto handed = hand_over(engine, outbox, page, ws, made, [&](auto text) { ws.set_text(version, std::move(text)); });
      done(bridge_reply::success(handed_answer(handed, outcome->message, handle)));
    });
  });

  // {path, version}: the file read here and converted by its name becomes the mirror's text
  // at `version` → {text: where the page fetches it}. Reading or converting fails with the
  // message; the mirror then stays as it was.
  // A text of big_text_bytes() or more stays here for the big-text view ({big}).
  table.add("workspace.open_file", [&services, &outbox, &engine](bridge_call& call, bridge_done done) {
    auto path = call.string_param("path");
    auto version = call.id_param("version");
    if (!path || !version) return done(bridge_reply::failure(failure_kind::invalid_input, "workspace.open_file needs a path and a version."));
    workspace_call wc(services, call, std::move(done));
    file_read_ahead& ahead = services.read_ahead;
    wc.run([&outbox, &ahead, &engine, page = wc.page(), path = *path, version = *version](workspace_state& ws, bridge_done& done) {
      auto early = ahead.take(path, ws.progress.get());
      auto opened = early ? std::move(*early) : open_file_text(path, ws.progress.get());
      if (!opened) return done(bridge_reply::failure(opened.error()));
      auto handed = hand_over(engine, outbox, page, ws, *opened, [&](auto text) {
        ws.set_opened_text(version, std::move(text), path);
        remember_file_on_disk(ws, path);
      });
      done(bridge_reply::success(handed_answer(handed, std::nullopt)));
      // The answer is on its way; the parse (begun when the early read ended) runs while the
      // page makes the editor's model.
      auto parsed = early ? ahead.take_parse(*ws.progress) : std::nullopt;
      if (!ws.stopped) ws.early = early_parse{version, parsed ? std::move(*parsed) : parse_mirror_text(ws.mirror, *ws.progress)};
    });
  });

  // {base, version}: the big text at `base` handed to the editor after all → {text, lines}.
  table.add("workspace.to_editor", [&services, &outbox](bridge_call& call, bridge_done done) {
    auto version = call.id_param("version");
    if (!version) return done(bridge_reply::failure(failure_kind::invalid_input, "workspace.to_editor needs a version."));
    workspace_call wc(services, call, std::move(done));
    wc.run_at(call.id_param("base"), [&outbox, page = wc.page(), version = *version](workspace_state& ws, bridge_done& done) {
      auto made = editor_text_of(std::string(ws.mirror.text()), true);
      auto posted = post_editor_text(outbox, page, made);
      ws.set_text(version, std::move(made.text));
      done(bridge_reply::success(text_answer({}, posted)));
    });
  });

  // {version, fileName, mediaType} and the file's text beside the envelope: the import
  // conversion. A converted text goes back to the page ({text}); a file taken as it is, or
  // one whose conversion failed, stays the text the page already holds ({text: null}).
  table.add("workspace.import", [&services, &engine, &outbox](bridge_call& call, bridge_done done) {
    auto version = call.id_param("version");
    if (!version) return done(bridge_reply::failure(failure_kind::invalid_input, "workspace.import needs a version."));
    workspace_call wc(services, call, std::move(done));
    wc.run([&engine, &outbox, page = wc.page(), version = *version, raw = std::move(call.body),
            name = call.string_param("fileName").value_or(""),
            media = call.string_param("mediaType").value_or("")](workspace_state& ws, bridge_done& done) mutable {
      if (!workspace::convert::import_source_of(name, media)) {
        ws.set_text(version, std::move(raw));
        return done(bridge_reply::success(text_answer({}, std::nullopt)));
      }
      auto converted = import_text(raw, name, media);
      if (!converted.text) {
        ws.set_text(version, std::move(raw));
        return done(bridge_reply::success(text_answer({}, std::nullopt, converted.message)));
      }
      auto made = editor_text_of(std::move(*converted.text));
      auto handed = hand_over(engine, outbox, page, ws, made, [&](auto text) { ws.set_text(version, std::move(text)); });
      done(bridge_reply::success(handed_answer(handed, converted.message)));
    });
  });

  // {version}: the clipboard's text becomes the mirror's → {text}; fails when it holds none.
  table.add("workspace.paste", [&services, &engine, &outbox](bridge_call& call, bridge_done done) {
    auto version = call.id_param("version");
    if (!version) return done(bridge_reply::failure(failure_kind::invalid_input, "workspace.paste needs a version."));
    auto wc = std::make_shared<workspace_call>(services, call, done);
    services.window.read_clipboard_text([wc, done, &engine, &outbox, version = *version](std::optional<std::string> text) {
      if (!text) return done(bridge_reply::failure(failure_kind::invalid_input, "The clipboard holds no text."));
      wc->run([&engine, &outbox, page = wc->page(), version, text = std::move(*text)](workspace_state& ws, bridge_done& done) mutable {
        auto made = editor_text_of(std::move(text));
        auto handed = hand_over(engine, outbox, page, ws, made, [&](auto text) { ws.set_text(version, std::move(text)); });
        done(bridge_reply::success(handed_answer(handed, std::nullopt)));
      });
    });
  });

  // {version} → {copied}: the text put on the clipboard; false, and nothing copied, when blank.
  table.add("workspace.copy", [&services](bridge_call& call, bridge_done done) {
    window_services& window = services.window;
    workspace_call(services, call, std::move(done)).run_at(call.id_param("version"), [&window](workspace_state& ws, bridge_done& done) {
      bool blank = is_blank(ws.mirror.text());
      if (!blank) {
        window.post_to_main([&window, text = std::make_shared<std::string>(ws.mirror.text())] { window.write_clipboard_text(*text); });
      }
      json::document_builder b;
      auto root = b.object({{"copied", json::value::boolean(!blank)}});
      done(bridge_reply::success(std::move(b).finish(root)));
    });
  });

  // {version, path, overwrite} → {changedOnDisk, cancelled}: the text written to the file
  // unchanged (changedOnDisk null), in pieces whose progress workspace.write_progress tells,
  // until workspace.write_cancel stops it (cancelled, the file as it was); fails with the
  // write's message. The file this workspace opened or saved last is first checked against how
  // it was then: changed or gone ("changed", "vanished"), nothing is written unless
  // `overwrite` says so.
  table.add("workspace.save", [&services](bridge_call& call, bridge_done done) {
    auto path = call.string_param("path");
    if (!path) return done(bridge_reply::failure(failure_kind::invalid_input, "A file path is required."));
    file_write_registry& writes = services.engine.file_writes();
    workspace_call wc(services, call, std::move(done));
    wc.run_at(call.id_param("version"), [&writes, page = wc.page(), workspace = wc.workspace(), path = *path,
                                         overwrite = call.flag_param("overwrite")](workspace_state& ws, bridge_done& done) {
      auto answer = [&done](json::value change, bool cancelled) {
        json::document_builder b;
        auto root = b.object({{"changedOnDisk", change}, {"cancelled", json::value::boolean(cancelled)}});
        done(bridge_reply::success(std::move(b).finish(root)));
      };
      if (!overwrite) {
        if (auto change = change_on_disk(ws, path)) {
          json::document_builder b;
          return answer(b.string(*change), false);
        }
      }
      auto progress = writes.start(page, workspace, ws.mirror.text().size());
      auto written = write_text_file_in_pieces(path, counted_pieces(progress, pieces_of(ws.mirror.share())));
      writes.finish(page, workspace, progress);
      if (!written && progress->cancelled) return answer(json::value(), true);
      if (!written) return done(bridge_reply::failure(written.error()));
      remember_file_on_disk(ws, path);
      ws.journal.saved(path);  // exactly the journaled version: it ends
      answer(json::value(), false);
    });
  });

  // {version, format, handle} → {path: the file written, or null when the dialog was
  // cancelled; notice: why nothing was written}. The export streams from the document's parse
  // (`handle`, the page's parse of this version, or a parse made here) to the file as it is
  // written, with progress and a cancel as a save has. The save dialog proposes "export-" and
  // today's date.
  table.add("workspace.export", [&services](bridge_call& call, bridge_done done) {
    auto format = workspace::convert::export_format_named(call.string_param("format").value_or(""));
    auto handle = call.id_param("handle");
    bridge_services* s = &services;
    workspace_call wc(services, call, std::move(done));
    wc.run_at(call.id_param("version"), [s, format, handle, page = wc.page(), workspace = wc.workspace()](
                                            workspace_state& ws, bridge_done& done) {
      if (is_blank(ws.mirror.text())) return done(export_answer(std::nullopt, {{workspace::notice_kind::warning, "No JSON content to export"}}));
      if (!format) return done(export_answer(std::nullopt, {{workspace::notice_kind::error, "Unable to export"}}));
      auto parsed = std::make_shared<std::optional<json::document>>(handle ? s->engine.find_document(page, *handle) : std::nullopt);
      if (!*parsed) {
        auto fresh = parse_document_text(ws.mirror.text());
        if (fresh.document) *parsed = std::move(*fresh.document);
      }
      if (*format == workspace::convert::export_format::csv && !*parsed) {
        return done(export_answer(std::nullopt, {{workspace::notice_kind::error, std::string(workspace::convert::kCsvExportFailure)}}));
      }
      const auto& info = workspace::convert::info_of(*format);
      auto now_ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
      auto text = ws.mirror.share();
      s->window.post_to_main([s, done, page, workspace, format = *format, parsed, text,
                              name = workspace::convert::default_export_name(*format, now_ms),
                              filter = file_filter{std::string(info.menu_entry), {std::string(info.extension)}}] {
        s->window.show_save_dialog(name, {filter}, [s, done, page, workspace, format, parsed, text](std::optional<std::string> path) {
          if (!path) return done(export_answer(std::nullopt, std::nullopt));
          auto progress = s->engine.file_writes().start(page, workspace, 0);
          s->engine.post_work([s, done, page, workspace, format, parsed, text, progress, path = *path] {
            auto written = write_text_file_in_pieces(path, counted_pieces(progress, [&](const auto& put) -> result<std::monostate> {
              auto end = within_memory([&] {
                return workspace::convert::export_to_sink(format, *parsed ? &(*parsed)->root() : nullptr, text.view(), put,
                                                          workspace::convert::streamed_export_limit(text.view().size()));
              });
              if (!end) return end.error();
              return std::monostate{};
            }));
            s->engine.file_writes().finish(page, workspace, progress);
            if (written) return done(export_answer(path, std::nullopt));
            if (progress->cancelled) return done(export_answer(std::nullopt, {{workspace::notice_kind::information, "Export cancelled"}}));
            done(export_answer(std::nullopt, {{workspace::notice_kind::error, written.error().message}}));
          });
        });
      });
    });
  });

  // {} → {written, total} of the workspace's save or export under way (total 0: not known
  // until it ends), or null when none is.
  table.add("workspace.write_progress", [&engine](bridge_call& call, bridge_done done) {
    auto write = engine.file_writes().find(call.page, call.id_param("workspace").value_or(0));
    if (!write) return done(bridge_reply::success_null());
    json::document_builder b;
    auto root = b.object({{"written", number(write->written)}, {"total", number(write->total)}});
    done(bridge_reply::success(std::move(b).finish(root)));
  });
  // Stops the workspace's save or export under way; the file stays as it was.
  table.add("workspace.write_cancel", [&engine](bridge_call& call, bridge_done done) {
    if (auto write = engine.file_writes().find(call.page, call.id_param("workspace").value_or(0))) write->cancelled = true;
    done(bridge_reply::success_null());
  });

  table.add("engine.release", [&engine](bridge_call& call, bridge_done done) {
    if (auto handle = call.id_param("handle")) engine.release(call.page, *handle);
    done(bridge_reply::success_null());
  });
  table.add("engine.write_text", [&engine](bridge_call& call, bridge_done done) {
    auto handle = call.id_param("handle");
    auto doc = handle ? engine.find_document(call.page, *handle) : std::nullopt;
    if (!doc) return done(bridge_reply::unknown_document());
    engine.write_text(std::move(*doc), call.flag_param("indented"), [done](result<std::string> text) {
      done(text ? bridge_reply::success(string_document(*text)) : bridge_reply::failure(text.error()));
    });
  });
}

}  // namespace vellumtide::host
