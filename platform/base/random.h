#pragma once
// The general (non-deterministic) random source of the program. The match
// simulation never uses it: it has its own deterministic source per frame.
namespace platform::random {

// An integer in [low, highExclusive); low when the range is empty.
int range(int low, int highExclusive);

// Reseeds the source (tests use it for repeatable draws).
void seed(unsigned value);

}  // namespace platform::random
