/*
 * Fills in the version lines and handles the presses of a screen that leaves in one of two
 * directions. awake() looks up the text controls, start() blurs the background, subscribes to
 * invitations and writes the texts, and onDestroy() ends the subscription. The web links go
 * through Open(), and both ways of leaving meet in BackNonStatic(), where isInvited picks the next
 * screen.
 */
#include "shell/profil/info.h"

#include "config/debug.h"
#include "config/globals.h"
#include "config/links.h"
#include "platform/device/device_info.h"
#include "platform/device/url_opener.h"
#include "platform/files/resources.h"
#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "shell/profil/orvex_binding_calls.h"
#include "shell/profil/versions_file.h"
#include "shell/platform_bridge/platform_helper.h"
#include "shell/ui/ui_kit.h"

namespace {

// A missing part gives an empty Ref, which Show() then skips.
platform::Ref<platform::TextView> TextAt(platform::SceneObject& root, std::string_view path) {
  platform::SceneObject* part = root.child(path);
  return part ? platform::Ref<platform::TextView>(part->getComponent<platform::TextView>())
              : platform::Ref<platform::TextView>();
}

void Show(const platform::Ref<platform::TextView>& view, std::string text) {
  if (platform::TextView* shown = view.get()) ui::SetPlainText(*shown, std::move(text));
}

}  // namespace

void Info::awake() {
  platform::SceneObject& root = object();
  txttechnics1 = TextAt(root, "Panel/Versions/txttechnics1");
  txttechnics2 = TextAt(root, "Panel/Versions/txttechnics2");
  txttechnics3 = TextAt(root, "Panel/Versions/txttechnics3");
  txttechnics4 = TextAt(root, "Panel/Versions/txttechnics4");
  rate = root.child("Panel/btn_rate");
}

void Info::start() {
  W = World::getInstance();
  if (W) W->SetBlur(true);
  isInvited = false;
  // The callback holds a Ref and not a bare pointer, because it may be called when the screen is
  // already gone. isInvited has to be set before BackNonStatic(), which reads it to choose the
  // main menu.
  invitedToken_ = World::SubscribeInvited([target = platform::Ref<Info>(this)] {
    if (Info* screen = target.get()) {
      screen->isInvited = true;
      screen->BackNonStatic();
    }
  });
  FillVersions();
}

void Info::onDestroy() { World::UnsubscribeInvited(invitedToken_); }

void Info::FillVersions() {
  // Read from the packaged files on this platform at once; the texts fill in the same frame.
  const VersionsFile versions = VersionsFile::Read(runtime().service<platform::files::Resources>());
  if (versions.found) Debug::Log("Build_date: " + versions.buildDate);
  const auto* device = runtime().service<platform::device::DeviceInfo>();
  // Without a device service the version stays empty, and the line still appears with the build
  // date.
  const std::string appVersion = device ? device->appVersion() : std::string();
  Show(txttechnics1, "Backgammon_v: " + appVersion + " , " + versions.buildDate);
  Show(txttechnics2, "Simulation_v: " + versions.engineVersion);
  Show(txttechnics3, "");
  // GetVersion() is asked only when ORVEX_AN is set; otherwise the line is emptied.
  Show(txttechnics4, Globals::ORVEX_AN ? "Orvex_v: " + OrvexBindingCalls::GetVersion() : std::string());
}

void Info::Open(std::string_view url) {
  // Without an opener service a press opens nothing.
  if (auto* opener = runtime().service<platform::device::UrlOpener>()) opener->open(url, {"https"});
}

void Info::DezazuraziLink() {
  Debug::Log("Link pressed");
  Open(Links::kMakerHome);
}

void Info::FacebookLink() {
  Debug::Log("FB-Link pressed");
  Open(Links::kMakerFacebook);
}

void Info::Impressum() {
  Debug::Log("Impressum pressed");
  Open(Links::kLegalNotice);
}

void Info::AGBLink() {
  Debug::Log("AGB-Link pressed");
  Open(Links::kTerms);
}

void Info::DatenschutzLink() {
  Debug::Log("Daten-Link pressed");
  Open(Links::kPrivacy);
}

void Info::Rate() { Open(std::string(Links::kStorePage) + std::string(Links::kAppPackageId)); }

void Info::Feedback() {
  Debug::Log("Feedback");
  PlatformHelper::OpenMailbox();
}

void Info::BackNonStatic() {
  // leaving_ lets the first call win: a back press and an invitation close together would
  // otherwise unload twice and bring up two screens. Without a World the screen stays.
  if (leaving_ || !W) return;
  leaving_ = true;
  runtime().unloadScene(scenes::Info);
  if (isInvited) W->ShowHauptmenu();
  else runtime().loadScene(scenes::Profil, platform::LoadMode::Additive);
}
