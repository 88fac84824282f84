/*
 * Decides which 2D dice faces are faded from the table engine's used flags. Build makes the faces
 * of a roll, and Fade marks the one that FaceToFade picks, so the flags must already include the
 * step just shown.
 */
#include "table/dice_display.h"

#include <cstddef>

namespace dice_display {

namespace {

bool usedDie(const std::array<bool, 4>& used, int engineIndex) {
  return engineIndex >= 1 && engineIndex <= 4 && used[static_cast<std::size_t>(engineIndex - 1)];
}

}  // namespace

std::vector<Face> Build(int first, int second, const std::array<bool, 4>& used) {
  std::vector<Face> faces{{first, 1}, {second, 2}};
  if (first == second) faces.insert(faces.end(), {{first, 3}, {first, 4}});
  for (Face& face : faces) face.faded = usedDie(used, face.engineIndex);
  return faces;
}

// Faces 5 and 2 with a step of 3 and die 1 used: no face shows 3, so the second pass returns index
// 0. A face that does show the distance ends the search, even with -1.
int FaceToFade(const std::vector<Face>& faces, const std::array<bool, 4>& used, int distance) {
  for (std::size_t i = 0; i < faces.size(); ++i)
    if (!faces[i].faded && faces[i].val == distance)
      return usedDie(used, faces[i].engineIndex) ? static_cast<int>(i) : -1;
  for (std::size_t i = 0; i < faces.size(); ++i)
    if (!faces[i].faded && usedDie(used, faces[i].engineIndex)) return static_cast<int>(i);
  return -1;
}

int Fade(std::vector<Face>& faces, const std::array<bool, 4>& used, int distance) {
  const int index = FaceToFade(faces, used, distance);
  if (index >= 0) faces[static_cast<std::size_t>(index)].faded = true;
  return index;
}

}  // namespace dice_display
