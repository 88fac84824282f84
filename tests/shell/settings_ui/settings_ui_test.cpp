// The settings screen in the started app: opening stores and sounds nothing,
// each switch plays its sound and stores its setting, the automatic roll
// reaches both seats, the speed cycles, and a language change by chip or
// arrow reloads the screen and re-translates (and turns) the main menu.
#include "shell/settings_ui/settings_ui.h"

#include <gtest/gtest.h>

#include "shell/hub/scene_names.h"
#include "shell/hub/sounds.h"
#include "shell/main_menu/main_menu_layout.h"
#include "shell/match/game_data.h"
#include "shell/settings_ui/settings_ui_layout.h"
#include "shell/texts/localized.h"
#include "support/log_capture.h"
#include "support/started_app.h"

namespace {

using namespace settings_layout;

// Stands in for the app's sound output and keeps the sounds in the order they were played, so
// tests can check both which ones came and that none did.
struct SoundRecorder : SoundOutput {
  void play(Sounds sound, float) override { played.push_back(sound); }
  void stop() override {}
  std::vector<Sounds> played;
};

struct SettingsTest : StartedApp {
  // Values that the app should find at its start are put into the store by before, which is handed
  // on to start. The recorder is installed only once the menu has been reached, so sounds on the
  // way there don't count, but ahead of the press, so any sound of the opening would be caught.
  void openSettings(const std::function<void(platform::App&)>& before = {}) {
    start(before);
    ASSERT_TRUE(reachMainMenu());
    driver->step(30);
    app->runtime().provide<SoundOutput>(&sounds);
    ASSERT_TRUE(driver->press(mainmenu_layout::kSettings));
    // Gives the scene a few frames to load before it is looked for.
    driver->step(4);
    ASSERT_TRUE(loaded(scenes::Settings));
  }
  bool on(std::string_view path) { return driver->component<platform::Toggle>(path)->isOn(); }
  // The menu's canvas is laid out for a right-to-left language.
  bool menuMirrored() { return driver->find(mainmenu_layout::kCanvas)->hasTag("Mirrored"); }
  // The recorder belongs to this fixture, so the app has to let go of it before the base class
  // shuts the app down. The check covers a test in which no app was started.
  void TearDown() override {
    if (app) app->runtime().provide<SoundOutput>(nullptr);
    StartedApp::TearDown();
  }
  SoundRecorder sounds;
};

TEST_F(SettingsTest, OpeningShowsTheStoredSettingsWithoutSoundOrSave) {
  openSettings([](platform::App& a) {
    a.store().setInt("prevs_gamePip", 0);
    a.store().setInt("prevs_vibrationen", 1);
    a.store().setInt("prevs_chipAnimation", 2);
  });
  EXPECT_FALSE(on(kPip));
  EXPECT_TRUE(on(kVibration));
  EXPECT_TRUE(on(kShowMoves));
  EXPECT_TRUE(on(std::string(kLanguages) + "/Lang0"));
  EXPECT_EQ(text(kSpeedText), Localized("Settings_SpeedInstant"));
  EXPECT_EQ(text(kLanguageText), "English");
  // Setting the toggles to the stored values must not be taken for a press, which would play a
  // switch sound.
  EXPECT_TRUE(sounds.played.empty());
  EXPECT_EQ(World::oldscreen, 3);
  // A value changed in memory only is not written by the opening.
  ASSERT_TRUE(driver->press(kBack));
  driver->step(4);
  const int stored = app->store().getInt("prevs_gameShowMoves", -1);
  // Makes memory and store differ. The screen then has to show the value in memory, and a save
  // during the opening would show up as a changed number in the store.
  Prefs::gameShowMoves = 1 - Prefs::gameShowMoves;
  ASSERT_TRUE(driver->press(mainmenu_layout::kSettings));
  driver->step(4);
  EXPECT_EQ(on(kShowMoves), Prefs::gameShowMoves == 1);
  EXPECT_EQ(app->store().getInt("prevs_gameShowMoves", -1), stored);
  EXPECT_TRUE(sounds.played.empty());
}

TEST_F(SettingsTest, EachSwitchPlaysItsSoundAndStoresItsSetting) {
  struct Case {
    const char* path;
    const char* key;
    int* field;
  };
  // The path finds the switch, the key its stored value and the pointer its field in memory. The
  // key for vibration does not follow the name of its field.
  const Case cases[] = {{kShowMoves, "prevs_gameShowMoves", &Prefs::gameShowMoves},
                        {kAutoEnd, "prevs_gameAutomaticEnd", &Prefs::gameAutomaticEnd},
                        {kAutoRoll, "prevs_gameAutomaticRoll", &Prefs::gameAutomaticRoll},
                        {kPip, "prevs_gamePip", &Prefs::gamePip},
                        {kVibration, "prevs_vibrationen", &Prefs::gameVibrationen}};
  openSettings();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Two presses cover both directions, whichever way the switch stood at first, and leave it as
    // it was.
    for (int round = 0; round < 2; ++round) {
      const bool was = on(c.path);
      // Cleared for each press, so that exactly one sound can be asked for below.
      sounds.played.clear();
      ASSERT_TRUE(driver->press(c.path));
      EXPECT_EQ(on(c.path), !was);
      EXPECT_EQ(*c.field, was ? 0 : 1);
      EXPECT_EQ(app->store().getInt(c.key, -1), was ? 0 : 1);
      ASSERT_EQ(sounds.played.size(), 1u);
      EXPECT_EQ(sounds.played[0], was ? Sounds::Switch_Off : Sounds::Switch_On);
    }
  }
}

TEST_F(SettingsTest, SwitchingTheSoundOffIsHeardAndSwitchingItOnIsSilent) {
  openSettings();
  ASSERT_TRUE(driver->press(kSound));
  EXPECT_EQ(Prefs::gameSound, 0);
  // The sound for switching off is still heard although the setting is 0 afterwards.
  EXPECT_EQ(sounds.played, std::vector<Sounds>{Sounds::Switch_Off});
  ASSERT_TRUE(driver->press(kSound));
  EXPECT_EQ(Prefs::gameSound, 1);
  // The list is the same as before: unlike the other switches, this one adds no Switch_On.
  EXPECT_EQ(sounds.played, std::vector<Sounds>{Sounds::Switch_Off});
  EXPECT_EQ(app->store().getInt("prevs_gameSound", -1), 1);
}

TEST_F(SettingsTest, TheAutomaticRollReachesBothSeatsAtOnce) {
  openSettings();
  // Gives both seats a known 1, so the 0 after the first press has to come from the switch and not
  // from what was there before.
  for (Vestra::Player& seat : GameData::player) seat.autoroll = 1;
  ASSERT_TRUE(driver->press(kAutoRoll));
  EXPECT_EQ(GameData::player[0].autoroll, 0);
  EXPECT_EQ(GameData::player[1].autoroll, 0);
  ASSERT_TRUE(driver->press(kAutoRoll));
  EXPECT_EQ(GameData::player[0].autoroll, 1);
  EXPECT_EQ(GameData::player[1].autoroll, 1);
}

TEST_F(SettingsTest, TheSpeedCyclesNormalFastInstantNormal) {
  openSettings();
  // Lists what follows each press. The app starts with speed 0, so the first press gives 1, and
  // the last entry shows the step from 2 back to 0.
  const std::pair<int, const char*> cycle[] = {
      {1, "Settings_SpeedFast"}, {2, "Settings_SpeedInstant"}, {0, "Settings_SpeedNormal"}};
  for (auto [speed, key] : cycle) {
    ASSERT_TRUE(driver->press(kSpeed));
    EXPECT_EQ(Prefs::chipAnimation, speed);
    EXPECT_EQ(app->store().getInt("prevs_chipAnimation", -1), speed);
    EXPECT_EQ(text(kSpeedText), Localized(key));
  }
}

TEST_F(SettingsTest, ThePrivacyOptionsReopenTheConsentDialog) {
  // Begins to capture before the press, as the log is the only place where this test sees the
  // consent dialog being asked for.
  LogCapture log;
  openSettings();
  ASSERT_TRUE(driver->press(kPrivacy));
  EXPECT_TRUE(log.contains("GDPR Options pressed"));
  EXPECT_TRUE(log.contains("OrvexManager.EditConsent"));
}

TEST_F(SettingsTest, TheLanguageInUseChangesNothing) {
  openSettings();
  platform::Toggle* english = driver->component<platform::Toggle>(std::string(kLanguages) + "/Lang0");
  SettingsUI* screen = app->runtime().findFirst<SettingsUI>();
  // The chip is already on, so this changes nothing by itself. The direct call after it covers the
  // handler being run for the language in use.
  english->setIsOn(true);
  screen->SetLanguage(true);
  driver->step(3);
  EXPECT_EQ(Prefs::language, 0);
  // A reload would have built a new screen object, so the same pointer means that the old one is
  // still there.
  EXPECT_EQ(app->runtime().findFirst<SettingsUI>(), screen);  // not reloaded
}

// A null title or label means that the expected text is taken from the loaded language table.
struct LanguageChange {
  friend void PrintTo(const LanguageChange& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::vector<std::string> presses;  // on the settings screen, in turn
  int language;
  const char* settingsTitle;
  const char* menuButton;  // the offline button's label
  bool mirrored;
};

// The app starts with language 0. The back arrow wraps from 0 to 8 and the next arrow from 8 to 0,
// so the last row ends where it began, after two reloads.
const LanguageChange kChanges[] = {
    {"chip_to_German", {std::string(kLanguages) + "/Lang1"}, 1, "Einstellungen", "Offline spielen", false},
    {"arrow_to_German", {kLanguageNext}, 1, "Einstellungen", "Offline spielen", false},
    {"chip_to_Persian", {std::string(kLanguages) + "/Lang8"}, 8, nullptr, nullptr, true},
    {"arrow_back_to_Persian", {kLanguagePrev}, 8, nullptr, nullptr, true},
    {"Persian_and_back_by_arrow", {kLanguagePrev, kLanguageNext}, 0, "Settings", "Play offline", false},
};

class SettingsLanguage : public SettingsTest, public ::testing::WithParamInterface<LanguageChange> {};

TEST_P(SettingsLanguage, ReloadsTheScreenAndReTranslatesTheMenu) {
  const LanguageChange& change = GetParam();
  openSettings();
  ASSERT_FALSE(menuMirrored());
  for (const std::string& press : change.presses) {
    world().animactive = true;  // the reload must run without the opening all the same
    ASSERT_TRUE(driver->press(press));
    driver->step(4);
    // Checked after each press, so in the row with two presses the first reload has to be complete
    // before the second arrow is used.
    ASSERT_TRUE(loaded(scenes::Settings));
    EXPECT_TRUE(world().animactive);
  }
  EXPECT_EQ(Prefs::language, change.language);
  EXPECT_EQ(app->store().getInt("prevs_language", -1), change.language);
  EXPECT_TRUE(on(std::string(kLanguages) + "/Lang" + std::to_string(change.language)));
  EXPECT_EQ(text(kLanguageText), SettingsUI::lang[change.language]);
  const std::string title = text("Settings_UI/Panel/Headline");
  // The menu is still loaded below the settings screen, so its label can be read without going
  // back.
  const std::string offline = text(std::string(mainmenu_layout::kOffline) + "/Label");
  // Fixed words are used where the row has them, because a comparison with Localized alone would
  // also pass if the table had stayed in the old language.
  EXPECT_EQ(title, change.settingsTitle ? change.settingsTitle : Localized("Settings_Title"));
  EXPECT_EQ(offline, change.menuButton ? change.menuButton : Localized("Hauptmenu_PlayOffline"));
  EXPECT_EQ(menuMirrored(), change.mirrored);
  // Back from the reloaded screen still returns to the menu it was opened from.
  ASSERT_TRUE(driver->press(kBack));
  driver->step(4);
  EXPECT_TRUE(world().in_mainmenu);
  EXPECT_FALSE(loaded(scenes::Settings));
}

// The name becomes part of the test's name, so it has to be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ways, SettingsLanguage, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<LanguageChange>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(SettingsTest, AStoredLanguageOutsideTheNineIsShownAsEnglish) {
  // Stored before the app starts, so that loading has to correct it. An uncorrected 12 would lie
  // past the end of the nine language names when the screen looks its own up.
  openSettings([](platform::App& a) { a.store().setInt("prevs_language", 12); });
  EXPECT_EQ(Prefs::language, 0);
  EXPECT_TRUE(on(std::string(kLanguages) + "/Lang0"));
  EXPECT_EQ(text(kLanguageText), "English");
}

}  // namespace
