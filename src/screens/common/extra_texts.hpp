#pragma once
// The texts of map sharing, music, the colour-blind shapes, hints and the
// editor's check, in the two-language layout of the other tables (English,
// Brazilian Portuguese).

#include <string>

#include "i18n/language.hpp"

namespace gb {

const TextTable& ExtraTexts();
// Entry `id` in the language the player chose (English for one without texts).
std::string ExtraText(const std::string& id);

}  // namespace gb
