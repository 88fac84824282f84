#pragma once
// The friends screens' invitation operations that the notification hint
// calls, until those screens are part of the app: each writes one log line.
namespace FriendInviteCalls {

// FriendsInfo::DoPlay: the friend detail screen invites its friend.
void DoPlay();

}  // namespace FriendInviteCalls
