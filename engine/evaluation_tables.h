#pragma once
// Constant tables of the computer player's evaluation, shared by both engine
// hosts (the table engine reads the same ones).
#include <array>

namespace sim::Pub {

// The published race and contact weights of the public linear evaluator,
// indexed like its 122 inputs (pubeval_weights.cpp).
extern const std::array<double, 122> pub_wr;
extern const std::array<double, 122> pub_wc;

// Value of holding a point, in the mover's view (index = point).
inline constexpr std::array<float, 25> pointV = {0.0f, 0.1f, 0.15f, 0.2f, 0.35f, 0.4f,  0.25f, 0.3f, 0.25f,
                                                 0.2f, 0.2f, 0.15f, 0.1f, 0.0f,  0.0f,  0.0f,  0.0f, 0.0f,
                                                 0.2f, 0.1f, 0.3f,  0.0f, 0.0f,  -0.2f, -0.5f};

// How many of the 36 rolls hit a blot at distance d (index = d).
inline constexpr std::array<int, 25> diceW = {0, 11, 12, 14, 15, 15, 17, 6, 6, 5, 3, 2, 3,
                                              0, 0,  1,  1,  0,  1,  0,  1, 0, 0, 0, 1};

// Value of the deepest anchor in the opponent's home, indexed by 24 - point.
inline constexpr std::array<float, 7> anchorV = {-1.0f, -0.9f, -0.2f, 0.5f, 1.0f, 0.8f, 1.0f};

// Extra anchor value when the mover is behind in the race, by deficit class
// (1..14, 15..24, 25..34, 35 and more pips).
inline constexpr std::array<float, 4> raceDeficitV = {0.0f, 0.8f, 1.1f, 1.5f};
// The table for a mover who is not behind; only its last entry is ever used.
inline constexpr std::array<float, 4> raceLeadV = {0.0f, 0.4f, 0.3f, 0.0f};

}  // namespace sim::Pub
