/*
 * Keeps the texts of finished match reports in a deque and mirrors them in a file, one JSON text
 * per line. report() adds to both; poll() drives the rest: it lets the web client deliver answers,
 * rewrites the file once booked reports have left the deque, and starts a send when none is in
 * flight. answered() then decides whether the front report leaves or stays for another try. The
 * report sent and the report popped are both simply the front, so nothing may be put before it
 * while a request runs.
 */
#include "servers/relay/report_queue.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/web/url_for_log.h"

namespace relay_server {

namespace log = platform::log;
using platform::concat;

namespace {

constexpr int kBadRequest = 400;

// Writes all of text to the descriptor and syncs it; false on any failure.
bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  // write() may take only part of the text, so the loop goes on from the first byte not yet taken.
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return ::fsync(fd) == 0;
}

bool appendLine(const std::string& path, const std::string& line) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool ok = writeAll(fd, line + '\n');
  // close() stands first so that it runs even when the write failed; the other way round, the
  // short circuit would leak the descriptor.
  return ::close(fd) == 0 && ok;
}

}  // namespace

std::string SignedReportBody(const std::string& text, const platform::tickets::SecretKey& key) {
  unsigned char signature[crypto_sign_BYTES];
  crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                       key.data());
  const int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
  // The length libsodium gives includes a terminating zero: a 64-byte signature needs 86
  // characters and so a buffer of 87.
  std::string encoded(sodium_base64_encoded_len(sizeof signature, variant), '\0');
  sodium_bin2base64(encoded.data(), encoded.size(), signature, sizeof signature, variant);
  encoded.resize(encoded.size() - 1);  // the terminating zero
  // The text goes in as a JSON string, not as a nested object, so reading the body gives back
  // exactly the bytes that were signed.
  return nlohmann::json{{"report", text}, {"signature", encoded}}.dump();
}

ReportQueue::ReportQueue(std::string file, std::optional<platform::tickets::KeyPair> keys, std::string backendUrl)
    : file_(std::move(file)), keys_(std::move(keys)), url_(std::move(backendUrl)) {
  while (!url_.empty() && url_.back() == '/') url_.pop_back();
  load();
  if (!waiting_.empty()) log::write(log::Level::Info, concat(waiting_.size(), " match reports wait in ", file_));
  if (url_.empty() || !keys_)
    log::write(log::Level::Warning, url_.empty() ? "No backend address: match reports wait in the queue file"
                                                 : "No report key: match reports wait in the queue file");
}

ReportQueue::~ReportQueue() {
  // Booked reports may still stand in the file; without this a restart would send them again.
  if (dirty_) rewrite();
}

void ReportQueue::load() {
  std::ifstream in(file_);
  if (!in) return;  // no queue yet
  std::string line;
  bool dropped = false;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    // With exceptions off, bad JSON gives a discarded value, for which is_object() is false.
    const auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.is_object() && parsed.contains("matchId")) {
      waiting_.push_back(line);
      continue;
    }
    // A line cut short by a crash while it was written, or damage: kept aside.
    log::write(log::Level::Warning, concat("An unreadable line of ", file_, " is set aside"));
    appendLine(file_ + ".refused", line);
    dropped = true;
  }
  // This also removes a cut-short last line, onto which the next append would otherwise be joined.
  if (dropped) rewrite();
}

bool ReportQueue::append(const std::string& text) {
  if (appendLine(file_, text)) return true;
  fault_ = "the queue file " + file_ + " cannot be written";
  log::write(log::Level::Error, "Match report not stored: " + fault_);
  return false;
}

// Writes the whole deque to a second file, syncs it and renames it over the queue file, so a
// failure on the way leaves the old queue in place.
bool ReportQueue::rewrite() {
  const std::string temporary = file_ + ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool ok = fd >= 0;
  if (ok) {
    std::string text;
    for (const auto& line : waiting_) text += line + '\n';
    ok = writeAll(fd, text);
    ok = ::close(fd) == 0 && ok;
  }
  std::error_code error;
  if (ok) std::filesystem::rename(temporary, file_, error);
  if (ok && !error) return true;
  fault_ = "the queue file " + file_ + " cannot be rewritten";
  log::write(log::Level::Error, fault_);
  return false;
}

void ReportQueue::report(const MatchReport& report) {
  const std::string text = ReportText(report);
  ++counts_.queued;
  log::write(log::Level::Info,
             concat("Match report ", report.matchId, " of room ", report.room, ": ", report.game.summary));
  // Kept in memory even when the file fails, so that it is still sent.
  append(text);
  waiting_.push_back(text);
}

void ReportQueue::poll() {
  web_.poll();
  const auto now = std::chrono::steady_clock::now();
  // With more reports waiting, ones booked 200, 400 and 600 ms after a rewrite share the next one
  // at about 1000 ms; once the deque is empty the rewrite no longer waits.
  if (dirty_ && (waiting_.empty() || now - rewrittenAt_ >= std::chrono::seconds(1))) {
    dirty_ = false;
    rewrittenAt_ = now;
    rewrite();
  }
  if (inFlight_ || waiting_.empty() || url_.empty() || !keys_) return;
  if (now < nextSend_) return;
  send();
}

void ReportQueue::send() {
  platform::web::WebOptions options;
  options.timeoutMs = 10000;
  options.connectTimeoutMs = 3000;
  options.headers = {"Content-Type: application/json"};
  inFlight_ = web_.post(
      url_ + "/v1/match/report", SignedReportBody(waiting_.front(), keys_->secretKey),
      [this](const platform::web::WebResponse& response) { answered(response); }, options);
}

void ReportQueue::answered(const platform::web::WebResponse& response) {
  // Cleared before anything else, since poll() starts no send while a request is held here.
  inFlight_.reset();
  if (response.ok) {
    ++counts_.booked;
    const auto body = nlohmann::json::parse(response.body, nullptr, false);
    // This flag only picks the log text: an ok response takes the report off the queue even when
    // its body is not JSON.
    const bool now = body.is_object() && body.contains("data") && body["data"].value("booked", false);
    log::write(log::Level::Info,
               concat("Match report ",
                      body.is_object() && body.contains("data") ? body["data"].value("matchId", std::string("?"))
                                                                : std::string("?"),
                      now ? " booked" : " was booked before"));
    waiting_.pop_front();
    // The file is rewritten at most once a second while reports drain: one
    // booked again after a crash is booked once by the backend.
    dirty_ = true;
    pause_ = kFirstPause;
    nextSend_ = std::chrono::steady_clock::now();
    return;
  }
  if (response.status == kBadRequest) {
    // The backend will never take it: set aside with the backend's reason.
    ++counts_.refused;
    log::write(log::Level::Error, concat("Match report refused by the backend (", response.errorBody.substr(0, 200),
                                         "); kept in ", file_, ".refused"));
    appendLine(file_ + ".refused", waiting_.front());
    waiting_.pop_front();
    // Rewritten at once, so a restart does not send the refused report again. nextSend_ has
    // already passed, so the next report can go out at the next poll().
    rewrite();
    return;
  }
  // Status 0 means no HTTP answer, so the client's own error is shown. The report stays at the
  // front and holds back those behind it.
  failed(response.status ? concat("HTTP ", response.status, " ", response.errorBody.substr(0, 200)) : response.error);
}

void ReportQueue::failed(const std::string& why) {
  ++counts_.failures;
  log::write(log::Level::Warning, concat("Match report not taken by ", platform::web::urlForLog(url_), ": ", why,
                                         "; again in ", pause_.count(), " ms"));
  // The pause is used first and doubled afterwards: 1 s, 2 s, 4 s and so on to 256 s, then 300 s
  // instead of 512 s. A booked report sets it back to 1 s.
  nextSend_ = std::chrono::steady_clock::now() + pause_;
  pause_ = std::min(pause_ * 2, kLongestPause);
}

}  // namespace relay_server
