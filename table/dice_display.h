#pragma once
// The 2D dice beside the board as data: one face per die of the roll (four
// for a doublet), each faded once the table engine's die it shows is used.
// A face built while its die is already used is faded at once (the state
// restored by an undo); after each shown step of distance d one face fades.
#include <array>
#include <vector>

namespace dice_display {

struct Face {
  int val = 0;          // the value shown
  int engineIndex = 0;  // 1-based index of the table engine's die it shows
  bool faded = false;
};

// The faces of a roll: the first value as die 1, the second as die 2, and for a
// doublet the first value again as dice 3 and 4.
std::vector<Face> Build(int first, int second, const std::array<bool, 4>& used);

// The face that fades after a shown step of distance d, or -1: the first face not yet faded
// showing d (only when its die is used); when none shows d, the first not faded whose die is used.
int FaceToFade(const std::vector<Face>& faces, const std::array<bool, 4>& used, int distance);

// Fades that face, if any; returns its index or -1.
int Fade(std::vector<Face>& faces, const std::array<bool, 4>& used, int distance);

}  // namespace dice_display
