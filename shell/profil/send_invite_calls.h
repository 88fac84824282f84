#pragma once
// The hub's invitation of the friend chosen on the friends screen, until the
// friends screen and the hub's invitation are part of the app: one log line.
namespace SendInviteCalls {

// World::SendInvite with Friends::friendbackendid.
void SendInviteToChosenFriend();

}  // namespace SendInviteCalls
