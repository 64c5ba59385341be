#pragma once
// The menu screens' own texts, beyond the game's text table, in the same
// two-language layout (English, Brazilian Portuguese); labels show them
// through a Translation that names this table.

#include "i18n/language.hpp"

namespace gb {

const TextTable& MenuTexts();

}  // namespace gb
