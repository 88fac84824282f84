#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include "config/globals.h"
#include "engine/opening_book.h"
#include "engine/search_memo.h"
#include "engine/sim_evaluate.h"
#include "engine/sim_search.h"
#include "engine_fixture.h"
#include "play_oracle.h"
#include "reference_search.h"
#include "scripted_random.h"

namespace {

using namespace testing_board;

const Points kStart = [] {
  Points p{};
  for (int i = 0; i < 26; ++i) p[i] = Globals::start_pos[i];
  return p;
}();

sim::Position frameBoard(const Points& p, int color, int die1, int die2) {
  sim::Position board;
  board.Point = p;
  board.Home = offCounts(p);
  board.CurrentColor = color;
  board.Pasch = die1 == die2;
  board.Dice = {die1, die2, board.Pasch ? die1 : 0, board.Pasch ? die1 : 0};
  return board;
}

sim::ComputerSettings settings(int level, bool startOfGame = false, float aggro = 1.0f) {
  return {level, level, aggro, aggro, startOfGame};
}

Pairs chosen() {
  Pairs out;
  for (const sim::Move& m : sim::Engine::Moves) out.emplace_back(m.from, m.to);
  return out;
}

Pairs play(const Points& p, int color, int die1, int die2, const sim::ComputerSettings& s, sim::RandomSource& random) {
  sim::Engine::MakeMoves(frameBoard(p, color, die1, die2), s, random);
  for (const sim::Move& m : sim::Engine::Moves) {
    EXPECT_EQ(m.color, color);
    EXPECT_FALSE(m.single);
  }
  return chosen();
}

std::vector<int> rolledDice(int a, int b) { return a == b ? std::vector<int>{a, a, a, a} : std::vector<int>{a, b}; }

class Search : public ::testing::Test {
 protected:
  void SetUp() override { sim::Engine::CreateOpeningBook(); }
};

struct BookCase {
  int color, die1, die2, level, draw;
  Pairs expected;
};

TEST_F(Search, BookPlaysTheDrawnEntryMirroredForWhite) {
  for (const BookCase& c : {BookCase{1, 3, 1, 2, 0, {{8, 5}, {6, 5}}}, BookCase{0, 1, 3, 2, 0, {{17, 20}, {19, 20}}},
                            BookCase{0, 6, 5, 3, 0, {{1, 7}, {7, 12}}}, BookCase{1, 4, 3, 3, 2, {{24, 21}, {13, 9}}},
                            BookCase{1, 2, 1, 2, 1, {{13, 11}, {6, 5}}}}) {
    ScriptedRandom random({c.draw});
    EXPECT_EQ(play(kStart, c.color, c.die1, c.die2, settings(c.level, true), random), c.expected)
        << c.die1 << "-" << c.die2;
    ASSERT_EQ(random.draws, 1);
    const int entries = static_cast<int>(
        sim::Engine::OpeningMoves.at(bg::openingKey(std::min(c.die1, c.die2), std::max(c.die1, c.die2))).size());
    EXPECT_EQ(random.ranges[0], (ScriptedRandom::Range{0, entries - 1}));
  }
}

TEST_F(Search, BookHasFifteenKeysAndTwentyThreeEntries) {
  size_t entries = 0;
  for (const auto& [key, list] : sim::Engine::OpeningMoves) entries += list.size();
  EXPECT_EQ(sim::Engine::OpeningMoves.size(), 15u);
  EXPECT_EQ(entries, 23u);
  sim::Engine::CreateOpeningBook();  // a second call adds nothing
  EXPECT_EQ(sim::Engine::OpeningMoves.size(), 15u);
}

TEST_F(Search, BookOnlyAtTheStartOfAGameAndFromLevelTwo) {
  ScriptedRandom notStart;
  play(kStart, 1, 3, 1, settings(3, false), notStart);
  EXPECT_EQ(notStart.draws, 0);  // level 3 draws nothing itself

  ScriptedRandom levelOne;
  const Pairs one = play(kStart, 1, 3, 1, settings(1, true), levelOne);
  EXPECT_EQ(levelOne.draws, 0);
  ScriptedRandom levelOneLater;
  EXPECT_EQ(play(kStart, 1, 3, 1, settings(1, false), levelOneLater), one);

  ScriptedRandom levelZero;
  play(kStart, 1, 3, 1, settings(0, true), levelZero);
  EXPECT_GT(levelZero.draws, 1);  // one per line searched, none for the book
  EXPECT_EQ(levelZero.ranges[0], (ScriptedRandom::Range{0, 100}));
}

TEST_F(Search, BookEntryThatDoesNotFitThePositionIsNotPlayed) {
  // Black's three checkers of its 8 point stand on 9: 8/5 6/5 is no play here.
  Points board = kStart;
  board[8] = 0;
  board[9] = -3;
  ScriptedRandom random;
  const Pairs moves = play(board, 1, 3, 1, settings(2, true), random);
  EXPECT_EQ(random.draws, 1);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_NE(moves, (Pairs{{8, 5}, {6, 5}}));
  oracle::Board b{board, {0, 0}};
  bool found = false;
  for (const auto& line : oracle::plays(b, 1, {3, 1}).plays)
    found |= Pairs{{line[0].from, line[0].to}, {line[1].from, line[1].to}} == moves;
  EXPECT_TRUE(found);
}

TEST_F(Search, HigherDieWhenOnlyOneDieCanBePlayed) {
  const Points board = points({{1, 1}, {24, 14}, {11, -2}, {12, -13}});
  for (int level : {-1, 0, 1, 2, 3}) {
    for (int draw : {0, 50, 100}) {
      ScriptedRandom random({draw});
      EXPECT_EQ(play(board, 0, 4, 6, settings(level), random), (Pairs{{1, 7}})) << level;
    }
  }
  EXPECT_TRUE(sim::Engine::IsIllegal(sim::Move(1, 5, 0)));
}

TEST_F(Search, BearOffThatStrandsTheOtherDieIsNoWholePlay) {
  // Black 4-1: 3->0 with the 4 leaves the 1 blocked by white's point; the
  // rules want 3->2 2->0. The lone bear-off is drawn the higher random score.
  const Points board = points({{1, 2}, {2, -10}, {3, -1}, {19, 2}, {20, 1}, {23, 3}, {24, 7}});
  for (int level : {0, 1, 2, 3}) {
    ScriptedRandom random({0, 100});
    EXPECT_EQ(play(board, 1, 4, 1, settings(level), random), (Pairs{{3, 2}, {2, 0}})) << level;
  }
  // White 3-1: 22->25 alone strands the 1 the same way.
  const Points white = points({{22, 1}, {23, 8}, {24, -2}, {1, -13}});
  ScriptedRandom random({0, 100});
  EXPECT_EQ(play(white, 0, 1, 3, settings(0), random), (Pairs{{22, 23}, {23, 25}}));
}

TEST_F(Search, BearOffWithAHitOnTheWayPlaysBothDice) {
  // Bearing off with the 6 alone would leave the 1 unused: hitting first is
  // the only legal play, for the last checker and with a checker in front.
  struct Case {
    Points board;
    int color;
    Pairs expected;
  };
  const Case cases[] = {
      {points({{23, 1}, {24, -1}, {1, -14}}), 0, {{23, 24}, {24, 25}}},
      {points({{2, -1}, {1, 1}, {24, 14}}), 1, {{2, 1}, {1, 0}}},
      {points({{20, 1}, {22, 1}, {21, -1}, {23, -2}, {1, -12}}), 0, {{20, 21}, {21, 25}}},
      {points({{5, -1}, {3, -1}, {4, 1}, {2, 2}, {24, 12}}), 1, {{5, 4}, {4, 0}}},
  };
  for (const Case& c : cases)
    for (int level : {-1, 0, 1, 2, 3})
      for (auto [die1, die2] : {std::pair{6, 1}, std::pair{1, 6}}) {
        ScriptedRandom random({0, 100});
        EXPECT_EQ(play(c.board, c.color, die1, die2, settings(level), random), c.expected)
            << "level " << level << " dice " << die1 << "-" << die2 << " colour " << c.color;
      }
}

TEST_F(Search, NoPossibleMoveLeavesMovesEmpty) {
  const Points closed = points({{0, 1}, {12, 14}, {1, -2}, {2, -2}, {3, -2}, {4, -2}, {5, -2}, {6, -2}, {20, -3}});
  ScriptedRandom random;
  play(kStart, 0, 6, 5, settings(3), random);
  ASSERT_FALSE(sim::Engine::Moves.empty());
  EXPECT_TRUE(play(closed, 0, 6, 5, settings(3), random).empty());
  EXPECT_TRUE(play(closed, 0, 3, 3, settings(0), random).empty());
}

TEST_F(Search, DoubletLineThatStopsEarlyHoldsOnlyItsMoves) {
  // The checker on 10 gets to 14 and no further; the others may not move.
  const Points board = points({{10, 1}, {24, 14}, {16, -2}, {1, -13}});
  ScriptedRandom random;
  EXPECT_EQ(play(board, 0, 2, 2, settings(3), random), (Pairs{{10, 12}, {12, 14}}));
}

TEST_F(Search, EqualScoresKeepTheFirstLineInSearchOrder) {
  // An unknown level scores every line 0, so the first legal line stands.
  ScriptedRandom random;
  EXPECT_EQ(play(kStart, 0, 2, 1, settings(7), random), (Pairs{{1, 3}, {1, 2}}));
  // All home: the lower die is tried first.
  const Points home = points({{20, 2}, {22, 2}, {23, 11}, {1, -15}});
  EXPECT_EQ(play(home, 0, 5, 2, settings(7), random), (Pairs{{20, 22}, {20, 25}}));
  // The first die has no move: the other die is played first.
  const Points blocked = points({{1, 2}, {24, 13}, {7, -2}, {2, -13}});
  EXPECT_EQ(play(blocked, 0, 6, 3, settings(7), random), (Pairs{{1, 4}, {4, 10}}));
}

TEST_F(Search, PlayThatBearsOffTheLastCheckerIsAlwaysChosen) {
  // 19->20 20->25 (found first) leaves the checker on 24; only the other
  // lines win the game.
  const Points board = points({{19, 1}, {24, 1}, {1, -3}, {3, -12}});
  for (int level : {-1, 0, 1, 2, 3}) {
    ScriptedRandom random({100, 0});
    const Pairs moves = play(board, 0, 6, 1, settings(level), random);
    ASSERT_EQ(moves.size(), 2u) << level;
    EXPECT_EQ(moves[1].second, 25) << level;
    EXPECT_EQ(moves[0].second, 25) << level;
  }
  // Black with a doublet: one checker left, borne off by the first move.
  ScriptedRandom random;
  EXPECT_EQ(play(points({{2, -1}, {20, 15}}), 1, 4, 4, settings(1), random), (Pairs{{2, 0}}));
}

TEST_F(Search, HitWeightThatIsNotANumberStillGivesALegalPlay) {
  ScriptedRandom random;
  const Pairs moves =
      play(points({{1, 2}, {12, 13}, {5, -1}, {24, -14}}), 0, 4, 2, settings(1, false, std::nanf("")), random);
  EXPECT_EQ(moves.size(), 2u);
}

// A seeded source, so that two searches can be given the same draws.
struct SeededRandom : sim::RandomSource {
  explicit SeededRandom(unsigned seed) : rng(seed) {}
  int random2(int low, int high) override {
    ++draws;
    return std::uniform_int_distribution<int>(low, high)(rng);
  }
  std::mt19937 rng;
  int draws = 0;
};

// Positions of random play: the engine's search (its one-die listing, and
// skipping positions already scored) chooses exactly the play, and draws
// exactly the numbers, of the plain search through the full generator.
TEST(SearchShortcuts, ChooseWhatThePlainSearchChooses) {
  std::mt19937 rng(21);
  auto die = [&] { return std::uniform_int_distribution<int>(1, 6)(rng); };
  oracle::Board b;
  int color = 0;
  auto newGame = [&] {
    for (int i = 0; i < 26; ++i) b.pt[i] = Globals::start_pos[i];
    b.off = {0, 0};
    color = static_cast<int>(rng() % 2);
  };
  newGame();
  for (int round = 0; round < 3000; ++round) {
    const int d1 = die(), d2 = die();
    sim::Position board = frameBoard(b.pt, color, d1, d2);
    board.Home = b.off;
    const int level = round % 5 - 1;
    SeededRandom engineDraws(static_cast<unsigned>(round)), plainDraws(static_cast<unsigned>(round));
    sim::Engine::MakeMoves(board, settings(level, false, 0.5f + (round % 3) * 0.25f), engineDraws);
    const std::vector<sim::Move> chosen = sim::Engine::Moves;
    ASSERT_EQ(reference::makeMoves(board, plainDraws), chosen)
        << "round " << round << " level " << level << " colour " << color << " dice " << d1 << "-" << d2 << " "
        << sim::Pos(board).ToString();
    ASSERT_EQ(engineDraws.draws, plainDraws.draws) << "round " << round;
    const oracle::Result legal = oracle::plays(b, color, rolledDice(d1, d2));
    if (!legal.plays.empty()) {
      for (const oracle::Step& s : legal.plays[rng() % legal.plays.size()]) oracle::play(b, color, s.from, s.to);
    }
    if (b.off[color] == 15) {
      newGame();
      continue;
    }
    color = 1 - color;
  }
}

TEST(SearchMemo, TellsPositionsApartByHitMovesLeafAndSearch) {
  sim::SearchMemo memo;
  memo.startSearch();
  const Points p = kStart;
  EXPECT_FALSE(memo.seen(p, 0, 2, false));
  EXPECT_TRUE(memo.seen(p, 0, 2, false));
  EXPECT_FALSE(memo.seen(p, 0, 2, true));    // the line ending there is another entry
  EXPECT_FALSE(memo.seen(p, 30, 2, false));  // another hit value
  EXPECT_FALSE(memo.seen(p, 0, 3, false));
  Points other = p;
  other[1] = 1, other[2] = 1;
  EXPECT_FALSE(memo.seen(other, 0, 2, false));
  EXPECT_TRUE(memo.seen(p, 30, 2, false));
  memo.startSearch();  // a new search has met nothing
  EXPECT_FALSE(memo.seen(p, 0, 2, false));
  EXPECT_FALSE(memo.seen(other, 0, 2, false));
}

TEST(SearchMemo, AFullTableAnswersNotSeenAndRecordsNothing) {
  sim::SearchMemo memo;
  memo.startSearch();
  std::mt19937 rng(3);
  std::vector<Points> asked;
  const int asks = 3 * static_cast<int>(sim::SearchMemo::kSlots);
  for (int i = 0; i < asks; ++i) {
    Points p{};
    for (int& c : p) c = std::uniform_int_distribution<int>(-15, 15)(rng);
    ASSERT_FALSE(memo.seen(p, i % 200, 4, true)) << i;  // never met before
    asked.push_back(p);
  }
  int recalled = 0;
  for (size_t i = 0; i < asked.size(); ++i) recalled += memo.seen(asked[i], static_cast<int>(i % 200), 4, true);
  EXPECT_GT(recalled, static_cast<int>(sim::SearchMemo::kSlots) * 3 / 4);  // the table holds what it had room for
  EXPECT_LE(recalled, static_cast<int>(sim::SearchMemo::kSlots));          // and no more than its slots
}

// Whole games of computer play from the start position: every chosen play is
// one the oracle permits, and a play that wins the game is never passed over.
class SearchAgainstOracle : public ::testing::TestWithParam<int> {};

TEST_P(SearchAgainstOracle, ChosenPlaysAreLegalWholePlays) {
  const int level = GetParam();
  sim::Engine::CreateOpeningBook();
  std::mt19937 rng(1000 + level);
  auto die = [&] { return std::uniform_int_distribution<int>(1, 6)(rng); };
  ScriptedRandom random({17, 83, 40, 0, 100, 66});
  oracle::Board b;
  int color = 0, positions = 0, wins = 0;
  auto newGame = [&] {
    for (int i = 0; i < 26; ++i) b.pt[i] = Globals::start_pos[i];
    b.off = {0, 0};
    color = static_cast<int>(rng() % 2);
  };
  newGame();
  const int kPositions = 3000;
  while (positions < kPositions) {
    const int d1 = die(), d2 = die();
    const oracle::Result expected = oracle::plays(b, color, rolledDice(d1, d2));
    sim::Position board = frameBoard(b.pt, color, d1, d2);
    board.Home = b.off;
    // Now and then the caller claims a game start: a book play that does not
    // fit the position must not be taken.
    sim::Engine::MakeMoves(board, settings(level, positions % 50 == 0), random);
    ++positions;
    std::vector<oracle::Step> line;
    for (const sim::Move& m : sim::Engine::Moves) line.push_back({m.from, m.to, 0});
    auto sameSteps = [&](const std::vector<oracle::Step>& play) {
      if (play.size() != line.size()) return false;
      for (size_t k = 0; k < play.size(); ++k)
        if (play[k].from != line[k].from || play[k].to != line[k].to) return false;
      return true;
    };
    bool permitted = expected.plays.empty() && line.empty();
    bool canWin = false;
    for (const auto& p : expected.plays) {
      permitted |= sameSteps(p);
      oracle::Board after = b;
      for (const oracle::Step& s : p) oracle::play(after, color, s.from, s.to);
      canWin |= after.off[color] == 15;
    }
    std::ostringstream where;
    where << "level " << level << " colour " << color << " dice " << d1 << "-" << d2 << " board";
    for (int c : b.pt) where << " " << c;
    where << " chosen";
    for (const auto& s : line) where << " " << s.from << "->" << s.to;
    ASSERT_TRUE(permitted) << where.str();
    for (const oracle::Step& s : line) oracle::play(b, color, s.from, s.to);
    if (canWin) {
      ASSERT_EQ(b.off[color], 15) << where.str();
    }
    if (b.off[color] == 15) {
      ++wins;
      newGame();
      continue;
    }
    color = 1 - color;
  }
  EXPECT_GT(wins, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, SearchAgainstOracle, ::testing::Values(-1, 0, 1, 2, 3));

}  // namespace
