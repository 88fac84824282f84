#pragma once
// The app's services of the profile hub and the notification hint: the
// backend's network and login checks and the friends screens' invitations,
// as far as they are built.
#include <memory>

#include "shell/profil/profile_services.h"

// The services RegisterAppScenes passes to the profile screens.
std::shared_ptr<ProfileServices> MakeAppProfileServices();
