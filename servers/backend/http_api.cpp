#include "servers/backend/http_api.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/base/log.h"
#include "servers/backend/service.h"
#include "servers/backend/validation.h"

namespace backend {

using namespace platform::backend;
using Clock = std::chrono::steady_clock;

namespace {

using Operation = Json (Service::*)(const Caller&, const Json&);

struct Route {
  const char* path;
  Operation operation;  // nullptr: the push long-poll, driven in steps
  bool needsSession;
};

constexpr const char* kPollPath = "/v1/push/poll";

const Route kRoutes[] = {
    {"/v1/login/device", &Service::loginWithDevice, false},
    {"/v1/login/password", &Service::loginWithPassword, false},
    {"/v1/match/report", &Service::reportMatch, false},
    {"/v1/account/register", &Service::addUsernamePassword, true},
    {"/v1/account/display-name", &Service::setDisplayName, true},
    {"/v1/account/avatar", &Service::setAvatarUrl, true},
    {"/v1/account/info", &Service::accountInfo, true},
    {"/v1/account/unlink-device", &Service::unlinkDevice, true},
    {"/v1/account/delete", &Service::deleteAccount, true},
    {"/v1/account/ticket", &Service::renewTicket, true},
    {"/v1/userdata/get", &Service::getUserData, true},
    {"/v1/userdata/update", &Service::updateUserData, true},
    {"/v1/statistics/get", &Service::getStatistics, true},
    {"/v1/statistics/update", &Service::updateStatistics, true},
    {"/v1/leaderboard/get", &Service::getLeaderboard, true},
    {"/v1/friends/list", &Service::getFriends, true},
    {"/v1/friends/add", &Service::addFriend, true},
    {"/v1/friends/remove", &Service::removeFriend, true},
    {"/v1/friends/tags", &Service::setFriendTags, true},
    {"/v1/push/register", &Service::registerPushToken, true},
    {"/v1/push/send", &Service::sendPush, true},
    {kPollPath, nullptr, true},
    {"/v1/events/record", &Service::recordEvents, true},
};

HttpAnswer errorAnswer(const ApiError& error, int status = 0) {
  const Json body = {{"error", {{"code", error.code}, {"message", error.what()}, {"details", error.details}}}};
  return {status ? status : error.httpStatus(), body.dump()};
}

HttpAnswer dataAnswer(const Json& data) { return {200, Json{{"data", data}}.dump()}; }

std::string bearerToken(const std::string& header) { return header.starts_with("Bearer ") ? header.substr(7) : ""; }

Json parseBody(const std::string& text) {
  if (text.empty()) return Json::object();
  if (countCodePoints(text) < 0) throw ApiError(kInvalidParams, "The request body is not valid UTF-8");
  if (jsonDepth(text) > 8) throw ApiError(kInvalidParams, "The request body nests too deeply");
  Json body = Json::parse(text, nullptr, false);
  if (body.is_discarded() || !body.is_object()) throw ApiError(kInvalidParams, "The request body is not a JSON object");
  return body;
}

// Runs one step of a request, turning every failure into its answer.
template <class Step>
HttpAnswer guarded(const std::string& path, Step&& step) {
  try {
    return step();
  } catch (const ApiError& error) {
    return errorAnswer(error);
  } catch (const DatabaseError& error) {
    platform::log::write(platform::log::Level::Error, "bg-backend: " + path + ": storage failed: " + error.what());
    return errorAnswer(ApiError(kInternalError, "The service could not store the request"));
  } catch (const Json::exception&) {
    return errorAnswer(ApiError(kInvalidParams, "The request could not be read"));
  } catch (const std::exception& error) {
    platform::log::write(platform::log::Level::Error, "bg-backend: " + path + ": unexpected failure: " + error.what());
    return errorAnswer(ApiError(kInternalError, "Internal error"));
  }
}

// The bodies of the connection server's own refusals, in the operations' shape.
std::string refusalBody(int status) {
  switch (status) {
    case 413: return errorAnswer(ApiError(kInvalidParams, "The request body is too large")).body;
    case 408: return errorAnswer(ApiError(kInvalidParams, "The request came too slowly")).body;
    case 431: return errorAnswer(ApiError(kInvalidParams, "The request header is too large")).body;
    case 501: return errorAnswer(ApiError(kInvalidParams, "Bodies are sent with a Content-Length")).body;
    case 503: return errorAnswer(ApiError(kTooManyRequests, "Too many connections; try again later")).body;
    default: return errorAnswer(ApiError(kInvalidParams, "The request could not be read")).body;
  }
}

const HttpAnswer& busyAnswer() {
  static const HttpAnswer busy = errorAnswer(ApiError(kTooManyRequests, "The service is busy; try again"));
  return busy;
}

}  // namespace

// A push long-poll between its steps.
struct HttpApi::Poll {
  Caller caller;
  Clock::time_point deadline;
  HttpReply reply;
};

HttpApi::HttpApi(Service& service, const HttpOptions& options)
    : service_(service),
      server_(
          options.limits, [this](HttpRequest request, HttpReply reply) { take(std::move(request), std::move(reply)); },
          refusalBody),
      pool_(std::max(2, options.workers), options.maxQueued) {}

HttpApi::~HttpApi() = default;

void HttpApi::take(HttpRequest request, HttpReply reply) {
  if (request.method == "GET" && request.path == "/v1/health") {
    reply(dataAnswer({{"ok", true}, {"engine", service_.database().engine()}}));
    return;
  }
  const Route* route = nullptr;
  for (const Route& r : kRoutes)
    if (request.path == r.path) route = &r;
  if (!route || request.method != "POST") {
    reply(errorAnswer(ApiError(kUnknownOperation, "Unknown operation"), 404));
    return;
  }
  auto job = [this, route, request = std::move(request), reply]() {
    if (!route->operation) {  // the long-poll: its first step here, the others when woken
      auto poll = std::make_shared<Poll>();
      poll->reply = reply;
      const HttpAnswer refused = guarded(request.path, [&] {
        const Json body = parseBody(request.body);
        poll->caller = service_.authenticate(bearerToken(request.authorization), request.remoteAddress);
        poll->deadline = Clock::now() + std::chrono::milliseconds(service_.startPushPoll(poll->caller, body));
        return HttpAnswer{0, {}};
      });
      if (refused.status != 0) reply(refused);
      else pollStep(poll);
      return;
    }
    reply(guarded(request.path, [&] {
      const Json body = parseBody(request.body);
      Caller caller;
      caller.address = request.remoteAddress;
      if (route->needsSession)
        caller = service_.authenticate(bearerToken(request.authorization), request.remoteAddress);
      return dataAnswer((service_.*route->operation)(caller, body));
    }));
  };
  if (!pool_.post(std::move(job))) reply(busyAnswer());
}

void HttpApi::pollStep(const std::shared_ptr<Poll>& poll) {
  HttpAnswer answer = guarded(kPollPath, [&] {
    std::uint64_t seen = 0;
    const Json messages = service_.readPushInbox(poll->caller, seen);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(poll->deadline - Clock::now());
    if (!messages.empty() || left.count() <= 0) return dataAnswer({{"messages", messages}});
    // Parked in slices, so that messages written by another server process on
    // the same database are seen too.
    const auto slice = std::min(left, std::chrono::milliseconds(2000));
    auto fired = std::make_shared<std::atomic<bool>>(false);
    auto resume = [this, poll, fired] {
      if (fired->exchange(true)) return;
      if (!pool_.post([this, poll] { pollStep(poll); })) poll->reply(busyAnswer());
    };
    const auto watch = service_.pushNotifier().watch(poll->caller.accountId, seen, resume);
    if (!watch) return dataAnswer({{"messages", messages}, {"retryMs", 1000}});
    server_.after(slice, [this, id = *watch, resume] {
      service_.pushNotifier().cancel(id);
      resume();
    });
    return HttpAnswer{0, {}};  // parked
  });
  if (answer.status != 0) poll->reply(std::move(answer));
}

}  // namespace backend
