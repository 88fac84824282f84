// Friends with tags, push tokens, and the push inbox with its long-poll.
#include "servers/backend/display_names.h"
#include "servers/backend/service.h"
#include "servers/backend/validation.h"

namespace backend {

using namespace platform::backend;

namespace {

// addFriend refuses once this count is reached, so the 100th friend still gets in and the 101st
// does not.
constexpr std::int64_t kMaxFriends = 100;
constexpr std::int64_t kInboxKeepMs = 7LL * 24 * 3600 * 1000;
constexpr int kMaxWaitMs = 30000;

// True when the stored JSON list holds exactly this tag, letter case included. Text that does not
// parse becomes a discarded value rather than an exception, fails the array test and counts as no
// tags.
bool hasTag(const std::string& tagsJson, const std::string& tag) {
  const Json tags = Json::parse(tagsJson, nullptr, false);
  if (!tags.is_array()) return false;
  for (const auto& item : tags)
    if (item.is_string() && item.get<std::string>() == tag) return true;
  return false;
}

}  // namespace

// Deleted accounts are left out by the join, though their rows in friends stay. Tags that do not
// parse to a list are sent as an empty one, so one bad row does not fail the whole answer.
Json Service::getFriends(const Caller& caller, const Json&) {
  Json friends = Json::array();
  database_.transact(
      [&](Transaction& t) {
        for (const Row& row : t.run("SELECT f.friend_id, a.display_name, a.avatar_url, f.tags FROM friends f"
                                    " JOIN accounts a ON a.id = f.friend_id WHERE f.account_id = $1 AND a.deleted = 0"
                                    " ORDER BY f.created, f.friend_id",
                                    {caller.accountId})) {
          Json tags = Json::parse(row[3].text, nullptr, false);
          friends.push_back({{"accountId", row[0].text},
                             {"displayName", row[1].text},
                             {"avatarUrl", row[2].text},
                             {"tags", tags.is_array() ? tags : Json::array()}});
        }
      },
      false);
  return {{"friends", friends}};
}

// Friendship has a direction: only the caller's row is written and the other player's list is
// unchanged. sendPush looks at the two rows separately.
Json Service::addFriend(const Caller& caller, const Json& body) {
  const std::string byId = optionalText(body, "accountId", 1, 32);
  const std::string byName = optionalText(body, "displayName", 1, 20);
  if (byId.empty() == byName.empty()) throw ApiError::invalidField("Friend", "Give accountId or displayName");
  std::string friendId;
  try {
    database_.transact(
        [&](Transaction& t) {
          lockAccount(t, caller.accountId);  // the count below holds until the commit
          // Either way an empty friendId means no such player. A given id is looked up too, so
          // that an unknown or deleted account is refused.
          friendId = byId.empty()
                         ? accountIdForName(t, byName)
                         : (t.run("SELECT id FROM accounts WHERE id = $1 AND deleted = 0", {byId}).empty() ? "" : byId);
          if (friendId.empty()) throw ApiError(kAccountNotFound, "User not found");
          if (friendId == caller.accountId) throw ApiError::invalidField("Friend", "You cannot add yourself");
          if (!t.run("SELECT friend_id FROM friends WHERE account_id = $1 AND friend_id = $2",
                     {caller.accountId, friendId})
                   .empty())
            throw ApiError(kAlreadyFriends, "Already in the friend list");
          if (t.run("SELECT COUNT(*) FROM friends WHERE account_id = $1", {caller.accountId})[0][0].number() >=
              kMaxFriends)
            throw ApiError::invalidField("Friends", "The friend list is full");
          t.run("INSERT INTO friends (account_id, friend_id, tags, created) VALUES ($1, $2, $3, $4)",
                {caller.accountId, friendId, "[]", nowMs()});
        },
        true);
  } catch (const DatabaseError& e) {
    // A duplicate found by the database's unique key rather than by the SELECT gets the same
    // answer.
    if (!e.conflict) throw;
    throw ApiError(kAlreadyFriends, "Already in the friend list");
  }
  return {{"accountId", friendId}};
}

// RETURNING yields a row only if one was deleted, so a single statement both removes the friend
// and detects a missing one. The other player's own entry stays.
Json Service::removeFriend(const Caller& caller, const Json& body) {
  const std::string friendId = requireText(body, "accountId", 1, 32);
  database_.transact(
      [&](Transaction& t) {
        if (t.run("DELETE FROM friends WHERE account_id = $1 AND friend_id = $2 RETURNING friend_id",
                  {caller.accountId, friendId})
                .empty())
          throw ApiError(kAccountNotFound, "Not in the friend list");
      },
      true);
  return Json::object();
}

// The list sent replaces the stored one as a whole. These tags also steer sendPush: "blocked" on a
// friend stops that player's messages to the caller.
Json Service::setFriendTags(const Caller& caller, const Json& body) {
  const std::string friendId = requireText(body, "accountId", 1, 32);
  if (!body.contains("tags")) throw ApiError::invalidField("Tags", "tags is required");
  const std::vector<std::string> tags = optionalTextList(body, "tags", 10, 32);
  const std::string tagsJson = Json(tags).dump();
  database_.transact(
      [&](Transaction& t) {
        if (t.run("UPDATE friends SET tags = $1 WHERE account_id = $2 AND friend_id = $3 RETURNING friend_id",
                  {tagsJson, caller.accountId, friendId})
                .empty())
          throw ApiError(kAccountNotFound, "Not in the friend list");
      },
      true);
  return {{"tags", tags}};
}

// An account may have several tokens. Registering the same one again hits the (account_id, token)
// key and refreshes its platform and time instead of adding a row.
Json Service::registerPushToken(const Caller& caller, const Json& body) {
  const std::string token = requireText(body, "token", 8, 512);
  const std::string platform = optionalText(body, "platform", 1, 16, "android");
  if (platform != "android" && platform != "apple" && platform != "desktop")
    throw ApiError::invalidField("Platform", "platform is android, apple or desktop");
  database_.transact(
      [&](Transaction& t) {
        t.run(
            "INSERT INTO push_tokens (account_id, token, platform, updated) VALUES ($1, $2, $3, $4)"
            " ON CONFLICT (account_id, token) DO UPDATE SET platform = excluded.platform, updated = excluded.updated",
            {caller.accountId, token, platform, nowMs()});
      },
      true);
  return Json::object();
}

// Checks the message itself first, then in one transaction the friendship, the blocks and the push
// device, and stores it in the recipient's inbox. Nothing is stored unless every check passes.
Json Service::sendPush(const Caller& caller, const Json& body) {
  const std::string recipient = requireText(body, "recipientId", 1, 32);
  const std::string title = requireText(body, "title", 0, 100);
  const std::string text = requireText(body, "text", 0, 200);
  // The sender's name is appended by the server; a text that carried its
  // own ": " could make the receiver read another name.
  if (text.find(": ") != std::string::npos) throw ApiError::invalidField("Text", "text must not contain \": \"");
  if (hasControlCharacter(title) || hasControlCharacter(text) || hasBidiControl(title) || hasBidiControl(text))
    throw ApiError::invalidField("Text", "title and text hold no control or text-direction characters");
  if (caller.displayName.empty()) throw ApiError(kPushNotEnabled, "Set a display name before sending invitations");
  // Taken before the database is asked, so sends refused further down count against the sender as
  // well.
  if (!pushPerSender_.take(caller.accountId, nowMs()))
    throw ApiError(kTooManyRequests, "Too many messages; try again in a minute");
  const std::string id = newId();
  const std::int64_t now = nowMs();
  // sent is in seconds, while the inbox column created is in milliseconds. With the text "Play?"
  // and the name Player1 the body is "Play?: Player1".
  const Json message = {{"id", id},
                        {"sent", now / 1000},
                        {"senderId", caller.accountId},
                        {"senderName", caller.displayName},
                        {"title", title},
                        {"body", text + ": " + caller.displayName}};
  database_.transact(
      [&](Transaction& t) {
        if (t.run("SELECT id FROM accounts WHERE id = $1 AND deleted = 0", {recipient}).empty())
          throw ApiError(kAccountNotFound, "Recipient not found");
        if (t.run("SELECT friend_id FROM friends WHERE account_id = $1 AND friend_id = $2",
                  {caller.accountId, recipient})
                .empty())
          throw ApiError(kPushNotEnabled, "The recipient is not on your friend list");
        // The reverse row: what the recipient has set for the sender. It is absent when the sender
        // is not on the recipient's list, and then no tag can block.
        const Rows back =
            t.run("SELECT tags FROM friends WHERE account_id = $1 AND friend_id = $2", {recipient, caller.accountId});
        // Any one of three sources blocks: this tag, the blocked_accounts table, or a name in the
        // recipient's 'blocks' data.
        bool blocked = !back.empty() && hasTag(back[0][0].text, "blocked");
        blocked |= !t.run("SELECT blocked_id FROM blocked_accounts WHERE account_id = $1 AND blocked_id = $2",
                          {recipient, caller.accountId})
                        .empty();
        // Names compare as display names do: another letter case or a look-alike is the same player.
        const std::string senderKey = displayNameKey(caller.displayName);
        const Rows blocks =
            t.run("SELECT data_value FROM user_data WHERE account_id = $1 AND data_key = 'blocks'", {recipient});
        if (!blocks.empty()) {
          // A value that is not a list, or an entry that is not a text, blocks nobody.
          const Json names = Json::parse(blocks[0][0].text, nullptr, false);
          if (names.is_array())
            for (const auto& name : names)
              if (name.is_string() && displayNameKey(name.get<std::string>()) == senderKey) blocked = true;
        }
        // This refusal comes before pushPerRecipient_, so blocked messages do not use up what the
        // recipient may still receive from others.
        if (blocked) throw ApiError(kBlockedByRecipient, "The recipient does not take invitations from you");
        if (t.run("SELECT token FROM push_tokens WHERE account_id = $1", {recipient}).empty())
          throw ApiError(kPushNotEnabled, "The recipient has no push device");
        // Many senders (new accounts, say) cannot flood one player either.
        if (!pushPerRecipient_.take(recipient, now))
          throw ApiError(kTooManyRequests, "The recipient has had too many messages; try again in a minute");
        // Old messages go when a new one arrives for the same account; the 7 days are measured
        // from when they were stored.
        t.run("DELETE FROM inbox WHERE account_id = $1 AND created < $2", {recipient, now - kInboxKeepMs});
        t.run("INSERT INTO inbox (id, account_id, created, message) VALUES ($1, $2, $3, $4)",
              {id, recipient, now, message.dump()});
      },
      true);
  // Runs after the commit, so a reader woken now finds the message; notified earlier, it could
  // read an inbox still without it. A throw above skips this.
  notifier_.notify(recipient);
  return {{"messageId", id}};
}

// First half of a long poll: deletes the messages the client confirms and returns how long to
// wait, 0 to 30000 ms. The account in the WHERE confines the ids to the caller's own inbox, and an
// id already gone deletes nothing.
std::int64_t Service::startPushPoll(const Caller& caller, const Json& body) {
  const std::vector<std::string> acks = optionalTextList(body, "ack", 50, 32);
  const std::int64_t waitMs = optionalInteger(body, "waitMs", 0, kMaxWaitMs, 0);
  if (!acks.empty())
    database_.transact(
        [&](Transaction& t) {
          for (const std::string& id : acks)
            t.run("DELETE FROM inbox WHERE account_id = $1 AND id = $2", {caller.accountId, id});
        },
        true);
  return waitMs;
}

// Reading removes nothing: a message comes back on later calls until startPushPoll gets its id as
// an ack or it expires, so an answer lost on the way can be fetched again.
Json Service::readPushInbox(const Caller& caller, std::uint64_t& seen) {
  seen = notifier_.version(caller.accountId);  // before reading: no wake-up is missed
  Json messages = Json::array();
  database_.transact(
      [&](Transaction& t) {
        // Oldest first and at most 50, the same as the ack limit in startPushPoll, so one poll can
        // confirm a full page and reach the next.
        for (const Row& row : t.run("SELECT message FROM inbox WHERE account_id = $1 ORDER BY created, id LIMIT 50",
                                    {caller.accountId})) {
          Json message = Json::parse(row[0].text, nullptr, false);
          if (message.is_object()) messages.push_back(message);
        }
      },
      false);
  return messages;
}

}  // namespace backend
