/*
 * Writes journals into a temporary folder, damages or interrupts them, and checks which text
 * reading them gives back. A journal is a snapshot of a text plus a log of edits, each leading
 * from one version to the next, and reading applies the log to the snapshot. The tests go through
 * the layers in turn: writer and reader, the steps of a compaction, then the text journal that
 * follows an open file, and the store's claims. The fixture makes an empty store for each test,
 * and damage is done only after the writer is gone.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/journal/journal_compaction.h"
#include "host/journal/journal_reader.h"
#include "host/journal/journal_store.h"
#include "host/journal/journal_writer.h"
#include "host/journal/text_journal.h"

using namespace vellumtide::host;
using namespace vellumtide::host::journal;
namespace fs = std::filesystem;

namespace {

class JournalFolder : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("vellumtide-journal-test-" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same process id may have left, since a leftover
    // journal would show up in the store's list.
    fs::remove_all(root_);
    auto opened = journal_store::open(root_);
    ASSERT_TRUE(opened) << opened.error().message;
    store_.emplace(std::move(*opened));
  }
  void TearDown() override { fs::remove_all(root_); }

  // A journal written through the writer: "{}" at version 1, then each edit.
  fs::path write_journal(const std::vector<text_edit>& edits, text_origin origin = {"/tmp/a.json", file_stamp{5, 2}}) {
    auto claim = store_->create();
    EXPECT_TRUE(claim);
    auto dir = claim->dir;
    {
      // The writer must be gone before the folder is returned: callers read or damage the files at
      // once and count on every record being there.
      journal_writer writer(std::move(*claim), nullptr);
      writer.start_generation(1, std::make_shared<const std::string>("{}"), std::move(origin));
      for (const auto& e : edits) writer.append(record(record_type::edit, edit_payload(e.base, e.next, e.changes)));
    }
    return dir;
  }

  static std::string text_of(const journal_read& read) {
    return read.recovered ? std::string(read.recovered->mirror.text()) : "<none>";
  }

  fs::path root_;
  std::optional<journal_store> store_;
};

// Three edits: {} → {"a"} → {"a":1} → {"a":12}
const std::vector<text_edit> kEdits = {
    {1, 2, {{1, 0, "\"a\""}}},
    {2, 3, {{4, 0, ":1"}}},
    {3, 4, {{6, 0, "2"}}},
};

// Reads the whole file, lets the change edit the bytes, and writes them back. The inner block
// closes the input before the same path is truncated.
void change_file(const fs::path& path, const std::function<void(std::string&)>& change) {
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  change(bytes);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(JournalFolder, RoundTripGivesTheLastTextItsVersionAndItsFile) {
  auto dir = write_journal(kEdits);
  auto read = read_journal(dir);
  ASSERT_TRUE(read.recovered);
  EXPECT_EQ(read.recovered->mirror.text(), "{\"a\":12}");
  EXPECT_TRUE(read.recovered->mirror.at(4));
  EXPECT_EQ(read.recovered->origin, (text_origin{"/tmp/a.json", file_stamp{5, 2}}));
  EXPECT_FALSE(read.recovered->stopped_early);

  struct stat st {};
  ASSERT_EQ(::stat(root_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(log_path(dir, 1).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(snapshot_path(dir, 1).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(JournalFolder, ATornOrCorruptRecordEndsTheReadingThereNeverAWrongText) {
  struct damage_case {
    const char* name;
    bool in_snapshot;
    std::function<void(std::string&)> damage;
    const char* expected;  // "<none>": the journal is unusable
  };
  // Built with the same functions the writer is fed from, so its size tells where the last record
  // begins, counted from the end of the log. Cutting size - 5 bytes leaves 5 bytes of its header;
  // the byte at size + 2 from the end lies in the record before it.
  const std::string last_record = record(record_type::edit, edit_payload(3, 4, kEdits[2].changes));
  const std::vector<damage_case> cases = {
      {"torn_last_record", false, [](std::string& b) { b.resize(b.size() - 3); }, "{\"a\":1}"},
      {"torn_last_header", false, [&](std::string& b) { b.resize(b.size() - last_record.size() + 5); }, "{\"a\":1}"},
      {"flipped_byte_in_last_payload", false, [](std::string& b) { b[b.size() - 1] ^= 0x20; }, "{\"a\":1}"},
      {"flipped_byte_in_a_middle_record", false, [&](std::string& b) { b[b.size() - last_record.size() - 2] ^= 1; }, "{\"a\"}"},
      {"flipped_byte_in_the_log_header", false, [](std::string& b) { b[9] ^= 1; }, "{}"},
      {"flipped_byte_in_the_snapshot_text", true, [](std::string& b) { b[b.size() - 1] ^= 1; }, "<none>"},
      {"flipped_byte_in_the_snapshot_header", true, [](std::string& b) { b[2] ^= 1; }, "<none>"},
      {"snapshot_cut_short", true, [](std::string& b) { b.resize(b.size() - 1); }, "<none>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case damages a fresh journal, so no damage carries over to the next.
    auto dir = write_journal(kEdits);
    change_file(c.in_snapshot ? snapshot_path(dir, 1) : log_path(dir, 1), c.damage);
    EXPECT_EQ(text_of(read_journal(dir)), c.expected);
  }
}

TEST_F(JournalFolder, AVersionGapEndsTheReadingBeforeIt) {
  // The first edit leads to version 2 and the next one starts from 5, so reading stops at 2. The
  // edit from 6 to 7 follows its predecessor without a gap, yet must not be applied either.
  auto dir = write_journal({kEdits[0], {5, 6, {{0, 0, "x"}}}, {6, 7, {{0, 0, "y"}}}});
  auto read = read_journal(dir);
  EXPECT_EQ(text_of(read), "{\"a\"}");
  EXPECT_TRUE(read.recovered->mirror.at(2));
}

TEST_F(JournalFolder, AnEditThatDoesNotApplyMakesTheJournalUnusable) {
  // The text is "{}", so offset 9 lies past its end. The versions are in order here, which is why
  // this counts as corruption and not as a place to stop with an earlier text.
  auto dir = write_journal({{1, 2, {{0, 0, "["}, {9, 0, "]"}}}});
  auto read = read_journal(dir);
  EXPECT_FALSE(read.recovered);
  EXPECT_EQ(read.fault, read_fault::corrupt);
}

TEST_F(JournalFolder, ANewerFormatOrAForeignFileIsNeverReadAsText) {
  for (bool newer : {true, false}) {
    auto dir = write_journal(kEdits);
    change_file(snapshot_path(dir, 1), [&](std::string& b) {
      // Replaces the first 8 bytes of the snapshot, so the file no longer starts as one of ours
      // and the journal counts as having no snapshot.
      if (!newer) return void(b.replace(0, 8, "NOTOURS!"));
      b[8] = 2;  // format 2, its header checksum made to fit
      auto crc = crc32(0, reinterpret_cast<const Bytef*>(b.data()), 16);
      // The checksum covers the first 16 bytes and follows them, lowest byte first: 0x12345678 is
      // stored as 78 56 34 12.
      for (int i = 0; i < 4; ++i) b[16 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    });
    auto read = read_journal(dir);
    EXPECT_FALSE(read.recovered);
    EXPECT_EQ(read.fault, newer ? read_fault::newer_format : read_fault::no_snapshot);
  }
}

// Compaction's steps taken one by one over a journal at {"a":12} (version 4), each stopping
// point read back: always the old or the new journal whole, with edits made meanwhile.
TEST_F(JournalFolder, CompactionInterruptedAtEachStepReadsWhole) {
  const text_origin origin{"/tmp/a.json", std::nullopt};
  // Generation 2 starts at version 4, the version the three edits lead to.
  const generation_start second{2, 4};
  const std::string compacted = "{\"a\":12}";
  // An edit made while the compaction runs. Offset 7 is the closing brace of {"a":12}, so
  // inserting "3" there gives {"a":123}, which shows whether the new log was read.
  const auto later = record(record_type::edit, edit_payload(4, 5, std::vector<text_delta>{{7, 0, "3"}}));

  struct step_case {
    const char* name;
    std::function<void(const fs::path&)> steps;
    const char* expected;
  };
  auto new_log = [&](const fs::path& dir) {
    // start_log opens the descriptor and the lambda closes it. The calls answer something false
    // when they succeed, hence ASSERT_FALSE.
    int fd = -1;
    ASSERT_FALSE(start_log(dir, second, origin, fd));
    ASSERT_FALSE(write_all(fd, later));
    ::close(fd);
  };
  const std::vector<step_case> cases = {
      {"new_log_created_empty", [&](const fs::path& dir) { std::ofstream(log_path(dir, 2)); }, "{\"a\":12}"},
      {"new_log_started", new_log, "{\"a\":123}"},
      {"snapshot_partly_written",
       [&](const fs::path& dir) {
         new_log(dir);
         // The unfinished snapshot still has its partial name, so the text has to come from the
         // first snapshot and both logs.
         std::ofstream(partial_snapshot_path(dir, 2)) << file_header(file_kind::snapshot) << "{\"a";
       },
       "{\"a\":123}"},
      {"snapshot_renamed",
       [&](const fs::path& dir) {
         new_log(dir);
         ASSERT_FALSE(write_snapshot(dir, second, origin, compacted));
       },
       "{\"a\":123}"},
      {"old_log_removed",
       [&](const fs::path& dir) {
         new_log(dir);
         ASSERT_FALSE(write_snapshot(dir, second, origin, compacted));
         // With the first log gone, the first snapshot could only give "{}". The right text now
         // depends on reading from the second snapshot.
         fs::remove(log_path(dir, 1));
       },
       "{\"a\":123}"},
      {"old_generation_removed",
       [&](const fs::path& dir) {
         new_log(dir);
         ASSERT_FALSE(write_snapshot(dir, second, origin, compacted));
         ASSERT_FALSE(remove_generations_before(dir, 2));
       },
       "{\"a\":123}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto dir = write_journal(kEdits, origin);
    c.steps(dir);
    EXPECT_EQ(text_of(read_journal(dir)), c.expected);
  }
}

TEST_F(JournalFolder, TextJournalStartsOnTheFirstEditEndsOnSaveOrClearAndCompacts) {
  std::vector<std::string> failures;
  text_journal journal(&*store_, [&](const std::string& m) { failures.push_back(m); });
  // Opening a file creates no journal; the first edit does.
  journal.opened({"/nonexistent/a.json", std::nullopt});
  EXPECT_TRUE(store_->list().empty());

  auto shared = [](const std::string& text) { return std::make_shared<const std::string>(text); };
  std::string text = "[]";
  // The assignment inside the call also sets text, which the loop below goes on editing.
  journal.edited(1, 2, std::vector<text_delta>{{1, 0, "1"}}, shared(text = "[1]"));
  ASSERT_TRUE(journal.active());
  // Many small edits outgrow the 1 MiB floor: a compaction keeps the log small.
  const std::string chunk(4096, 'x');
  text_version v = 2;
  // Each round inserts 4096 bytes, so the inserted text alone reaches 1'048'576 bytes after 256
  // rounds and 1'228'800 at the end. The version moves along with each edit, as a gap would end
  // the reading.
  for (int i = 0; i < 300; ++i, ++v) {
    text.insert(1, chunk);
    journal.edited(v, v + 1, std::vector<text_delta>{{1, 0, chunk}}, shared(text));
  }
  journal.opened({"/nonexistent/b.json", std::nullopt});  // another file over unsaved text: kept
  EXPECT_FALSE(journal.active());

  auto entries = store_->list();
  ASSERT_EQ(entries.size(), 1u);
  auto read = read_journal(entries[0].dir);
  EXPECT_EQ(text_of(read), text);
  // The journal kept still names the file its edits belong to, not the one opened over them.
  EXPECT_EQ(read.recovered->origin.path, "/nonexistent/a.json");
  auto files = generations_in(entries[0].dir);
  EXPECT_EQ(files.snapshots.size(), 1u);
  // A generation above 1 shows that a compaction took place, and the single snapshot that it
  // removed the older one.
  EXPECT_GT(*files.snapshots.begin(), 1u);

  auto claim = store_->claim(entries[0].id);
  ASSERT_TRUE(claim);
  // The journal taken over continues under the version its new owner gives, 900, whatever version
  // the recovered text had.
  journal.adopt(std::move(*claim), 900, shared(text), read.recovered->origin);
  journal.edited(900, 901, std::vector<text_delta>{}, shared(text));
  // A save removes the journal. The edit after it starts a new one, which goes when the text
  // becomes empty.
  journal.saved((root_ / "saved.json").string());
  EXPECT_TRUE(store_->list().empty());

  journal.edited(1, 2, std::vector<text_delta>{{0, 0, "x"}}, shared("x"));
  journal.edited(2, 3, std::vector<text_delta>{{0, 1, ""}}, shared(""));  // Clear
  EXPECT_TRUE(store_->list().empty());
  EXPECT_TRUE(failures.empty());
}

TEST_F(JournalFolder, AJournalHeldByARunningProgramIsNotListedNorClaimed) {
  auto claim = store_->create();
  ASSERT_TRUE(claim);
  journal_writer writer(std::move(*claim), nullptr);
  writer.start_generation(1, std::make_shared<const std::string>("{}"), {});
  EXPECT_TRUE(store_->list().empty());
  EXPECT_FALSE(store_->claim(writer.id()));
}

TEST(JournalStore, AFolderThatCannotBeMadeIsRefusedWithItsReason) {
  // A file where the folder's parent should be: refused even for a user who writes anywhere.
  auto blocker = fs::temp_directory_path() / ("vellumtide-blocker-" + std::to_string(::getpid()));
  std::ofstream(blocker) << "x";
  auto opened = journal_store::open(blocker / "vellumtide");
  // Removed before the assertions, so that a failing one leaves no file behind.
  fs::remove(blocker);
  ASSERT_FALSE(opened);
  EXPECT_NE(opened.error().message.find("Not a directory"), std::string::npos) << opened.error().message;
}

}  // namespace
