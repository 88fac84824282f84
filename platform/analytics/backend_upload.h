#pragma once
// The upload channel over our backend client: ready once the client is
// logged in; a batch goes to the operation "events/record". No answer, a
// server error or the rate limit mean "try again"; any other refusal drops
// the batch.
#include "platform/analytics/event_upload.h"
#include "platform/backend/backend_client.h"

namespace platform::analytics {

class BackendUpload : public UploadChannel {
 public:
  explicit BackendUpload(backend::BackendClient& client) : client_(client) {}
  bool ready() const override { return client_.isLoggedIn(); }
  void send(const std::string& batchId, const std::vector<UsageEvent>& events,
            std::function<void(UploadOutcome, const std::string& reason)> done) override;

 private:
  backend::BackendClient& client_;
};

}  // namespace platform::analytics
