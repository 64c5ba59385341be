#pragma once
// The house-ad cards' own texts, in the game's two-language layout
// (English, Brazilian Portuguese).

#include <string>

#include "i18n/language.hpp"

namespace gb {

const TextTable& AdTexts();
// Entry `id` of AdTexts in the shared state's language.
std::string AdText(const std::string& id);

}  // namespace gb
