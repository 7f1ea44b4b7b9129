#pragma once
// The folder that keeps the journals, `$XDG_STATE_HOME/vellumtide/` (by default
// `~/.local/state/vellumtide/`, made 0700), one folder per journal. A journal is held by
// the program writing it with a lock on its `lock` file, so a second running program
// neither offers nor takes it.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/result.h"
#include "host/journal/journal_files.h"

namespace vellumtide::host::journal {

// A journal's folder, locked for this program while the claim lives.
class journal_claim {
 public:
  journal_claim(std::filesystem::path dir, std::string id, int lock_fd) : dir(std::move(dir)), id(std::move(id)), lock_fd_(lock_fd) {}
  journal_claim(journal_claim&& other) noexcept;
  journal_claim& operator=(journal_claim&& other) noexcept;
  ~journal_claim();

  std::filesystem::path dir;
  std::string id;

 private:
  int lock_fd_ = -1;
};

struct journal_entry {
  std::string id;
  std::filesystem::path dir;
  std::int64_t modified_ms = 0;  // the newest of its files, since the epoch
};

class journal_store {
 public:
  // `$XDG_STATE_HOME/vellumtide`, or `~/.local/state/vellumtide`.
  static std::filesystem::path default_root();
  // Makes the folder (0700) and checks that a file can be made in it; the message says why not.
  static result<journal_store> open(std::filesystem::path root);

  // A new journal, claimed.
  result<journal_claim> create();
  // An existing journal; fails when another program holds it.
  result<journal_claim> claim(const std::string& id);
  // Journals no running program holds, newest first.
  std::vector<journal_entry> list();
  const std::filesystem::path& root() const { return root_; }

 private:
  explicit journal_store(std::filesystem::path root) : root_(std::move(root)) {}
  std::filesystem::path root_;
};

// Marks the journal gone (one rename), then removes its files.
failure remove_journal_folder(const journal_claim& claim);

}  // namespace vellumtide::host::journal
