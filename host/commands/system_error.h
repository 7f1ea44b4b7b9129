#pragma once
// Failures of the operating system in the form the interface shows them:
// the system's own description, then " (os error N)".

#include <string>

namespace vellumtide::host {

std::string system_error_text(int error_number);

}  // namespace vellumtide::host
