#pragma once
// How far a workspace's long step has got: reading its file, then parsing its text. The
// worker runs the step; the page's calls read this from the window's thread meanwhile, and
// may cancel a parse.

#include <atomic>
#include <cstddef>

#include "engine/json/parse.h"

namespace vellumtide::host {

enum class work_stage { idle, reading, parsing };

struct work_progress {
  std::atomic<work_stage> stage = work_stage::idle;
  std::atomic<std::size_t> total = 0;
  std::atomic<std::size_t> read = 0;  // bytes of the file read
  json::parse_watch parse;            // bytes parsed, and the cancel

  void start_reading(std::size_t size) {
    total = size;
    read = 0;
    stage = work_stage::reading;
  }
  void start_parsing(std::size_t size) {
    total = size;
    parse.parsed = 0;
    parse.cancel = false;
    stage = work_stage::parsing;
  }
  void end() { stage = work_stage::idle; }
  // Only a running parse is cancelled; a parse started later is not.
  void cancel_parse() {
    if (stage == work_stage::parsing) parse.cancel = true;
  }
};

}  // namespace vellumtide::host
