#include "servers/backend/http_api.h"

#include <httplib.h>

#include "platform/base/log.h"
#include "servers/backend/service.h"
#include "servers/backend/validation.h"

namespace backend {

using namespace platform::backend;

namespace {

using Operation = Json (Service::*)(const Caller&, const Json&);

struct Route {
  const char* path;
  Operation operation;
  bool needsSession;
};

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
    {"/v1/push/poll", &Service::pollPush, true},
    {"/v1/events/record", &Service::recordEvents, true},
};

void answerError(httplib::Response& response, const ApiError& error) {
  response.status = error.httpStatus();
  const Json body = {{"error", {{"code", error.code}, {"message", error.what()}, {"details", error.details}}}};
  response.set_content(body.dump(), "application/json");
}

std::string bearerToken(const httplib::Request& request) {
  const std::string header = request.get_header_value("Authorization");
  return header.starts_with("Bearer ") ? header.substr(7) : std::string();
}

Json parseBody(const std::string& text) {
  if (text.empty()) return Json::object();
  if (countCodePoints(text) < 0) throw ApiError(kInvalidParams, "The request body is not valid UTF-8");
  if (jsonDepth(text) > 8) throw ApiError(kInvalidParams, "The request body nests too deeply");
  Json body = Json::parse(text, nullptr, false);
  if (body.is_discarded() || !body.is_object()) throw ApiError(kInvalidParams, "The request body is not a JSON object");
  return body;
}

}  // namespace

std::unique_ptr<httplib::Server> makeHttpServer(Service& service, const HttpOptions& options) {
  auto server = std::make_unique<httplib::Server>();
  const int workers = std::max(2, options.workers);
  server->new_task_queue = [workers] { return new httplib::ThreadPool(static_cast<std::size_t>(workers)); };
  server->set_payload_max_length(options.maxBodyBytes);
  server->set_tcp_nodelay(true);  // headers and body go out in separate writes: no Nagle delay between them
  server->set_keep_alive_timeout(options.keepAliveSeconds);
  server->set_keep_alive_max_count(1000);
  server->set_read_timeout(5, 0);
  server->set_write_timeout(5, 0);

  for (const Route& route : kRoutes) {
    server->Post(route.path, [&service, route](const httplib::Request& request, httplib::Response& response) {
      try {
        const Json body = parseBody(request.body);
        Caller caller;
        caller.address = request.remote_addr;
        if (route.needsSession) caller = service.authenticate(bearerToken(request), request.remote_addr);
        const Json data = (service.*route.operation)(caller, body);
        response.set_content(Json{{"data", data}}.dump(), "application/json");
      } catch (const ApiError& error) {
        answerError(response, error);
      } catch (const DatabaseError& error) {
        platform::log::write(platform::log::Level::Error,
                             std::string("bg-backend: ") + route.path + ": storage failed: " + error.what());
        answerError(response, ApiError(kInternalError, "The service could not store the request"));
      } catch (const Json::exception& error) {
        answerError(response, ApiError(kInvalidParams, "The request could not be read"));
      } catch (const std::exception& error) {
        platform::log::write(platform::log::Level::Error,
                             std::string("bg-backend: ") + route.path + ": unexpected failure: " + error.what());
        answerError(response, ApiError(kInternalError, "Internal error"));
      }
    });
  }
  server->Get("/v1/health", [&service](const httplib::Request&, httplib::Response& response) {
    response.set_content(Json{{"data", {{"ok", true}, {"engine", service.database().engine()}}}}.dump(),
                         "application/json");
  });
  // Unknown paths, wrong methods and bodies over the limit answer in the same shape.
  server->set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return;
    const int status = response.status;
    answerError(response, status == 413 ? ApiError(kInvalidParams, "The request body is too large")
                                        : ApiError(kUnknownOperation, "Unknown operation"));
    response.status = status;
  });
  server->set_exception_handler(
      [](const httplib::Request& request, httplib::Response& response, std::exception_ptr failure) {
        std::string reason = "an exception of unknown type";
        try {
          if (failure) std::rethrow_exception(failure);
        } catch (const std::exception& error) {
          reason = error.what();
        } catch (...) {}
        platform::log::write(platform::log::Level::Error,
                             "bg-backend: " + request.path + ": unexpected failure: " + reason);
        answerError(response, ApiError(kInternalError, "Internal error"));
      });
  return server;
}

}  // namespace backend
