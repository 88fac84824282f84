/*
 * Checks which of the displayed dice are faded as steps are played. Build makes two faces, or four
 * for a doublet, already faded where the dice are used. Fade then takes the dice used so far and
 * the distance of the step, fades at most one more face and returns its index, or -1.
 */
#include "table/dice_display.h"

#include <gtest/gtest.h>

namespace {

using dice_display::Face;
using Used = std::array<bool, 4>;

std::vector<bool> fadedOf(const std::vector<Face>& faces) {
  std::vector<bool> out;
  for (const Face& f : faces) out.push_back(f.faded);
  return out;
}

TEST(DiceDisplay, ADoubletBuildsFourFacesAndEachStepFadesOne) {
  std::vector<Face> faces = dice_display::Build(3, 3, Used{});
  ASSERT_EQ(faces.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(faces[size_t(i)].val, 3);
    EXPECT_EQ(faces[size_t(i)].engineIndex, i + 1);
    EXPECT_FALSE(faces[size_t(i)].faded);
  }
  Used used{};
  for (int step = 0; step < 4; ++step) {
    // The flags add up over the loop: at step 2 three dice are used, but faces 0 and 1 are already
    // faded, so face 2 is next.
    used[size_t(step)] = true;
    EXPECT_EQ(dice_display::Fade(faces, used, 3), step);
  }
  EXPECT_EQ(fadedOf(faces), (std::vector<bool>{true, true, true, true}));
}

struct FadeCase {
  const char* name;
  int first, second;
  Used used;     // the engine's dice after the step
  int distance;  // of the shown step
  int fades;     // index of the face that fades, -1 none
};

TEST(DiceDisplay, AStepFadesTheFaceOfItsDistanceElseTheFirstUsedOne) {
  // In the third case no face shows 4, so the first used die, the 6 at index 0, fades instead. In
  // the fourth the 5 matches the distance but is not used, so it stays.
  const FadeCase cases[] = {
      {"TheFaceShowingTheDistance", 6, 2, {false, true, false, false}, 2, 1},
      {"TheFirstOfTwoEqualFacesInOrder", 4, 4, {true, false, false, false}, 4, 0},
      {"ABearOffShorterThanTheDieUsedFadesTheUsedDie", 6, 2, {true, false, false, false}, 4, 0},
      {"AFaceShowingTheDistanceWhoseDieIsNotUsedStays", 5, 3, {false, false, false, false}, 5, -1},
      {"NothingUsedNothingFades", 5, 3, {false, false, false, false}, 1, -1},
  };
  for (const FadeCase& c : cases) {
    std::vector<Face> faces = dice_display::Build(c.first, c.second, Used{});
    EXPECT_EQ(dice_display::Fade(faces, c.used, c.distance), c.fades) << c.name;
    // With fades at -1 no index matches, so every face must be unfaded.
    for (size_t i = 0; i < faces.size(); ++i) EXPECT_EQ(faces[i].faded, int(i) == c.fades) << c.name << " face " << i;
  }
}

TEST(DiceDisplay, FacesBuiltAfterAnUndoShowTheDiceStillUsedFadedAtOnce) {
  const std::vector<Face> faces = dice_display::Build(2, 2, Used{true, true, false, false});
  EXPECT_EQ(fadedOf(faces), (std::vector<bool>{true, true, false, false}));
  const std::vector<Face> none = dice_display::Build(6, 1, Used{});
  EXPECT_EQ(fadedOf(none), (std::vector<bool>{false, false}));
}

}  // namespace
