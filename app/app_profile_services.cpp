/*
 * Serves the profile screens by forwarding network and login checks to the backend calls and
 * invitations to the two friend-screen helpers, holding no state itself.
 */
#include "app/app_profile_services.h"

#include "shell/profil/friend_invite_calls.h"
#include "shell/profil/send_invite_calls.h"
#include "shell/results/backend_calls.h"

namespace {

class AppProfileServices final : public ProfileServices {
 public:
  bool HasInternet() const override { return BackendManagerCalls::HasInternet(); }
  bool IsLoggedIn() const override { return BackendManagerCalls::IsLoggedIn(); }
  void InviteShownFriend() override { FriendInviteCalls::DoPlay(); }
  void InviteChosenFriend() override { SendInviteCalls::SendInviteToChosenFriend(); }
};

}  // namespace

// Each call makes a new object; the shared pointer keeps it alive for its holders.
std::shared_ptr<ProfileServices> MakeAppProfileServices() { return std::make_shared<AppProfileServices>(); }
