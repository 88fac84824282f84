#pragma once
// BG_ASSERT(condition, "message"): stops the program with the message, the
// condition and its place when an invariant the code relies on is broken.
// Active in debug builds and in the test build (BG_SANITIZE defines
// BG_ASSERTS); compiled out in Release, where the condition is not evaluated.
// BG_ASSERTS_ACTIVE is 1 where the checks run, else 0.
#include <cstdio>
#include <cstdlib>

#if !defined(NDEBUG) || defined(BG_ASSERTS)
#define BG_ASSERTS_ACTIVE 1
#define BG_ASSERT(condition, message)                                                     \
  do {                                                                                    \
    if (!(condition)) ::bg_config::assertFailed(#condition, message, __FILE__, __LINE__); \
  } while (false)
#else
#define BG_ASSERTS_ACTIVE 0
#define BG_ASSERT(condition, message) \
  do {                                \
    (void)sizeof(!(condition));       \
  } while (false)
#endif

namespace bg_config {

// Reports a broken invariant on stderr and aborts; called by BG_ASSERT only.
[[noreturn]] inline void assertFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace bg_config
