/*
 * Builds the three screens shown around finished games from shared helpers and registers them with
 * the runtime by scene name. Each builder makes an overlay root, adds the screen component with
 * the shared services, then fills the child Panel and binds the buttons to the component's
 * methods. The screen code finds the parts again by name, so a name changed here must change there
 * too. Mirroring for right-to-left languages is decided while a scene is built.
 */
#include "shell/results/result_scenes.h"

#include "platform/runtime/ref.h"
#include "shell/hub/scene_names.h"
#include "shell/localization/text_language.h"
#include "shell/results/game_result.h"
#include "shell/results/statistiken.h"
#include "shell/results/tournament.h"
#include "shell/settings/prefs.h"
#include "shell/ui/ui_parts.h"
#include "shell/ui/ui_rows.h"

namespace {

using namespace ui;
using platform::RectLayout;
using platform::SceneObject;
using platform::Vec2;

using ui::Run;

// Both seats: picture, winner mark and name; the opponent left (side 1), the player right (side 2).
void Seats(SceneObject& panel, float pictureY, float pictureSize, float nameTop) {
  // The x positions are shares of the panel width and are not mirrored for Persian, so side 1
  // stays on the left.
  for (int side : {1, 2}) {
    const std::string n = std::to_string(side);
    const float x = side == 1 ? 0.18f : 0.82f;
    Avatar(panel, "playerImage" + n, "winner" + n, x, pictureY, pictureSize);
    Text(panel, "txtName" + n, {{x, 0}, {x, 0}, {-160, nameTop}, {160, nameTop + 48}}, FitStyle(34));
  }
}

// The record of won and lost games with its ring, in a column around x of the parent.
void Record(SceneObject& parent, float x, float halfWidth, float top, float ringSize, const std::string& won,
            const std::string& lost, const std::string& ring, const std::string& percent, const std::string& sign) {
  Ring(parent, ring, RectLayout::centredAt({x, 0}, {ringSize, ringSize}, {0, top + ringSize / 2}), percent, sign);
  // In the statistics columns, top 96 and ring size 200 put the counts at 310 to 410, inside the
  // group's height of 420.
  const float countTop = top + ringSize + 14;
  // Won first in reading order: on the right in Persian.
  const float side = TextLanguage::IsRightToLeft(Prefs::language) ? -1 : 1;
  // With a half width of 180 the two cells span -176 to -4 and 4 to 176 around x, leaving a gap of
  // 8.
  const RectLayout first{{x, 0}, {x, 0}, {-halfWidth + 4, countTop}, {-4, countTop + 100}};
  const RectLayout second{{x, 0}, {x, 0}, {4, countTop}, {halfWidth - 4, countTop + 100}};
  // Only the places are swapped; each count keeps its name, so the code that fills it need not
  // know the reading direction.
  Count(parent, won, side > 0 ? first : second, "Results_Won");
  Count(parent, lost, side > 0 ? second : first, "Results_Lost");
}

void BuildGameResult(platform::Scene& scene, const std::shared_ptr<ResultServices>& services) {
  SceneObject& root = OverlayRoot(scene, "GameResult_UI", 50, {1160, 660});
  // Added before the buttons, because their click handlers need a reference to it.
  GameResult& screen = root.addComponent<GameResult>(services);
  SceneObject& panel = *root.child("Panel");
  Text(panel, "txtTitle", {{0, 0}, {1, 0}, {40, 22}, {-40, 100}}, FitStyle(56, kIvory, true));
  Text(panel, "txtonoff", {{0, 0}, {1, 0}, {40, 100}, {-40, 140}}, FitStyle(kSmallTextSize - 1, kMuted));
  Seats(panel, 270, 170, 380);
  for (const char* gain : {"player1pointsgain", "player2pointsgain"}) {
    // Index 6 is the digit in player1pointsgain, so the text of side 1 lands at 0.18, under the
    // left seat.
    const float x = gain[6] == '1' ? 0.18f : 0.82f;
    Text(panel, gain, {{x, 0}, {x, 0}, {-120, 430}, {120, 490}}, FitStyle(46, kGain, true));
  }
  Record(panel, 0.5f, 180, 160, 200, "txtgameswin", "txtgameslost", "wonCircle", "txtpercentwin", "percentSign");
  PanelButton(panel, "btnNeu", "Results_NewGame", kPrimary, Run(screen, &GameResult::Neu));
  PanelButton(panel, "buttladder", "Results_Leaderboard", kSecondary, Run(screen, &GameResult::HighScore));
  PanelButton(panel, "butthistorie", "Results_History", kSecondary, Run(screen, &GameResult::Historie));
  PanelButton(panel, "btnBack", "Results_MainMenu", kSecondary, Run(screen, &GameResult::Back));
}

void BuildTournament(platform::Scene& scene, const std::shared_ptr<ResultServices>& services) {
  SceneObject& root = OverlayRoot(scene, "Tournament_UI", 50, {1160, 660});
  Tournament& screen = root.addComponent<Tournament>(services);
  SceneObject& panel = *root.child("Panel");
  Text(panel, "headline", {{0, 0}, {1, 0}, {40, 22}, {-40, 100}}, FitStyle(56, kIvory, true));
  Seats(panel, 230, 160, 330);
  for (const char* points : {"txtPoints1", "txtPoints2"}) {
    const float x = points[9] == '1' ? 0.18f : 0.82f;
    Text(panel, points, {{x, 0}, {x, 0}, {-150, 384}, {150, 470}}, FitStyle(64, kIvory, true));
  }
  // Both info groups take the middle of the panel and overlap; Tournament::ShowStanding shows one
  // of them at most.
  SceneObject& mid = Group(panel, "InfoMidGame", {{0.5f, 0}, {0.5f, 0}, {-220, 150}, {220, 520}});
  Text(mid, "info", {{0, 0}, {1, 0}, {0, 20}, {0, 110}}, FitStyle(40, kIvory, true));
  Text(mid, "infoCrawford", {{0, 0}, {1, 0}, {0, 130}, {0, 330}}, FitStyle(32, kMuted));
  SceneObject& end = Group(panel, "InfoEndGame", {{0.5f, 0}, {0.5f, 0}, {-190, 130}, {190, 520}});
  Label(end, "matchesLabel", {{0, 0}, {1, 0}, {0, 0}, {0, 76}}, FitStyle(30, kMuted), "Statistic_OfflineMatches");
  // The part names are those of the game result screen, but below InfoEndGame, the folder
  // Tournament passes to RecordParts::Games.
  Record(end, 0.5f, 190, 84, 150, "txtgameswin", "txtgameslost", "wonCircle", "txtpercentwin", "percentSign");
  PanelButton(panel, "weiterButton", "Results_NextGame", kPrimary, Run(screen, &Tournament::Neu));
  PanelButton(panel, "btnBack", "Results_MainMenu", kSecondary, Run(screen, &Tournament::Back));
}

void BuildStatistic(platform::Scene& scene, const std::shared_ptr<ResultServices>& services) {
  SceneObject& root = OverlayRoot(scene, "Statistic_UI", 50, {1160, 660});
  Statistiken& screen = root.addComponent<Statistiken>(services);
  SceneObject& panel = *root.child("Panel");
  Label(panel, "headline", {{0, 0}, {1, 0}, {40, 22}, {-40, 100}}, FitStyle(56, kIvory, true), "Statistic_Title");
  struct Column {
    const char* group;
    const char* titleKey;
    float x;
    const char* suffix;
  };
  // Online, offline games, offline matches, from the reader's start.
  const Column columns[] = {{"onlinedata", "Statistic_OnlineGames", 0.18f, "online"},
                            {"offline", "Statistic_OfflineGames", 0.5f, "offline"},
                            {"turnier", "Statistic_OfflineMatches", 0.82f, "offlineturnier"}};
  const bool mirrored = TextLanguage::IsRightToLeft(Prefs::language);
  for (const Column& column : columns) {
    // Mirroring turns 0.18 into 0.82 and the reverse, while 0.5 stays in the middle.
    const float x = mirrored ? 1 - column.x : column.x;
    SceneObject& group = Group(panel, column.group, {{x, 0}, {x, 0}, {-175, 120}, {175, 540}});
    Label(group, "title", {{0, 0}, {1, 0}, {0, 0}, {0, 84}}, FitStyle(32, kIvory, true), column.titleKey);
    const std::string s = column.suffix;
    // The ring names are spelled out because they capitalise the suffix, unlike text names such as
    // txtwononline that are joined from it.
    std::string ring = s == "online"    ? "wonCircleOnline"
                       : s == "offline" ? "wonCircleOffline"
                                        : "wonCircleOfflineTurnier";
    Record(group, 0.5f, 175, 96, 200, "txtwon" + s, "txtlost" + s, ring, "txtwon" + s + "prozent",
           "txtwon" + s + "prozentchar");
  }
  // Must match the place of the online column, which this panel stands in for when a read fails.
  const float online = mirrored ? 0.82f : 0.18f;
  SceneObject& noData = Group(panel, "noData", {{online, 0}, {online, 0}, {-175, 120}, {175, 540}});
  Label(noData, "title", {{0, 0}, {1, 0}, {0, 0}, {0, 84}}, FitStyle(32, kIvory, true), "Statistic_OnlineGames");
  Label(noData, "text", {{0, 0}, {1, 1}, {10, 110}, {-10, -40}}, FitStyle(30, kMuted), "Statistic_NoData");
  // Hidden at first; Statistiken::StatsError shows it and hides onlinedata in exchange.
  noData.getComponent<platform::ViewGroup>()->hide();
  PanelButton(panel, "btnBack", "Results_Back", kPrimary, Run(screen, &Statistiken::Back));
  // Can be done at build time, since the row has a single button; the match-score screen arranges
  // its row in start, once it knows whether the next button stays.
  ArrangeButtons(root, {"Panel/btnBack"}, 300);
}

}  // namespace

// The lambdas hold their own shared pointers, so the services outlive this call and the scenes
// built later share one object.
void RegisterResultScenes(platform::Runtime& runtime, std::shared_ptr<ResultServices> services) {
  runtime.registerScene(scenes::GameResult, [services](platform::Scene& scene) { BuildGameResult(scene, services); });
  runtime.registerScene(scenes::Tournament, [services](platform::Scene& scene) { BuildTournament(scene, services); });
  runtime.registerScene(scenes::Statistic, [services](platform::Scene& scene) { BuildStatistic(scene, services); });
}
