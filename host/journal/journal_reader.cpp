#include "host/journal/journal_reader.h"

#include <vector>

#include "host/journal/journal_files.h"

namespace vellumtide::host::journal {
namespace {

struct snapshot {
  generation_start start;
  text_origin origin;
  std::string text;
};

// A snapshot file whole: header, its three records and nothing after; else its fault.
std::optional<snapshot> read_snapshot(const std::filesystem::path& path, read_fault& fault) {
  auto bytes = read_whole_file(path);
  if (!bytes) return std::nullopt;
  auto header = check_file_header(*bytes, file_kind::snapshot);
  if (header == header_fault::newer_format) fault = read_fault::newer_format;
  if (header != header_fault::none) return std::nullopt;
  record_reader records(*bytes);
  auto start = records.next();
  auto origin = records.next();
  auto text = records.next();
  if (!start || !origin || !text || records.next() || records.fault() != record_fault::end) return std::nullopt;
  if (start->type != record_type::snapshot || origin->type != record_type::origin || text->type != record_type::text) {
    return std::nullopt;
  }
  auto generation = decode_generation(start->payload);
  auto decoded_origin = decode_origin(origin->payload);
  if (!generation || !decoded_origin) return std::nullopt;
  // The text is the file's tail but for nothing: keep its bytes in place instead of copying.
  auto text_at = static_cast<std::size_t>(text->payload.data() - bytes->data());
  auto text_size = text->payload.size();
  std::string owned = std::move(*bytes);
  owned.erase(0, text_at);
  owned.resize(text_size);
  return snapshot{*generation, std::move(*decoded_origin), std::move(owned)};
}

// Applies one log's records to `into`; false when the reading must stop after it.
bool replay_log(const std::filesystem::path& path, std::uint64_t generation, recovered_text& into, read_fault& fault) {
  auto bytes = read_whole_file(path);
  if (!bytes || check_file_header(*bytes, file_kind::log) != header_fault::none) return false;
  record_reader records(*bytes);
  auto first = records.next();
  if (!first || first->type != record_type::log_start) return false;
  auto start = decode_generation(first->payload);
  if (!start || start->generation != generation || !into.mirror.at(start->version)) return false;
  while (auto r = records.next()) {
    if (r->type == record_type::origin) {
      auto origin = decode_origin(r->payload);
      if (!origin) return false;
      into.origin = std::move(*origin);
    } else if (r->type == record_type::edit) {
      auto edit = decode_edit(r->payload);
      if (!edit || !into.mirror.at(edit->base)) return false;
      if (!into.mirror.apply(edit->base, edit->next, edit->changes)) {
        // A checked record that does not apply is no torn end: the text may be half changed.
        fault = read_fault::corrupt;
        return false;
      }
    } else {
      return false;
    }
  }
  return records.fault() == record_fault::end;
}

}  // namespace

journal_read read_journal(const std::filesystem::path& dir) {
  auto found = generations_in(dir);
  journal_read read;
  std::optional<snapshot> base;
  for (auto g = found.snapshots.rbegin(); g != found.snapshots.rend() && !base; ++g) {
    base = read_snapshot(snapshot_path(dir, *g), read.fault);
    if (read.fault == read_fault::newer_format) return read;
    if (base && base->start.generation != *g) base.reset();
  }
  if (!base) {
    read.fault = read_fault::no_snapshot;
    return read;
  }
  recovered_text recovered;
  recovered.origin = std::move(base->origin);
  recovered.mirror.set(base->start.version, std::move(base->text));
  for (auto g = found.logs.lower_bound(base->start.generation); g != found.logs.end(); ++g) {
    if (!replay_log(log_path(dir, *g), *g, recovered, read.fault)) {
      // Only the newest log may end torn; anything else that stops the reading is noted.
      recovered.stopped_early = std::next(g) != found.logs.end();
      break;
    }
  }
  if (read.fault == read_fault::corrupt) return read;
  read.recovered = std::move(recovered);
  return read;
}

}  // namespace vellumtide::host::journal
