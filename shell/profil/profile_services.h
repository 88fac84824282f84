#pragma once
// What the profile hub and the notification hint need from online play: the
// backend client's network and login checks and the two ways an invitation
// of a chosen friend goes out. The app provides the real one
// (app/app_profile_services.h); tests provide their own.
#include <memory>

class ProfileServices {
 public:
  virtual ~ProfileServices() = default;
  // BackendManager::HasInternet.
  virtual bool HasInternet() const = 0;
  // BackendManager::IsLoggedIn.
  virtual bool IsLoggedIn() const = 0;
  // The open friend detail screen invites its friend (FriendsInfo::DoPlay).
  virtual void InviteShownFriend() = 0;
  // The friends screen's chosen friend is invited (World::SendInvite with Friends::friendbackendid).
  virtual void InviteChosenFriend() = 0;
};
