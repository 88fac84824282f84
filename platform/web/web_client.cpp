/*
 * Runs HTTP GET and POST requests side by side on one libcurl multi handle, with no thread of its
 * own. start sets up a Transfer and puts it in transfers_, or in refused_ when it cannot begin;
 * nothing moves on until the owner calls poll, which advances the transfers, collects the finished
 * ones and runs their callbacks through finish. wait can sleep between polls until there is
 * network activity. A refused request is also answered from poll, so start does not call back into
 * its caller.
 */
#include "platform/web/web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <utility>

#include "platform/base/log.h"
#include "platform/web/url_for_log.h"

namespace platform::web {
namespace {

// The global set-up must run once per process, however many clients are made and on whichever
// threads.
void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// http:// or https://, and nothing a URL may not hold (spaces, control characters).
bool acceptableUrl(const std::string& url) {
  std::string lower;
  for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!lower.starts_with("http://") && !lower.starts_with("https://")) return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    // Compared as unsigned, bytes from 0x80 up pass. As a signed char they would be negative and
    // count as control characters.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

}  // namespace

const char* redirectProtocolsFor(std::string_view url) {
  std::string scheme;
  // Without a colon the whole text is taken as the scheme, which then is not "https" and gets the
  // wider list.
  for (char c : url.substr(0, url.find(':'))) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "https" ? "https" : "http,https";
}

// One request's state, held by unique_ptr because libcurl keeps raw pointers to the struct itself,
// to upload and to errorText. Moving the owner between lists leaves those addresses unchanged.
struct WebClient::Transfer {
  std::shared_ptr<WebRequest> request;
  Callback callback;
  CURL* easy = nullptr;
  std::string body;
  std::string upload;  // a POST's body, kept alive for the transfer
  curl_slist* headers = nullptr;
  bool isPost = false;
  std::size_t maxBody = 0;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The handle goes before the header list, since libcurl uses the list without copying it. A
    // handle in the multi must have been removed from it before this runs.
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

  static std::size_t receive(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::size_t bytes = size * count;
    // The limit is inclusive: with maxBody at 1000 and 900 bytes stored, a chunk of 100 is taken
    // and one of 101 ends the transfer. tooLarge lets poll name the cause instead of a plain write
    // error.
    if (transfer.body.size() + bytes > transfer.maxBody) {
      transfer.tooLarge = true;
      return 0;  // ends the transfer with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
  }
};

WebClient::WebClient() {
  initialiseCurlOnce();
  multi_ = curl_multi_init();
}

WebClient::~WebClient() {
  // Handles leave the multi before clear destroys them, and the multi is cleaned up last.
  // Callbacks of unfinished requests are not run.
  for (auto& transfer : transfers_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
  transfers_.clear();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<WebRequest> WebClient::get(std::string url, Callback done, WebOptions options) {
  return start(std::move(url), nullptr, std::move(done), std::move(options));
}

std::shared_ptr<WebRequest> WebClient::post(std::string url, std::string body, Callback done, WebOptions options) {
  return start(std::move(url), &body, std::move(done), std::move(options));
}

std::shared_ptr<WebRequest> WebClient::start(std::string url, const std::string* body, Callback done,
                                             WebOptions options) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::make_shared<WebRequest>(url);
  transfer->callback = std::move(done);
  transfer->maxBody = options.maxBodyBytes;
  // Keeps a handle for the caller, because the transfer that holds the other one is moved into a
  // list below.
  std::shared_ptr<WebRequest> request = transfer->request;
  if (!acceptableUrl(url) || !multi_ || !(transfer->easy = curl_easy_init())) {
    std::snprintf(transfer->errorText, sizeof transfer->errorText, "%s",
                  multi_ ? "Unsupported URL (only http and https)" : "Web requests are unavailable");
    refused_.push_back(std::move(transfer));
    return request;
  }
  CURL* easy = transfer->easy;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect never lowers the scheme: from https only to https.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, redirectProtocolsFor(url));
  if (body) {
    transfer->isPost = true;
    // CURLOPT_POSTFIELDS stores only the pointer, so the body is copied into the transfer first.
    // The explicit size lets it contain zero bytes.
    transfer->upload = *body;
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->upload.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->upload.size()));
  } else {
    // Only a GET follows redirects; for a POST the redirect reply itself is the answer.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  }
  if (body) transfer->headers = curl_slist_append(transfer->headers, "Expect:");  // no 100-continue round trip
  for (const std::string& header : options.headers)
    transfer->headers = curl_slist_append(transfer->headers, header.c_str());
  if (transfer->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::receive);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  // Lets poll get from a finished easy handle back to its Transfer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    std::snprintf(transfer->errorText, sizeof transfer->errorText, "%s", "Could not start the request");
    // Cleared while being cleaned up, so that the destructor does not release the handle a second
    // time.
    curl_easy_cleanup(std::exchange(transfer->easy, nullptr));
    refused_.push_back(std::move(transfer));
    return request;
  }
  // Listed only after the multi accepted it: every entry in transfers_ has its handle in the
  // multi, which the destructor and cancel rely on when they remove it.
  transfers_.push_back(std::move(transfer));
  return request;
}

void WebClient::cancel(const std::shared_ptr<WebRequest>& request) {
  if (!request) return;
  request->cancelled_ = true;  // also stops an answer already taken in the running poll
  auto matches = [&](const std::unique_ptr<Transfer>& transfer) { return transfer->request == request; };
  // The handles are taken out of the multi before erase_if destroys their transfers. A cancelled
  // request gets no answer, and its done_ stays as it was.
  for (auto& transfer : transfers_)
    if (matches(transfer)) curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
  std::erase_if(transfers_, matches);
  std::erase_if(refused_, matches);
}

void WebClient::wait(int timeoutMs) {
  // Returns at once when no transfer is under way, or when a refused request already has an answer
  // for poll to deliver.
  if (transfers_.empty() || !refused_.empty()) return;
  curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, timeoutMs, nullptr);
}

std::size_t WebClient::activeCount() const { return transfers_.size() + refused_.size(); }

void WebClient::poll() {
  // Answers gather in a local list that owns their transfers, so changes to transfers_ and
  // refused_ during the callbacks do not disturb the loop over it.
  std::vector<std::pair<std::unique_ptr<Transfer>, WebResponse>> answers;
  for (auto& transfer : refused_) {
    WebResponse response;
    response.error = transfer->errorText;
    answers.emplace_back(std::move(transfer), std::move(response));
  }
  refused_.clear();

  if (!transfers_.empty()) {
    CURLM* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    // Does what can be done without blocking and returns; unfinished transfers go on in a later
    // poll.
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      // The handle and result are read out first, because the message is no longer valid once the
      // handle is removed from the multi.
      CURL* easy = message->easy_handle;
      const CURLcode result = message->data.result;
      Transfer* done = nullptr;
      curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&done));
      curl_multi_remove_handle(multi, easy);
      WebResponse response;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
      if (result != CURLE_OK) {
        // The most specific reason wins: the size limit, then libcurl's detailed text, then the
        // general text for the code.
        response.error = done->tooLarge       ? "Response body too large"
                         : done->errorText[0] ? std::string(done->errorText)
                                              : std::string(curl_easy_strerror(result));
      } else if (response.status >= 400) {
        // A status of 400 or more is a failure even though the transfer worked, and its body goes
        // to errorBody, so body is filled only on success.
        response.error = "HTTP " + std::to_string(response.status);
        response.errorBody = std::move(done->body);
      } else {
        response.ok = true;
        response.body = std::move(done->body);
      }
      auto owned = std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& t) { return t.get() == done; });
      if (owned == transfers_.end()) continue;
      // Ownership moves out before the emptied slot is erased; the transfer has to live until its
      // callback has run.
      answers.emplace_back(std::move(*owned), std::move(response));
      transfers_.erase(owned);
    }
  }
  // Answers last: a callback may start or cancel requests.
  for (auto& [transfer, response] : answers)
    if (!transfer->request->cancelled_) finish(*transfer, std::move(response));
}

void WebClient::finish(Transfer& transfer, WebResponse response) {
  // The response is stored and done_ set before the callback runs, so a callback that looks at the
  // request finds it finished. It receives a reference to the response kept in the request.
  transfer.request->response_ = std::move(response);
  transfer.request->done_ = true;
  if (!transfer.request->response_.ok) {
    // The user information, the query and token-like path parts stay out of the log.
    log::write(log::Level::Warning, std::string(transfer.isPost ? "Web POST " : "Web GET ") +
                                        urlForLog(transfer.request->url()) +
                                        " failed: " + log::printable(transfer.request->response_.error));
  }
  if (transfer.callback) transfer.callback(transfer.request->response_);
}

}  // namespace platform::web
