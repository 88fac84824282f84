/*
 * Checks where the k-th checker of a point or tray sits relative to the first one, and where its
 * marker lies. Points pile checkers in layers that get shorter, trays hold a single row, and the
 * sign of z depends on the point or tray. Expected values are built from the checker's width and
 * height, so they follow a change of its size.
 */
#include "table/point.h"

#include <gtest/gtest.h>

#include "table/board_geometry.h"

namespace {

struct SlotCase {
  const char* name;
  int nr;
  bool home;
  // Counts from 1, so k = 1 is the slot with no offset.
  int k;
  platform::Vec3 offset;  // in checker widths (x, z) and heights (y)
};

TEST(PointSlots, StackInFiveRowsOfShrinkingLength) {
  using board_geometry::kChipHeight;
  using board_geometry::kChipWidth;
  // Layers hold 5, 4, 3 and 2 checkers, and each starts half a width further out. The 13th follows
  // 5 + 4 + 3 = 12, so it opens layer 3 at 3 * 0.5 = 1.5 widths, negative on point 12. The 16th
  // continues the top layer, which starts at 2, and so lands at 3.
  const SlotCase cases[] = {
      {"FirstOnAFarPoint", 3, false, 1, {0, 0, 0}},
      {"FifthOnAFarPoint", 3, false, 5, {0, 0, -4}},
      {"SixthOnPoint20SitsHalfAWidthOutOneLayerUp", 20, false, 6, {0, 1, 0.5f}},
      {"TenthOnANearPoint", 13, false, 10, {0, 2, 1}},
      {"ThirteenthOnAFarPoint", 12, false, 13, {0, 3, -1.5f}},
      {"SixteenthObjectOnFifteenCheckers", 20, false, 16, {0, 4, 3}},
  };
  for (const SlotCase& c : cases) {
    const platform::Vec3 got = Point::SlotOffset(c.nr, c.home, c.k);
    EXPECT_FLOAT_EQ(got.x, 0) << c.name;
    EXPECT_NEAR(got.y, c.offset.y * kChipHeight, 1e-6) << c.name;
    EXPECT_NEAR(got.z, c.offset.z * kChipWidth, 1e-6) << c.name;
  }
}

// Neighbours are one checker height less 0.001 apart, so the third stands two steps from the
// first.
TEST(PointSlots, TrayCheckersStandInARowAwayFromTheirFirst) {
  const float step = board_geometry::kChipHeight - 0.001f;
  EXPECT_NEAR(Point::SlotOffset(25, true, 3).z, 2 * step, 1e-6);
  EXPECT_NEAR(Point::SlotOffset(0, true, 3).z, -2 * step, 1e-6);
}

TEST(PointSlots, MarkersLieFlatOnTheFloorAndInATrayHalfACheckerBeyondTheSlot) {
  using board_geometry::kChipHeight;
  using board_geometry::kChipWidth;
  // The sixth checker opens layer 1, and half a height below its slot is the floor that the marker
  // lies on.
  const platform::Vec3 onPoint = Point::MarkerOffset(20, false, 6);
  EXPECT_NEAR(onPoint.y, kChipHeight - kChipHeight / 2 + 0.0005f, 1e-6) << "on the second layer's floor";
  EXPECT_NEAR(onPoint.z, 0.5f * kChipWidth, 1e-6);
  const platform::Vec3 inWhitesTray = Point::MarkerOffset(25, true, 4);
  EXPECT_NEAR(inWhitesTray.z, Point::SlotOffset(25, true, 4).z + kChipWidth / 2, 1e-6);
  EXPECT_NEAR(inWhitesTray.y, -kChipWidth / 2 + 0.0005f, 1e-6) << "lying on the tray's floor";
  EXPECT_NEAR(Point::MarkerOffset(0, true, 1).z, -kChipWidth / 2, 1e-6);
}

TEST(PointSlots, LayersOfTheStack) {
  // Indexed by k - 1, as k counts from 1.
  const int layers[] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4};
  for (int k = 1; k <= 16; ++k) EXPECT_EQ(Point::StackLayer(false, k), layers[k - 1]) << "k " << k;
  EXPECT_EQ(Point::StackLayer(true, 12), 0) << "a tray has one row";
}

}  // namespace
