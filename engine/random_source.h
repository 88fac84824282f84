#pragma once
// Where the engine's simulation host draws its random numbers: inside a match
// this is the frame's deterministic source, so every peer draws alike.
namespace sim {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // An integer from low to high, both bounds included.
  virtual int random2(int low, int high) = 0;
};

}  // namespace sim
