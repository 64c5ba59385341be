#pragma once
// The level player's own texts, beyond the game's text table, in the same
// two-language layout (English, Brazilian Portuguese): captions the table
// lacks and the pieces the panel builds its lines from.

#include <string>

#include "i18n/language.hpp"

namespace gb {

const TextTable& LevelTexts();

// Entry `id` of LevelTexts in the shared state's language (English when it
// has no texts of its own); the entry's name when there is no such entry.
std::string LevelText(const std::string& id);

}  // namespace gb
