/*
 * Packs a batch of events into one JSON request and maps the client's answer to an upload outcome
 * for the caller's callback.
 */
#include "platform/analytics/backend_upload.h"

namespace platform::analytics {

void BackendUpload::send(const std::string& batchId, const std::vector<UsageEvent>& events,
                         std::function<void(UploadOutcome, const std::string& reason)> done) {
  backend::Json list = backend::Json::array();
  for (const UsageEvent& event : events) {
    backend::Json parameters = backend::Json::array();
    // Pairs become two-element arrays, not object members, which keeps their order and any
    // repeated key.
    for (const auto& [key, value] : event.parameters) parameters.push_back(backend::Json::array({key, value}));
    list.push_back({{"time", event.timeMs}, {"name", event.name}, {"parameters", parameters}});
  }
  // Both the success and the failure lambda need the callback, so it is moved once into shared
  // ownership.
  auto shared = std::make_shared<std::function<void(UploadOutcome, const std::string&)>>(std::move(done));
  client_.call(
      "events/record", {{"batchId", batchId}, {"events", list}}, false,
      [shared](const backend::Json&) { (*shared)(UploadOutcome::Stored, ""); },
      [shared](const backend::BackendError& error) {
        // For example, HTTP 503 or 429 gives TryAgain, while 400 gives Refused unless its code is
        // one listed here.
        const bool again = error.code == backend::kNoAnswer || error.httpStatus >= 500 || error.httpStatus == 429 ||
                           error.code == backend::kTooManyRequests || error.code == backend::kNotAuthenticated;
        (*shared)(again ? UploadOutcome::TryAgain : UploadOutcome::Refused, error.message);
      });
}

}  // namespace platform::analytics
