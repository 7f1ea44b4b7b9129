// Unsaved texts: those earlier runs left (listed, restored into a workspace, discarded), and
// the workspace's own text handed back to a viewer page that opens again.

#include "engine/json/builder.h"
#include "host/bridge/methods/hand_over.h"
#include "host/bridge/methods/method_groups.h"
#include "host/bridge/methods/text_answer.h"
#include "host/commands/file_identity.h"
#include "host/journal/journal_reader.h"

namespace vellumtide::host {
namespace {

// The newest and a few older ones; more are left on disk, never removed unasked.
constexpr std::size_t kListedJournals = 4;

json::value number(double n) { return json::value::number(n); }

// Whether the file changed on disk since the text last matched it.
bool changed_on_disk(const journal::text_origin& origin) {
  return origin.stamp && journal::stamp_of(origin.path) != origin.stamp;
}

// Runs `task` on the workspace's worker; answers the failure itself when there is none.
void on_workspace(bridge_services& services, bridge_call& call, bridge_done done,
                  std::function<void(workspace_state&, bridge_done&)> task) {
  auto workspace = call.id_param("workspace");
  bool queued = workspace && services.engine.workspaces().post(call.page, *workspace, [task = std::move(task), done](workspace_state& ws) mutable {
    task(ws, done);
  });
  if (!queued) done(bridge_reply::failure(failure_kind::unknown_handle, "No such workspace."));
}

}  // namespace

void add_journal_methods(method_table& table, bridge_services& services) {
  workspace_registry& registry = services.engine.workspaces();

  // → {problem: why texts are not kept, or null; journals: [{id, path, modifiedMs,
  // changedOnDisk}] newest first; unreadable: how many were left unread (corrupt or newer)}
  table.add("journal.list", [&services, &registry](bridge_call&, bridge_done done) {
    services.engine.post_work([&registry, done] {
      json::document_builder b;
      std::vector<json::value> listed;
      std::size_t unreadable = 0;
      if (auto* store = registry.journals()) {
        for (const auto& entry : store->list()) {
          if (listed.size() == kListedJournals) break;
          auto read = journal::read_journal(entry.dir);
          if (!read.recovered) {
            ++unreadable;
            continue;
          }
          const auto& origin = read.recovered->origin;
          listed.push_back(b.object({{"id", b.string(entry.id)},
                                     {"path", origin.path.empty() ? json::value() : b.string(origin.path)},
                                     {"modifiedMs", number(static_cast<double>(entry.modified_ms))},
                                     {"changedOnDisk", json::value::boolean(changed_on_disk(origin))}}));
        }
      }
      auto problem = registry.take_journal_problem();
      auto root = b.object({{"problem", problem ? b.string(*problem) : json::value()},
                            {"journals", b.array(std::span(listed))},
                            {"unreadable", number(static_cast<double>(unreadable))}});
      done(bridge_reply::success(std::move(b).finish(root)));
    });
  });

  // {workspace, journal, version}: the journal's text becomes the workspace's at `version`,
  // and the journal carries on from there → a text answer with {path, changedOnDisk}.
  table.add("workspace.restore", [&services, &registry](bridge_call& call, bridge_done done) {
    auto id = call.string_param("journal");
    auto version = call.id_param("version");
    if (!id || !version) return done(bridge_reply::failure(failure_kind::invalid_input, "workspace.restore needs a journal and a version."));
    text_outbox& outbox = services.outbox;
    engine_service& engine = services.engine;
    on_workspace(services, call, std::move(done), [&registry, &outbox, &engine, page = call.page, id = *id, version = *version](
                                                      workspace_state& ws, bridge_done& done) {
      auto* store = registry.journals();
      if (store == nullptr) return done(bridge_reply::failure(failure_kind::unsupported, "Unsaved texts are not kept."));
      auto claim = store->claim(id);
      if (!claim) return done(bridge_reply::failure(claim.error()));
      auto read = journal::read_journal(claim->dir);
      if (!read.recovered) return done(bridge_reply::failure(failure_kind::invalid_input, "This unsaved text cannot be read."));
      auto& mirror = read.recovered->mirror;
      if (!mirror.at(version)) mirror.apply(*mirror.version(), version, {});
      ws.early.reset();
      ws.mirror = std::move(mirror);
      auto origin = std::move(read.recovered->origin);
      ws.journal.adopt(std::move(*claim), version, ws.mirror.share(), origin);
      // The text's file, for Save: one changed since the text last matched it is asked about
      // before it is overwritten.
      ws.file_on_disk.reset();
      if (!origin.path.empty()) {
        auto now = file_identity_of(origin.path);
        ws.file_on_disk.emplace(origin.path, now && !changed_on_disk(origin) ? *now : file_identity{});
      }
      auto handed = hand_over_mirror(engine, outbox, page, ws);
      json::document_builder b;
      auto path = origin.path.empty() ? json::value() : b.string(origin.path);
      done(bridge_reply::success(text_answer(std::move(b), handed.posted, std::nullopt, std::nullopt, handed.big,
                                             {{"path", path}, {"changedOnDisk", json::value::boolean(changed_on_disk(origin))}})));
    });
  });

  // {journal}: an unsaved text left by an earlier run is removed.
  table.add("journal.discard", [&services, &registry](bridge_call& call, bridge_done done) {
    auto id = call.string_param("journal");
    if (!id) return done(bridge_reply::failure(failure_kind::invalid_input, "journal.discard needs a journal."));
    services.engine.post_work([&registry, id = *id, done] {
      auto* store = registry.journals();
      auto claim = store ? store->claim(id) : result<journal::journal_claim>(error{error_kind::invalid_input, "Unsaved texts are not kept.", std::nullopt});
      if (!claim) return done(bridge_reply::failure(claim.error()));
      auto failed = journal::remove_journal_folder(*claim);
      done(failed ? bridge_reply::failure(failure_kind::invalid_input, *failed) : bridge_reply::success_null());
    });
  });

  // {workspace, version}: the workspace's text, kept while the viewer page was away, at the
  // reopened page's `version` → a text answer.
  table.add("workspace.reopen", [&services](bridge_call& call, bridge_done done) {
    auto version = call.id_param("version");
    if (!version) return done(bridge_reply::failure(failure_kind::invalid_input, "workspace.reopen needs a version."));
    text_outbox& outbox = services.outbox;
    engine_service& engine = services.engine;
    on_workspace(services, call, std::move(done), [&outbox, &engine, page = call.page, version = *version](workspace_state& ws, bridge_done& done) {
      auto held = ws.mirror.version();
      if (!held) return done(bridge_reply::out_of_step());
      if (*held != version) {
        ws.mirror.apply(*held, version, {});
        if (ws.journal.active()) ws.journal.edited(*held, version, {}, ws.mirror.share());
      }
      auto handed = hand_over_mirror(engine, outbox, page, ws);
      done(bridge_reply::success(text_answer({}, handed.posted, std::nullopt, std::nullopt, handed.big)));
    });
  });
}

}  // namespace vellumtide::host
