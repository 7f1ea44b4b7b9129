/*
 * Checks which command line argument is taken as the file to open at launch: the first that
 * qualifies, returned exactly as it was given, or nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "host/commands/launch_file.h"

namespace fs = std::filesystem;
using vellumtide::host::find_launch_file;

TEST(LaunchFile, FollowsTheCommandLineRule) {
  // mkdtemp writes the folder's name over the X characters, so the pattern must be a writable
  // array.
  char pattern[] = "/tmp/vellumtide-launch-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  const std::string notes = folder + "/notes.txt";
  const std::string also = folder + "/also.txt";
  std::ofstream(notes) << "{}";
  std::ofstream(also) << "{}";
  fs::create_symlink(notes, folder + "/link");

  struct case_row {
    std::vector<std::string> args;
    std::optional<std::string> expected;
  };
  // A name ending in .json in any letter case qualifies without the file existing, unless it
  // starts with a dash or has nothing before the ending. Other names qualify only when they lead
  // to an existing file.
  const std::vector<case_row> cases = {
      {{}, std::nullopt},
      {{"--flag", "data.JSON"}, "data.JSON"},  // need not exist
      {{"a.Json"}, "a.Json"},
      {{"-x.json", "./dir.json/"}, "./dir.json/"},
      {{".json", "..", "missing.txt", "noext"}, std::nullopt},
      {{"dir/.json"}, std::nullopt},
      {{"archive.json.gz"}, std::nullopt},
      {{folder, notes, also}, notes},  // a folder is skipped; the first file wins
      {{folder + "/link"}, folder + "/link"},  // a link to a file, as given
      {{"\xFF\xFE.json", "b.json"}, "b.json"},  // not text: skipped
  };
  for (const auto& row : cases) {
    EXPECT_EQ(find_launch_file(row.args), row.expected) << (row.args.empty() ? "(none)" : row.args.front());
  }
  fs::remove_all(folder);
}
