/*
 * Runs the main menu from one object that is kept across scene loads. awake looks up the canvas,
 * the ticker and the buttons; start hands the canvas to the World and launches StartAndTicker,
 * which holds the intro back until the login ends or a time limit passes, then moves the hint
 * ticker frame by frame. update advances the fades, lays out the ticker once a hint set is there
 * and, while the canvas is shown, turns pending requests into online play. Button handlers leave
 * through W, which may be null; questions come back through callbacks in which 1 means yes.
 */
#include "shell/main_menu/main_menu.h"

#include <algorithm>
#include <string>

#include "config/debug.h"
#include "config/globals.h"
#include "platform/device/url_opener.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/view/controls.h"
#include "platform/view/ui_tweens.h"
#include "shell/hub/backend_link.h"
#include "shell/hub/rec_panel_link.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/table_link.h"
#include "shell/hub/world.h"
#include "shell/intro/intro_animator.h"
#include "shell/main_menu/hints_link.h"
#include "shell/main_menu/main_menu_layout.h"
#include "shell/main_menu/pending_rooms.h"
#include "shell/main_menu/usage_event.h"
#include "shell/match_start/game_loader.h"
#include "shell/platform_bridge/platform_helper.h"
#include "shell/popups/popup_data.h"
#include "shell/settings/prefs.h"
#include "shell/texts/localized_text.h"
#include "shell/ui/ui_kit.h"

namespace {

platform::CachedFind<MainMenu>& cachedMenu() {
  static platform::CachedFind<MainMenu> menu;
  return menu;
}

// The runtime of the menu that woke last. While it is null, before awake and after onDestroy,
// getInstance returns null without searching.
platform::Runtime*& menuRuntime() {
  static platform::Runtime* runtime = nullptr;
  return runtime;
}

constexpr float kFadeSeconds = 0.35f;

}  // namespace

MainMenu* MainMenu::getInstance() {
  platform::Runtime* runtime = menuRuntime();
  return runtime ? cachedMenu().get(*runtime, platform::FindScope::IncludeInactive) : nullptr;
}

// Setting the runtime and emptying the cache belong together: a menu found in an earlier runtime
// must not be handed out for this one.
void MainMenu::awake() {
  menuRuntime() = &runtime();
  cachedMenu().reset();
  object().keepAcrossLoads();
  textloaded = done = first_start = false;
  platform::Runtime& rt = runtime();
  // The canvas and the ticker are built switched off, so a search of active objects alone would
  // miss them.
  const auto find = [&rt](std::string_view path) { return rt.find(path, platform::FindScope::IncludeInactive); };
  mainmenuUI = find(mainmenu_layout::kCanvas);
  panel = find(mainmenu_layout::kTicker);
  text1 = find(mainmenu_layout::kTickerText);
  buttonOnline = find(mainmenu_layout::kOnline);
  fairdicetext = find(mainmenu_layout::kFairDiceCaption);
  // The order matters: ArrangePlayButtons takes index 1 for the continue button. A button that is
  // not found still fills its slot with an empty reference, so the others keep their index.
  for (const char* path : mainmenu_layout::kPlayButtons) playButtons.emplace_back(find(path));
  if (platform::SceneObject* mask = panel.get())
    if (auto* rect = mask->getComponent<platform::UiRect>()) masklength = rect->size().x;
  // The handler captures this, so onDestroy has to hand the token back.
  invitedToken_ = World::SubscribeInvited([this] { onInvited(); });
}

void MainMenu::onDestroy() {
  World::UnsubscribeInvited(invitedToken_);
  // Clears the pointer only if it is still this menu's runtime; one set since by another menu
  // stays.
  if (menuRuntime() == &runtime()) menuRuntime() = nullptr;
}

void MainMenu::start() {
  Debug::Log("Hauptmenu Block start");
  W = World::getInstance();
  if (W) {
    W->SetBlur(false);
    World::oldscreen = 1;
    W->mainMenuUI = mainmenuUI.get();
    W->recPanel = runtime().find(mainmenu_layout::kRecPanel, platform::FindScope::IncludeInactive);
    W->HideHauptmenu();
  }
  RecPanelLink* recommendations = RecPanelLink::Registered();
  if (platform::SceneObject* rec = W ? W->recPanel.get() : nullptr; rec && recommendations)
    recommendations->SubscribeRatings(
        *rec, [this](const std::string& a, const std::string& b, const std::string& c) { onLowRating(a, b, c); },
        [this](const std::string& a, const std::string& b, const std::string& c, const std::string& url) {
          onHighRating(a, b, c, url);
        });
  // W must be set by now, because the routine takes the camera animator from it.
  startRoutine(StartAndTicker());
  Debug::Log("Hauptmenu Block end");
  if (platform::SceneObject* caption = fairdicetext.get())
    if (auto* text = caption->getComponent<platform::TextView>())
      text->setText("FAIR DICE " + std::to_string(runtime().time().localNow().year));
}

// Works in three stages: wait for the login, wait until InitHint sets textloaded, then step the
// ticker once per frame without end.
platform::Routine MainMenu::StartAndTicker() {
  Debug::Log("Scroll");
  IntroAnimator* animator = W ? W->mainCameraAnimator.get() : nullptr;
  if (BackendLink::Get().LoginFinished()) {
    if (animator) animator->SetBool("START", true);
  } else {
    Debug::LogAPP("Mache Waiting an:False");
    if (W) W->SetWaiting(true);
    // A login that never ends must not keep the menu away: the intro starts
    // after kLoginWaitSeconds at the latest; online play checks the backend itself.
    int frames = 0;
    double waited = 0;
    // Ends when the login has finished and 90 frames have passed, or after 3 seconds, whichever
    // comes first. At 60 frames a second, a login done at frame 20 still waits until frame 90,
    // about 1.5 seconds; at 20 frames a second the time limit ends the wait first, around frame
    // 60.
    while (!(BackendLink::Get().LoginFinished() && frames >= kLoginWaitFrames) && waited < kLoginWaitSeconds) {
      co_await platform::nextFrame();
      ++frames;
      // Unscaled time keeps a slowed or stopped game clock from stretching the limit.
      waited += runtime().time().unscaledDeltaTime();
    }
    if (!BackendLink::Get().LoginFinished()) Debug::Log("Login not finished, the intro starts without it");
    if (animator) animator->SetBool("START", true);
    Debug::LogAPP("Mache Waiting aus");
    if (W) W->SetWaiting(false);
  }
  while (!textloaded) co_await platform::nextFrame();
  for (;;) {
    // At 60 frames a second this is a step of 2 units. A pause skips the whole call, so the copies
    // keep their places.
    if (!(W && W->hintspaused)) Ticker(float(runtime().time().deltaTime()) * HINT_SPEED);
    co_await platform::nextFrame();
  }
}

// Moves the row of hint copies by d. The first entry is the original label: its text, direction
// and width are read anew on each call and passed to the others, so a new hint written there
// reaches the whole row.
void MainMenu::Ticker(float d) {
  if (texts.empty() || !texts.front().get()) return;
  auto* first = texts.front()->getComponent<platform::TextView>();
  const float w = first->preferredWidth() + HINT_SPACE;
  // A right-to-left hint moves right; a copy that has left on one side goes
  // behind the copy furthest out on the other side.
  const bool right = first->style().rightToLeft;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    platform::SceneObject* copy = texts[i].get();
    if (!copy) continue;
    if (i > 0) {
      auto* view = copy->getComponent<platform::TextView>();
      view->setText(first->text());
      view->setRightToLeft(right);
    }
    platform::Vec3 p = copy->transform().localPosition();
    p.x += right ? d : -d;
    // Running left with w = 300 and d = 2, copies at -298, 2 and 302: the first reaches -300 and
    // has left, the furthest other copy is at 302, so it goes to 602.
    if (right ? p.x >= masklength : p.x <= -w) {
      float edge = p.x;
      for (const auto& other : texts)
        if (other.get() && other.get() != copy) {
          const float x = other->transform().localPosition().x;
          edge = right ? std::min(edge, x) : std::max(edge, x);
        }
      p.x = edge + (right ? -w : w);
      // Copies later in the list now stand still for this frame. In the example they stay at 2 and
      // 302, which keeps the 300 spacing to the one just placed at 602.
      d = 0;
    }
    copy->transform().setLocalPosition(p);
  }
}

// Lays out the row once: textloaded stops update from calling again and releases the waiting
// routine. If the label or the mask is missing, it returns before setting the flag, and update
// tries again next frame.
void MainMenu::InitHint() {
  platform::SceneObject* original = text1.get();
  platform::SceneObject* mask = panel.get();
  if (!original || !mask) return;
  textloaded = true;
  mask->setActive(true);
  auto* view = original->getComponent<platform::TextView>();
  const float w = view->preferredWidth() + HINT_SPACE;
  const auto place = [w](platform::SceneObject& copy, float x) {
    auto* rect = copy.getComponent<platform::UiRect>();
    rect->offsetMax.x = rect->offsetMin.x + w;
    copy.transform().setLocalPosition({x, 0, 0});
  };
  // A right-to-left hint starts left of the mask and moves right.
  const float start = view->style().rightToLeft ? -w : masklength;
  const float step = view->style().rightToLeft ? -w : w;
  place(*original, start);
  texts.emplace_back(original);
  // Counts the copies needed besides the original to fill the mask. With a mask of 1280 and w =
  // 400, the test passes at 401, 801 and 1201 and fails at 1601, so n is 4 and the row has five
  // hints. HINT_SPACE keeps w above 0 even for a hint of width 0, so the loop ends.
  int n = 1;
  while (1 + float(n) * w < masklength) ++n;
  for (int j = 1; j <= n; ++j) {
    platform::SceneObject& copy = runtime().createObject("Hint" + std::to_string(j), mask);
    // The cast copies just the layout part, giving the copy its own rectangle with the original's
    // anchors.
    copy.addComponent<platform::UiRect>(
        static_cast<const platform::RectLayout&>(*original->getComponent<platform::UiRect>()));
    copy.addComponent<platform::TextView>(view->text(), view->style());
    copy.getComponent<platform::TextView>()->setRightToLeft(view->style().rightToLeft);
    place(copy, start + float(j) * step);
    texts.emplace_back(&copy);
  }
}

void MainMenu::update() {
  fades_.update(float(runtime().time().deltaTime()), float(runtime().time().unscaledDeltaTime()));
  if (!textloaded && HintSetLoaded()) InitHint();
  // Requests that arrive while the menu is hidden stay pending and are taken up once it is shown
  // again.
  if (!MenuShown() || !W) return;
  // Emptying soll_joinen also keeps the next block from calling playOnline a second time in this
  // frame.
  if (W->startNewMultiplayerGame) {
    PendingRooms::soll_joinen.clear();
    W->startNewMultiplayerGame = false;
    playOnline();
  }
  if (!PendingRooms::soll_joinen.empty() && !W->once) {
    W->once = true;
    W->pushdic.clear();
    onInvited();
  }
  // Waits for allLoaded, then moves the room to soll_joinen. Setting once first keeps the block
  // above from picking the same room up again on the next frame.
  if (!PendingRooms::jump_menu.empty() && !W->once && W->allLoaded()) {
    W->once = true;
    PendingRooms::soll_joinen = PendingRooms::jump_menu;
    PendingRooms::jump_menu.clear();
    onInvited();
  }
}

bool MainMenu::MenuShown() const {
  const platform::SceneObject* canvas = mainmenuUI.get();
  return canvas && canvas->activeSelf();
}

void MainMenu::SetMenuCanvas(bool enabled) {
  if (platform::SceneObject* canvas = mainmenuUI.get()) canvas->setActive(enabled);
}

void MainMenu::onInvited() {
  if (MenuShown()) playOnline();
}

void MainMenu::playOnline() {
  if (!W) return;
  if (!BackendLink::Get().HasInternet()) {
    W->makeAlert(0, "", "PLAYFAB_NOINTERNET", true, PopupAlertData::OK_BUTTON, nullptr);
    return;
  }
  // When ShowPopupHint returns true, this call does not load the matchmaking screen.
  if (!W->ShowPopupHint()) W->LoadMatchMakingScreen();
}

// Without a valid saved game the setup screen opens directly. Otherwise the canvas is hidden while
// the question is up, so each answer handler has to bring it back or open another screen.
void MainMenu::playOffline() {
  if (!W) return;
  if (!Prefs::validSaveGame()) {
    W->OpenScreen(scenes::GameSetup);
    return;
  }
  SetMenuCanvas(false);
  if (Prefs::isTournamentMode())
    W->makeAlert(0, "Popup_information", "turnier_beenden", true, PopupAlertData::YES_NO_BUTTON,
                 [this](int answer) { checkTurnierBeenden(answer); });
  else
    W->makeAlert(0, "Popup_information", "spiel_beenden", true, PopupAlertData::YES_NO_BUTTON,
                 [this](int answer) { checkSpielBeenden(answer); });
}

void MainMenu::checkSpielBeenden(int answer) {
  if (answer != 1) {
    SetMenuCanvas(true);
    return;
  }
  Prefs::endGame(false, false);
  TableLink::Get().createStartaufstellung(false, true);
  // The canvas is still hidden here; if the setup screen does not open, the menu must return or
  // the player would face neither.
  if (W && !W->OpenScreen(scenes::GameSetup)) SetMenuCanvas(true);
}

// Shows the menu again before looking at the answer, so a setup screen that fails to open needs no
// extra handling here.
void MainMenu::checkTurnierBeenden(int answer) {
  SetMenuCanvas(true);
  if (answer != 1) return;
  Prefs::giveUpGame();
  TableLink::Get().createStartaufstellung(false, true);
  if (W) W->OpenScreen(scenes::GameSetup);
}

// Does not check for a saved game itself; the button is hidden through continueShown when there is
// none.
void MainMenu::continueOffline() {
  if (GameLoader* loader = GameLoader::Instance()) loader->Load(false, true, 0, false);
}

void MainMenu::einstellungen() {
  if (W) W->OpenScreen(scenes::Settings);
}

void MainMenu::Manual() {
  if (W) W->OpenScreen(scenes::Manual);
}

// Opens the profile screen, whatever the name suggests; btn_profile calls it.
void MainMenu::hauptmenu() {
  if (W) W->OpenScreen(scenes::Profil);
}

void MainMenu::inviteFriends() {
  if (W) W->OpenScreen(scenes::Invite);
}

// In self-play test mode the button resets the two offline counters and opens no screen.
void MainMenu::FairDice() {
  if (Globals::SELF_PLAY_AI_TEST) {
    Prefs::Store().setInt("Offline_Won", 0);
    Prefs::Store().setInt("Offline_Lost", 0);
    Prefs::Store().save();
    return;
  }
  if (W) W->OpenScreen(scenes::FairDice);
}

// Shows at most one thing per call. Once the rules question has been asked, first_start holds the
// fair-dice screen back until awake resets it, so that screen comes in a later run, and only once.
void MainMenu::RulesAlert() {
  if (!W) return;
  platform::KeyValueStore& store = Prefs::Store();
  if (store.getInt("prevs_rules", 0) == 0) {
    first_start = true;
    W->makeAlert(0, "Start_Rules", "Start_Rulestext", true, PopupAlertData::YES_NO_BUTTON,
                 [this](int answer) { rulesOKPressed(answer); });
  } else if (!first_start && store.getInt("prevs_fairplay", 0) == 0) {
    W->OpenScreen(scenes::FairDice);
    store.setInt("prevs_fairplay", 1);
    store.save();
  }
}

// Any answer marks the rules as asked, so a no is not followed by the same question next time.
void MainMenu::rulesOKPressed(int answer) {
  if (answer == 1 && W) W->OpenScreen(scenes::Manual);
  Prefs::Store().setInt("prevs_rules", 1);
  Prefs::Store().save();
}

void MainMenu::onLowRating(const std::string&, const std::string&, const std::string&) {
  // These conditions apply to the usage event alone; the question below is shown either way.
  if (Prefs::Store().hasKey("new_user_0") && World::analytics_up) SendUsageEvent("custom_low_rating");
  if (W)
    W->makeAlert(0, "RTG_Text", "RTG_Lowrating", true, PopupAlertData::OK_CANCEL_BUTTON,
                 [this](int answer) { lowOKPressed(answer); });
}

void MainMenu::onHighRating(const std::string&, const std::string&, const std::string&, const std::string& url) {
  if (Prefs::Store().hasKey("new_user_0") && World::analytics_up) SendUsageEvent("custom_high_rating");
  // Kept in a member because the address is needed only later, when highOKPressed gets the answer.
  rateurl = url;
  if (W)
    W->makeAlert(0, "RTG_Text", "RTG_Highrating", true, PopupAlertData::OK_BUTTON,
                 [this](int answer) { highOKPressed(answer); });
}

void MainMenu::lowOKPressed(int answer) {
  if (answer == 1) PlatformHelper::OpenMailbox();
}

void MainMenu::highOKPressed(int answer) {
  if (answer != 1) return;
  // The store page comes from a downloaded document: only a web page is opened.
  if (auto* opener = runtime().service<platform::device::UrlOpener>()) opener->open(rateurl, {"https"});
}

void MainMenu::okPressed(int answer) {
  Debug::LogAPP(answer == 1 ? "MainMenu OK angekommen" : "MainMenu Cancel angekommen");
}

// The ticker's copies need no call of their own: Ticker passes the first one's text and direction
// on at its next step.
void MainMenu::ChangeLanguage() {
  TranslateTaggedTexts(runtime());
  HintLanguageChanged(object());
  if (platform::SceneObject* rec = W ? W->recPanel.get() : nullptr)
    if (RecPanelLink* recommendations = RecPanelLink::Registered()) recommendations->ShowInCurrentLanguage(*rec);
  // The menu is never rebuilt: it turns when the reading direction changes.
  if (platform::SceneObject* canvas = mainmenuUI.get()) ui::FollowReadingDirection(*canvas);
}

// Arranging comes first because it sets which buttons are shown, and the loop skips hidden ones.
// The fades started here advance in update.
void MainMenu::FadeInPlayButtons(bool continueShown) {
  mainmenu_layout::ArrangePlayButtons(playButtons, continueShown);
  for (std::size_t i = 0; i < playButtons.size(); ++i) {
    platform::SceneObject* button = playButtons[i].get();
    if (!button) continue;
    auto* group = button->getComponent<platform::ViewGroup>();
    if (!group || !group->shown()) continue;
    group->setAlpha(0);
    fades_.start(platform::fadeLeg(*group, 1, kFadeSeconds));
  }
}

// Hides the buttons at once. Running fades are destroyed first, or the next update would raise the
// alpha again.
void MainMenu::FadeOutPlayButtons() {
  fades_.destroyAll();
  for (auto& ref : playButtons)
    if (platform::SceneObject* button = ref.get())
      if (auto* group = button->getComponent<platform::ViewGroup>()) group->setAlpha(0);
}
