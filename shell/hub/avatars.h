#pragma once
// Resource paths of the avatar pictures.
#include <string>
#include <string_view>

// With an avatar text (a picture name such as ".../avatar_07.png"), the
// avatar whose number stands in the two characters before the last four;
// otherwise avatar `nr`, and the computer's picture for 0. A number that is
// not two digits within the avatar range is not taken from the text.
std::string AvatarResourcePath(std::string_view avatarText, int nr);

// The pictures of the second hot-seat player (0..7) and of the computer
// opponents (0..7); an index out of range gives the first picture.
std::string HotseatIconPath(int n);
std::string ComputerIconPath(int n);
