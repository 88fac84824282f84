#pragma once
// Whether a backend id is in the account's friend list (the friends service's answer).
#include <string_view>

// False until the friends service answers; logs the question.
bool IsFriend(std::string_view backendID);
