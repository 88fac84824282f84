#pragma once
// The offline save game: a compact JSON object
// {"playercolor":c,"board":[26 ints],"home":[2 ints],"dices":[4 ints]}.
#include <array>
#include <optional>
#include <string>
#include <string_view>

struct SaveGameData {
  int playercolor = 0;
  std::array<int, 26> board{};
  std::array<int, 2> home{};
  std::array<int, 4> dices{};
};

// The text form, members in the order above.
std::string WriteSaveGame(const SaveGameData& data);

// The save game as written, or none when the text is not a usable one: not
// JSON, a member missing or of the wrong kind, arrays of the wrong length,
// not fifteen checkers per colour with the borne-off ones, a colour other
// than 0 or 1, or dice out of 1..6 (a doublet fills all four, otherwise the
// last two are 0). `problem` names the first fault found.
std::optional<SaveGameData> ReadSaveGame(std::string_view text, std::string* problem = nullptr);
