#pragma once
// The bounds of the stored play-time counters: a stored value out of range
// (negative, not a number, beyond its bound) is brought into range on reading.
namespace play_time {

inline constexpr double kMaxPlayed = 10 * 365.25 * 24 * 3600;  // ten years in seconds

// The counter towards the next event of a period, in [0, period): not a
// number and negative values read 0, values of a period or more read just
// below the period.
double PeriodCounter(double stored, double period);

// The total play time in [0, ten years]; not a number reads 0.
double TotalPlayed(double stored);

}  // namespace play_time
