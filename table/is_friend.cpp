/*
 * Answers each friend question with false after logging the id.
 */
#include "table/is_friend.h"

#include <string>

#include "config/debug.h"

bool IsFriend(std::string_view backendID) {
  Debug::LogAPP("IsFriend: no friend list yet for " + std::string(backendID));
  return false;
}
