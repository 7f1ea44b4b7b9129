#pragma once
// Work threads (parses, reads, engine calls) run at a lower priority than the threads that
// draw: on a machine with few cores a huge document's parse would otherwise take the cores
// the window and its web process need to keep drawing, and the window would stutter.

namespace vellumtide::host {

// Lowers the calling thread's priority; threads it starts inherit it.
void run_in_background();

}  // namespace vellumtide::host
