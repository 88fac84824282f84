#pragma once
// The backend service's numeric error codes, shared by the server and its
// client library. 0 on the client side means no answer came (no network,
// timeout, a reply that was no JSON).
namespace platform::backend {

enum ErrorCode : int {
  kNoAnswer = 0,
  kInvalidParams = 1000,  // details per field ("Username", "Email", "Password", ...)
  kAccountNotFound = 1001,
  kInvalidUsernameOrPassword = 1003,
  kAccountAlreadyRegistered = 1011,
  kNameNotAvailable = 1058,  // display name taken
  kNotAuthenticated = 1074,  // no session, an unknown or an expired one
  kPushNotEnabled = 1094,    // recipient has no push token, or is not on the sender's friend list
  kAlreadyFriends = 1183,
  kTooManyRequests = 1199,  // failed logins, push messages per sender
  kInvalidDisplayName = 1234,
  kAccountDeleted = 1322,
  kBlockedByRecipient = 1357,
  kReportRejected = 1401,  // a match report that is not the relay's
  kUnknownOperation = 1404,
  kInternalError = 1500,
};

}  // namespace platform::backend
