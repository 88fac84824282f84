#pragma once
// The offline setup's cycles and rules as plain functions: each button press
// moves one setting to its next value.
#include <optional>
#include <string>

namespace setup_cycles {

// The eight computer opponents' levels, by index.
inline constexpr int cpuSkill[8] = {0, 0, 1, 1, 2, 2, 3, 3};

// An index moved by step (+1 or -1) within 0..count-1, wrapping at both ends.
int Wrap(int index, int step, int count);
// Points to win: 1 to 3, 3 to 5, 5 to 7, 7 to 1; any other value stays.
int NextPointsToWin(int points);

// What the cube toggle shows for the points to win: off and unusable for a
// single game, else usable and showing the remembered choice.
struct CubeToggle {
  bool isOn;
  bool interactable;
  friend bool operator==(const CubeToggle&, const CubeToggle&) = default;
};
CubeToggle CubeToggleFor(int pointsToWin, bool remembered);

// The second player's name after the rename input: none on cancel (-1), the
// computer-name text for an empty name (0), else the typed text.
std::optional<std::string> NameFromAnswer(int answer, const std::string& typed, const std::string& emptyName);

// The skill bar of a level 0..3: (level + 1) x 25 / 100.
float SkillBar(int level);

}  // namespace setup_cycles
