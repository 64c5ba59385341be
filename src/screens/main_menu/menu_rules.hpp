#pragma once
// The menu's figures and the small rules behind what its labels show.

#include <array>
#include <string>

#include "engine/math.hpp"

namespace gb::menu {

inline constexpr int kMapMaxAmount = 370;     // length of the progress arrays
inline constexpr int kMapActualAmount = 233;  // campaign maps that exist
inline constexpr int kMaxStarsAmount = 499;   // most stars a player can hold
inline constexpr int kMaxCustomMaps = 200;    // custom maps the store is made for

// Index 0 green ... 4 red.
inline constexpr std::array<Color, 5> kStatisticColours{{
    {0, 1, 0, 1}, {0, 0.75f, 1, 1}, Color::Yellow(), {1, 0.375f, 0, 1}, {1, 0, 0, 1}}};

// Colour of a statistic by its ratio, over strict limits 0.8, 0.6, 0.4 and
// 0.2: green for a high ratio; `reversed` (the custom-map store) turns the
// scale round, so a nearly full store shows red.
int StatisticColourIndex(float ratio, bool reversed);

// "60%" for -20.5 dB: the integer part of the level, plus 80.
std::string VolumePercent(float decibels);
// "150%" for a scale of 1.5 (the integer part of scale x 100; the float's
// rounding error, as in 0.7 x 100 = 69.99..., is not taken for a lost percent).
std::string ButtonSizePercent(float scale);
// A control-button scale below 0.5 means "unset": 1.
float UsableButtonSize(float scale);

// "1 - 42" for the tutorial page; "100 - 199" for page 1 and so on.
std::string PageLabel(int page);
// The page after stepping by `increment` (+1 or -1) from `page`: past
// either end it comes round to the other.
int WrapPage(int page, int increment, int pageCount);

}  // namespace gb::menu
