#pragma once
// An operation's refusal: the backend error code, a message, per-field
// details and the HTTP status it is answered with.
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/backend/backend_errors.h"

namespace backend {

using platform::backend::ErrorCode;

struct ApiError : std::runtime_error {
  ApiError(int code, const std::string& message, nlohmann::json details = nlohmann::json::object())
      : std::runtime_error(message), code(code), details(std::move(details)) {}
  // A 1000 with one detail for the field.
  static ApiError invalidField(const std::string& field, const std::string& message) {
    return ApiError(platform::backend::kInvalidParams, message, {{field, {message}}});
  }
  int httpStatus() const;
  int code;
  nlohmann::json details;
};

}  // namespace backend
