#pragma once
// The relay's reports of finished games on their way to the backend: each is
// written to a queue file in the data folder before anything else, then sent
// in order, signed with the relay's Ed25519 report key, and sent again with a
// growing pause (1 s doubling to 5 min) until the backend answers; only its
// answer takes a report off the queue. A restart reads the queue back, so no
// outage of the backend and no restart of the relay loses one; the backend
// books each match id once, so a report sent twice is booked once.
//
//   ReportQueue queue(dataFolder / "match_reports.queue", keys, "http://127.0.0.1:8470");
//   settings.rooms.reporter = &queue;      // the room service reports and polls
//
// A report the backend refuses as malformed goes to "<queue>.refused" and the
// log; one refused as unsigned (a backend without the relay's key) stays
// queued. Without a backend address or a key the reports wait in the file.
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/tickets/ticket.h"
#include "platform/web/web_client.h"
#include "servers/relay/match_result_report.h"

namespace relay_server {

struct ReportQueueCounts {
  uint64_t queued = 0;    // reports taken since the start
  uint64_t booked = 0;    // answered by the backend (booked now or before)
  uint64_t refused = 0;   // refused by the backend as malformed
  uint64_t failures = 0;  // sends without an answer, or answered with a passing fault
};

class ReportQueue final : public MatchReporter {
 public:
  // Reads the reports waiting in `file` (made when missing). `keys` signs,
  // `backendUrl` is the backend's base address ("http://host:port"); either
  // may be missing, and the reports then wait.
  ReportQueue(std::string file, std::optional<platform::tickets::KeyPair> keys, std::string backendUrl);
  ~ReportQueue() override;

  // Writes the report to the queue file (synced) and sends it when its turn comes.
  void report(const MatchReport& report) override;
  // Sends the first waiting report when its pause is over and takes answers.
  void poll() override;

  size_t waiting() const { return waiting_.size(); }
  const ReportQueueCounts& counts() const { return counts_; }
  // False with the reason when the queue file could not be read or written.
  const std::string& fault() const { return fault_; }

  // The first pause after a failed send, and the longest.
  static constexpr std::chrono::milliseconds kFirstPause{1000}, kLongestPause{300000};

 private:
  void load();
  bool append(const std::string& text);
  bool rewrite();
  void send();
  void answered(const platform::web::WebResponse& response);
  void failed(const std::string& why);

  std::string file_;
  std::optional<platform::tickets::KeyPair> keys_;
  std::string url_;
  std::deque<std::string> waiting_;  // report texts, oldest first
  platform::web::WebClient web_;
  std::shared_ptr<platform::web::WebRequest> inFlight_;
  std::chrono::steady_clock::time_point nextSend_ = std::chrono::steady_clock::now();
  std::chrono::milliseconds pause_ = kFirstPause;
  bool dirty_ = false;  // reports were booked since the file was last rewritten
  std::chrono::steady_clock::time_point rewrittenAt_{};
  ReportQueueCounts counts_;
  std::string fault_;
};

// The report signed with the secret key: a "match/report" request body
// ("report", the text exactly as signed, and "signature", Ed25519 in unpadded base64url).
std::string SignedReportBody(const std::string& text, const platform::tickets::SecretKey& key);

}  // namespace relay_server
