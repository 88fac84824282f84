// The table's turn protocol and move input, through the started app.
#include "table/board.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/analytics/usage_event.h"
#include "platform/view/view.h"
#include "shell/hub/scene_names.h"
#include "support/log_capture.h"
#include "table/game_ui.h"
#include "table_fixture.h"

namespace {

// The app is started before each test body. The tests then either place a position with startOn,
// which returns the colour on move, or set up and load a match themselves.
class BoardTest : public TableTest {
 protected:
  void SetUp() override { startApp(); }
  // The logged events of that name, their attribution copies (sent whether analytics is up or not).
  std::vector<platform::analytics::UsageEvent> logged(std::string_view name) {
    std::vector<platform::analytics::UsageEvent> found;
    // An event can be logged once per route. Keeping a single route makes one report count as one,
    // so the tests can check exact numbers.
    for (auto& event : app->analytics().log().readAll())
      if (event.name == name && event.route == platform::analytics::kRouteAttribution) found.push_back(event);
    return found;
  }
  // Keeps the order in which the parameters were logged, so comparisons also fix that order.
  static std::vector<std::string> namesOf(const platform::analytics::UsageEvent& event) {
    std::vector<std::string> names;
    for (const auto& [name, value] : event.parameters) names.push_back(name);
    return names;
  }
};

// White's blot on 5 and checker on 13 face black's blots on 20 and 12 (and the mirror for black).
const std::array<int, 26> kBlots = TableTest::mirrored({{1, 2}, {5, 1}, {10, 11}, {13, 1}});
// Black's blots on 19 and 11 lie one die away from white's 13 and 10.
const std::array<int, 26> kNearBlots = TableTest::mirrored({{1, 2}, {6, 1}, {10, 10}, {13, 1}, {14, 1}});

// Both lists need the same length, one entry per move. The counts in barAfter add up over the
// moves: {1, 2} means that each of the two moves hit one checker.
struct UndoCase {
  const char* name;
  const std::array<int, 26>* position;
  std::vector<std::pair<int, int>> taps;  // start, target, for white
  std::vector<int> barAfter;              // opposing checkers on their bar after each move
  friend void PrintTo(const UndoCase& c, std::ostream* out) { *out << c.name; }
};

class UndoWithHits : public BoardTest, public ::testing::WithParamInterface<UndoCase> {};

// Records the simulation's board before each move, then undoes the moves and expects the snapshots
// in reverse. Each step must restore the moved checker and the hit one together.
TEST_P(UndoWithHits, TakesBackEachMoveWithTheCheckersItHit) {
  const UndoCase& c = GetParam();
  const int color = startOn(*c.position, 6, 1);
  // The bars lie at the two ends of the board array. When white (0) moves, black's hit checkers
  // are at index 25; when black moves, white's are at 0.
  const int opponentBar = color == 0 ? 25 : 0;
  std::vector<std::array<int32_t, 26>> before;
  for (size_t i = 0; i < c.taps.size(); ++i) {
    before.push_back(frameBoard());
    tap(viewFor(c.taps[i].first, color));
    tap(viewFor(c.taps[i].second, color));
    // The next tap has to wait until the move has been applied and its checkers have landed, since
    // input is refused while the table is busy.
    ASSERT_TRUE(waitIdle()) << "move " << i;
    // The sign of an entry tells the colour, so the count is compared without it.
    EXPECT_EQ(std::abs(frameBoard()[opponentBar]), c.barAfter[i]) << "move " << i;
  }
  // Counts down without wrapping the unsigned index: with two moves the body runs for 1 and then
  // 0, and the check then ends the loop.
  for (size_t i = c.taps.size(); i-- > 0;) {
    ASSERT_TRUE(board().CheckAllowed("Undo")) << "undo " << i;
    board().onUndoButtonPressed();
    ASSERT_TRUE(waitIdle()) << "undo " << i;
    EXPECT_EQ(frameBoard(), before[i]) << "undo " << i;
    checkTable();
  }
  EXPECT_FALSE(board().AnyDieUsed());
  // The 2D dice are built again from the taken-back position: none shows used.
  ASSERT_FALSE(board().diceFaces.empty());
  for (const auto& face : board().diceFaces) EXPECT_FALSE(face.faded) << "die " << face.engineIndex;
  // One undo per tapped move has to use up the entries. A move played with both dice, such as 13
  // to 20, is therefore taken back by a single undo.
  EXPECT_FALSE(board().CheckAllowed("Undo"));
  EXPECT_EQ(board().compareFailures, 0);
}

// The roll is 6 and 1, so 13 to 20 and 5 to 12 use both dice (7 points), while 13 to 19 uses the 6
// alone. In the last case the first move lands on an empty point and the second goes on from there
// to hit on 20.
INSTANTIATE_TEST_SUITE_P(
    Table, UndoWithHits,
    ::testing::Values(UndoCase{"OneDieNoHit", &kBlots, {{13, 14}}, {0}},
                      UndoCase{"TwoDiceHittingOnTheLanding", &kBlots, {{13, 20}}, {1}},
                      UndoCase{"TwoDiceFromABlotHitting", &kBlots, {{5, 12}}, {1}},
                      UndoCase{"SingleDieHit", &kNearBlots, {{13, 19}}, {1}},
                      UndoCase{"TwoMovesTwoHitsThenTwoUndos", &kNearBlots, {{13, 19}, {10, 11}}, {1, 2}},
                      UndoCase{"TwoMovesTheSecondHits", &kBlots, {{13, 19}, {19, 20}}, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, AHitCheckerWithoutItsObjectIsStillTakenOffItsPointAndReported) {
  const int color = startOn(kBlots, 6, 1);
  Point& target = viewFor(20, color);  // the opposing blot
  ASSERT_EQ(target.chips.size(), 1u);
  // Destroys only the checker's object. The point's list keeps its entry, whose reference becomes
  // null after the next step, and this is the state the removal has to cope with.
  target.chips.back().get()->object().destroy();
  driver->step(1);
  ASSERT_EQ(target.chips.back().get(), nullptr);
  EXPECT_EQ(viewFor(13, color).removeKilledChip(color), nullptr) << "the mover's own checkers are not taken";
  EXPECT_EQ(target.removeKilledChip(color), nullptr) << "no object to fly";
  EXPECT_TRUE(target.chips.empty()) << "but the list is right again";
  const auto events = logged("rkc_removeKilledChip");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(namesOf(events[0]), (std::vector<std::string>{"rkc_chipCount", "rkc_pos", "rkc_dices", "rkc_used"}));
  // The reported count is 0 although the list still held the dead entry before the call.
  EXPECT_EQ(events[0].parameters[0].second, "0");
}

TEST_F(BoardTest, AMoveWithoutItsStartOrEndPointIsReportedAndNotSent) {
  struct Case {
    bool start, end;  // which tapped point is still there
    const char* event;
  };
  // With both points missing only the start is reported. The three calls therefore log
  // cs_CreateMove twice and ce_CreateMove once.
  const Case cases[] = {
      {false, true, "cs_CreateMove"}, {true, false, "ce_CreateMove"}, {false, false, "cs_CreateMove"}};
  const int color = startOn(kBlots, 6, 1);
  // The numbers are read while both points are at hand, because the calls below clear the board's
  // selection in turn.
  const std::string from = std::to_string(viewFor(13, color).nr), to = std::to_string(viewFor(20, color).nr);
  for (const Case& c : cases) {
    board().currentStart = c.start ? &viewFor(13, color) : nullptr;
    board().currentEnd = c.end ? &viewFor(20, color) : nullptr;
    EXPECT_FALSE(board().CreateMove()) << c.event;
    EXPECT_FALSE(board().pending) << c.event << ": nothing sent";
  }
  ASSERT_EQ(logged("cs_CreateMove").size(), 2u);
  ASSERT_EQ(logged("ce_CreateMove").size(), 1u);
  const auto starts = logged("cs_CreateMove");
  EXPECT_EQ(namesOf(starts[0]), (std::vector<std::string>{"cs_start", "cs_end"}));
  // The first start report comes from the case where the end was still there, so its second
  // parameter names that point. The next one comes from the case with neither point.
  EXPECT_EQ(starts[0].parameters[1].second, to);
  EXPECT_EQ(starts[1].parameters[0].second, "null");
  const auto ends = logged("ce_CreateMove");
  EXPECT_EQ(namesOf(ends[0]), (std::vector<std::string>{"ce_start", "ce_end"}));
  EXPECT_EQ(ends[0].parameters[0].second, from);
  EXPECT_EQ(ends[0].parameters[1].second, "null");
  EXPECT_TRUE(logged("ccm_Failed").empty());
}

TEST_F(BoardTest, AStepLandingWhereTheTableHasNoPointViewIsReportedAndTheMoveGoesOn) {
  const int color = startOn(kBlots, 6, 1);
  // 13 to 20 with 6 and 1 (in the mover's counting): the 6 first (13 -> 19), then the 1 (19 -> 20).
  const int from = viewFor(13, color).nr, between = viewFor(19, color).nr;
  platform::Ref<Point> landing = board().point[static_cast<size_t>(between)];
  // Removes just the table's view of the intermediate point. The position in the simulation is
  // untouched, so the move stays legal.
  board().point[static_cast<size_t>(between)] = nullptr;
  board().currentStart = &viewFor(13, color);
  board().currentEnd = &viewFor(20, color);
  EXPECT_TRUE(board().CreateMove());
  // Put back before any further frame runs, so that the move can be shown on a complete table.
  board().point[static_cast<size_t>(between)] = landing;
  EXPECT_TRUE(board().pending) << "the legal move is sent";
  const auto first = logged("cm1_CreateMove");
  ASSERT_EQ(first.size(), 1u);
  // Only the first step, 13 to 19, lands on the missing view, so the report carries that step's
  // start and end and not the whole move's.
  EXPECT_EQ(first[0].parameters, (platform::analytics::Parameters{{"cm1_start", std::to_string(from)},
                                                                  {"cm1_end", std::to_string(between)}}));
  EXPECT_TRUE(logged("cm2_CreateMove").empty());
  ASSERT_TRUE(waitIdle());
}

class OpeningDoublet : public BoardTest, public ::testing::WithParamInterface<int> {};

TEST_P(OpeningDoublet, IsShownReportedAndRolledAgain) {
  // Created before the load so that it also catches the lines written during the opening.
  LogCapture log;
  setUpMatch(-1, false);
  // Equal dice make the opening a doublet, which cannot decide who starts.
  Globals::FORCE_DICE0 = Globals::FORCE_DICE1 = GetParam();
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(driver->loop().runUntil([&] { return log.contains("FirstRoll Invalid"); }, 600));
  EXPECT_FALSE(log.contains("Board: who starts"));
  // Lifted as soon as the doublet is reported. If the dice stayed forced, each new throw would be
  // a doublet again and the opening would never end.
  Globals::FORCE_DICE0 = Globals::FORCE_DICE1 = 0;
  ASSERT_TRUE(driver->loop().runUntil([&] { return frame() && !frame()->global().FirstRoll; }, 400));
  ASSERT_TRUE(driver->loop().runUntil([&] { return log.contains("Roll OK"); }, 400));
  size_t invalid = 0, rolls = 0, whoStarts = 0;
  for (size_t i = 0; i < log.lines.size(); ++i) {
    // Keeps the first invalid throw, while whoStarts below keeps the last announcement. If no
    // announcement is found whoStarts stays 0, and the comparison after the loop fails as well.
    if (log.lines[i].find("FirstRoll Invalid") != std::string::npos && !invalid) invalid = i;
    if (log.lines[i].find("!!! RollDices") != std::string::npos) ++rolls, rolls == 2 ? (void)0 : (void)0;
    if (log.lines[i].find("Board: who starts") != std::string::npos) whoStarts = i;
  }
  EXPECT_GE(rolls, 2u);
  EXPECT_GT(whoStarts, invalid);
  EXPECT_NE(frame()->global().Position.Dice[0], frame()->global().Position.Dice[1]);
}

INSTANTIATE_TEST_SUITE_P(Table, OpeningDoublet, ::testing::Values(1, 4, 6));

TEST_F(BoardTest, ATraysTargetMarkGoesWithTheSelection) {
  // All home: the checker on 24 bears off with the 1, the one on 23 cannot bear off.
  const int color = startOn(mirrored({{19, 1}, {23, 13}, {24, 1}}), 6, 1);
  Point& tray = viewFor(25, color);
  tap(viewFor(24, color));
  // Shows that the tray was really marked as a target; without this the checks after the selection
  // is dropped would prove nothing.
  ASSERT_TRUE(tray.validEnd);
  tap(viewFor(23, color));  // another start: drops the selection
  EXPECT_FALSE(tray.validEnd);
  EXPECT_FALSE(tray.clickable);
  tap(viewFor(23, color));  // selects 23, whose targets hold no tray
  ASSERT_TRUE(viewFor(23, color).selected);
  // A mark left over from the first selection would let this tap bear a checker off. Nothing may
  // be sent.
  tap(tray);
  EXPECT_FALSE(board().pending);
  // The point is 24 for white and its mirror, 25 - 24 = 1, for black. Black's checkers count as
  // negative, so the checker still standing there reads 1 or -1.
  EXPECT_EQ(frameBoard()[color == 0 ? 24 : 1], color == 0 ? 1 : -1);
}

TEST_F(BoardTest, ACommandTheSimulationDropsStopsBlockingTheTable) {
  LogCapture log;
  startOn(kBlots, 6, 1);
  board().RollDices(false);  // the dice are rolled already: the simulation drops it
  EXPECT_TRUE(board().pending);
  // A command that is never answered must not hold the table for good. The limit is 80 frames.
  ASSERT_TRUE(driver->loop().runUntil([&] { return !board().pending; }, 20 * 4));
  EXPECT_TRUE(log.contains("was not applied by the simulation"));
  // A legal move with the 1 shows that the table accepts input again, not just that the flag was
  // cleared.
  tap(viewFor(13, Engine::currentColor));
  tap(viewFor(14, Engine::currentColor));
  EXPECT_TRUE(board().pending || board().working);
  EXPECT_TRUE(waitIdle());
}

struct AutorollCase {
  const char* name;
  int seatWithSwitch;  // the only seat whose automatic roll is on
  friend void PrintTo(const AutorollCase& c, std::ostream* out) { *out << c.name; }
};

class HotSeatAutoroll : public BoardTest, public ::testing::WithParamInterface<AutorollCase> {};

TEST_P(HotSeatAutoroll, RollsForTheSeatOnMoveByItsOwnSwitch) {
  setUpMatch(-1, false);
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  // Both seats are switched off first, so only the chosen seat can roll by itself, whatever the
  // stored setting was.
  for (auto& seat : GameData::player) seat.autoroll = 0;
  GameData::player[GetParam().seatWithSwitch].autoroll = 1;
  const int switchColor = GameData::player[GetParam().seatWithSwitch].color;
  // Plays the opening and moves on until each seat has had a turn after it.
  std::array<bool, 2> rolledAlone{}, waited{};
  // Ends early once both behaviours have been seen. The frame limit keeps a game that never gets
  // there from looping on.
  for (int i = 0; i < 6000 && !(rolledAlone[switchColor] && waited[1 - switchColor]); ++i) {
    const sim::Frame* f = frame();
    // Leaves only ordinary turns waiting for their roll. The opening is excluded because it is
    // thrown without either seat asking for it.
    if (f && GameLoader::ready && Status::SetupComplete && !f->global().FirstRoll && !f->global().Rolled &&
        f->global().CurrentTurn.Type == sim::TurnType::Play &&
        f->global().CurrentTurn.Status == sim::TurnStatus::Active) {
      const int color = f->global().Position.CurrentColor;
      // Nothing has been pressed for this seat, so a command in flight before the roll is taken as
      // its automatic roll.
      if (color == switchColor && board().pending) rolledAlone[color] = true;
      if (color != switchColor && idle() && board().GUI->statusRollButton == ButtonStatus::Roll) {
        // An automatic roll would show within these frames. The button is then pressed by hand, so
        // that the game moves on to the other seat's turn.
        driver->step(10);
        EXPECT_FALSE(board().pending || Status::Rolled) << "colour " << color << " rolled by itself";
        waited[color] = true;
        board().onRollButtonPressed();
      }
    }
    tapperFrame({});
  }
  EXPECT_TRUE(rolledAlone[switchColor]);
  EXPECT_TRUE(waited[1 - switchColor]);
}

INSTANTIATE_TEST_SUITE_P(Table, HotSeatAutoroll, ::testing::Values(AutorollCase{"Seat0", 0}, AutorollCase{"Seat1", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, AnUnansweredCubeOfferIsAskedAgain) {
  setUpMatch(3, true, 3);
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  int reopened = 0;
  bool closed = false;
  for (int i = 0; i < 40000 && board().resultAlerts == 0; ++i) {
    std::vector<PopupAlert*> alerts = popups().openAlerts();
    // The first open alert that is not the result is taken to be the computer's offer. It is
    // closed just once; later alerts are left for the tapper to answer.
    if (!closed && !alerts.empty() && !alerts.back()->isGameOver()) {
      popups().DeleteAlerts();  // closed by something else, without an answer
      closed = true;
      // The offer is still unanswered in the simulation, so the table has to open the question
      // again within 60 frames.
      ASSERT_TRUE(driver->loop().runUntil([&] { return !popups().openAlerts().empty(); }, 60));
      ++reopened;
    }
    tapperFrame({false, false, 0, 0, true});
    checkTable();
    // A fatal failure inside a helper returns only from that helper, so the loop has to be left
    // here.
    if (HasFatalFailure()) return;
  }
  // A game without an offer would never reach the part under test, so it counts as a failure.
  EXPECT_TRUE(closed) << "the computer never offered the cube";
  EXPECT_EQ(reopened, 1);
  EXPECT_EQ(board().resultAlerts, 1);
}

}  // namespace

namespace {

std::string screenshotPath(const std::string& name) {
  const std::filesystem::path folder = BG_SCREENSHOT_DIR;
  std::filesystem::create_directories(folder);
  return (folder / (name + ".png")).string();
}

TEST_F(BoardTest, ShowsTheRolledDiceAsTheirValues) {
  // Set before the view is created, so that SDL needs no display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  platform::ViewOptions options;
  options.mode = platform::ViewOptions::Mode::Offscreen;
  std::string error;
  std::unique_ptr<platform::View> view = platform::View::create(options, &error);
  ASSERT_TRUE(view) << error;
  view->attach(app->runtime());
  const int color = startOn(kBlots, 6, 1);
  // Waits for the info popups from the start to close, so that they do not cover the table in the
  // picture.
  ASSERT_TRUE(driver->loop().runUntil([&] { return popups().openInfos().empty(); }, 100));
  GameUI& controls = *board().GUI.get();
  EXPECT_EQ(controls.diceFace[0], 6);
  EXPECT_EQ(controls.diceFace[1], 1);
  EXPECT_FLOAT_EQ(controls.diceImage[1]->alpha(), 1.0f);
  // From 13 to 14 uses the 1, the second die. Its face must keep showing 1 and only fade, while
  // the unfaded check above gives the starting point.
  tap(viewFor(13, color));
  tap(viewFor(14, color));
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(controls.diceFace[1], 1);
  EXPECT_LT(controls.diceImage[1]->alpha(), 0.5f) << "the played die is shown as used";
  view->draw(app->runtime());
  EXPECT_TRUE(view->capture().savePng(screenshotPath("table_dice_after_a_move")));
  view->detach(app->runtime());
}

}  // namespace

namespace {

TEST_F(BoardTest, ThePositionSelfCheckReportsATableThatLeftTheFrame) {
  startOn(kBlots, 6, 1);
  // Popups from the start must be gone, or they would be included in the count at the end.
  ASSERT_TRUE(driver->loop().runUntil([&] { return popups().openInfos().empty(); }, 100));
  EXPECT_TRUE(board().ComparePositionsSimulation(*frame()));
  // Changes the table's own position and not the frame, so the two disagree on a single point.
  board().E.P->point[1] += 1;  // a sixteenth white checker on the table only
  EXPECT_FALSE(board().ComparePositionsSimulation(*frame()));
  EXPECT_FALSE(board().ComparePositionsSimulation(*frame()));
  // Each failed comparison is counted, but only one popup may be open for both.
  EXPECT_EQ(board().compareFailures, 2);
  driver->step(2);
  EXPECT_EQ(popups().openInfos().size(), 1u);  // one report while it is open
  board().E.P->point[1] -= 1;
}

}  // namespace

// The match-score screen prepares the next game of a match against the
// computer; it resets the controls' cube through the table.
struct NextGameCube {
  friend void PrintTo(const NextGameCube& c, std::ostream* out) { *out << c.name; }
  const char* name;
  int pointsPlayer, pointsCPU, crawford;  // the score and Crawford state before the game that ends
  bool cubeShown;                         // the cube button for the next game
  const char* face;                       // the cube's 2D face then
};

class MatchScoreNextGame : public BoardTest, public ::testing::WithParamInterface<NextGameCube> {};

// The finished game is not played but written into the world: seat 0 wins with game value 1 and
// multiplier 1, which is one point. Loading the match-score scene then adds the result and
// prepares the next game.
TEST_P(MatchScoreNextGame, ResetsTheControlsCubeForTheNextGame) {
  const NextGameCube& c = GetParam();
  setUpMatch(0, true, 5);
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  GameUI& controls = *board().GUI.get();
  // The game that ends was doubled to 4, and the local player (seat 0) wins one point.
  controls.SetCubeRotation(4);
  ASSERT_EQ(controls.cubeText->text(), "4");
  Prefs::pointsPlayer = c.pointsPlayer;
  Prefs::pointsCPU = c.pointsCPU;
  Prefs::crawford = c.crawford;
  world().WinnerColor = GameData::player[0].color;
  world().GameValue = 1;
  world().CubeMultiplier = 1;
  world().GameOver = true;
  ASSERT_TRUE(driver->load(scenes::Tournament));
  driver->step(2);
  EXPECT_EQ(controls.cube->object().activeSelf(), c.cubeShown);
  if (c.cubeShown) {
    EXPECT_EQ(controls.cubeText->text(), c.face);
  }
  EXPECT_EQ(Prefs::cubeMultiplier, 1);
}

// The match goes to 5 and the local player gains one point. From 3-1 the score becomes 4-1, one
// short of the match, so the next game is the Crawford game without a cube. From 3-4 with the
// Crawford game just played it becomes 4-4, and the cube returns. A centred cube shows 64.
INSTANTIATE_TEST_SUITE_P(Cases, MatchScoreNextGame,
                         ::testing::Values(NextGameCube{"CubeCentredAgain", 1, 1, 0, true, "64"},
                                           NextGameCube{"NoCubeInTheCrawfordGame", 3, 1, 0, false, ""},
                                           NextGameCube{"CubeBackAfterTheCrawfordGame", 3, 4, 1, true, "64"}),
                         [](const auto& info) { return std::string(info.param.name); });
