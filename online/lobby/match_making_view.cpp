// The lobby's view: the info panel, the start/cancel button's text, the
// progress bar, the two seats, the invite button and the main panel, found by
// path below the screen's root (match_making_layout.h names them).
#include "config/debug.h"
#include "online/lobby/match_making.h"
#include "online/lobby/match_making_layout.h"
#include "platform/view/controls.h"
#include "shell/hub/avatars.h"
#include "shell/texts/localized_text.h"
#include "shell/ui/ui_kit.h"
#include "shell/ui/ui_parts.h"

namespace {

platform::SceneObject* Part(platform::SceneObject& root, std::string_view path) {
  platform::SceneObject* part = root.child(path);
  if (!part) Debug::LogWarning(std::string("MatchMaking: no part ") + std::string(path));
  return part;
}

}  // namespace

void MatchMaking::ShowInfo(bool shown, const std::string& text) {
  if (platform::SceneObject* panel = Part(object(), lobby_layout::kInfoPanel)) panel->setActive(shown);
  if (shown) ui::SetText(object(), lobby_layout::kInfoText, text, true);
}

void MatchMaking::SetButtonText(const char* key) {
  platform::SceneObject* label = Part(object(), lobby_layout::kButtonText);
  if (auto* mesh = label ? label->getComponent<LocalizedTextMesh>() : nullptr) {
    mesh->key = key;
    mesh->UpdateText();
  }
}

void MatchMaking::SetProgress(float amount) {
  platform::SceneObject* fill = Part(object(), lobby_layout::kProgressFill);
  if (auto* view = fill ? fill->getComponent<platform::ImageView>() : nullptr)
    view->setFillAmount(amount < 0 ? 0 : amount > 1 ? 1 : amount);
}

void MatchMaking::ShowSeat(int seat, const std::string& name, int avatar, bool rightToLeft) {
  const std::string n = std::to_string(seat);
  platform::SceneObject* nameObject = Part(object(), std::string(lobby_layout::kSeatName) + n);
  if (auto* view = nameObject ? nameObject->getComponent<platform::TextView>() : nullptr) {
    view->style().richText = false;  // names come from other players: never markup
    view->setRightToLeft(rightToLeft);
    view->setText(name);
  }
  ui::SetPicture(object(), std::string(lobby_layout::kSeatAvatar) + n,
                 AvatarResourcePath("", avatar >= 1 && avatar <= 8 ? avatar : 4));
}

void MatchMaking::SetInviteEnabled(bool enabled) {
  platform::SceneObject* invite = Part(object(), lobby_layout::kInvite);
  if (auto* button = invite ? invite->getComponent<platform::Button>() : nullptr) button->setInteractable(enabled);
  if (auto* picture = invite ? invite->getComponent<platform::ImageView>() : nullptr)
    picture->setAlpha(enabled ? 1.0f : 0.45f);  // a button that cannot be used looks faded
}

void MatchMaking::ShowMainPanel(bool shown) {
  if (platform::SceneObject* panel = Part(object(), lobby_layout::kMainPanel)) panel->setActive(shown);
}
