#pragma once
// The mock generator's random source: a 32-bit linear congruential generator, so that one
// seed gives the same rows on every machine.

#include <cstddef>
#include <cstdint>

namespace vellumtide::tools::schema {

class mock_random {
 public:
  explicit mock_random(std::uint32_t seed) : state_(seed) {}

  // A number in [0, 1).
  double draw() {
    state_ = 1664525u * state_ + 1013904223u;  // modulo 2^32 by unsigned wrap-around
    return state_ / 4294967296.0;
  }

  // The position floor(draw × count) in a list of `count` elements.
  std::size_t pick(std::size_t count) { return static_cast<std::size_t>(draw() * static_cast<double>(count)); }

 private:
  std::uint32_t state_;
};

}  // namespace vellumtide::tools::schema
