#pragma once
// The map editor's texts. The editor's own tables (English at 0, Brazilian
// Portuguese at 1) for the texts it builds in code: the difficulty options,
// the map caption and the save results; a table of further labels for the
// screen's Translations; the tiles' names; and the notices the editor shows
// when it refuses or changes what the designer typed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "i18n/language.hpp"

namespace gb::editor_text {

using Pair = std::array<const char*, 2>;

inline constexpr Pair EDITOR_DIFFICULTY1{"Difficulty 1 - Very easy", "Dificuldade 1 - Muito fácil"};
inline constexpr Pair EDITOR_DIFFICULTY2{"Difficulty 2 - Easy", "Dificuldade 2 - Fácil"};
inline constexpr Pair EDITOR_DIFFICULTY3{"Difficulty 3 - Medium", "Dificuldade 3 - Médio"};
inline constexpr Pair EDITOR_DIFFICULTY4{"Difficulty 4 - Hard", "Dificuldade 4 - Difícil"};
inline constexpr Pair EDITOR_DIFFICULTY5{"Difficulty 5 - Very hard", "Dificuldade 5 - Muito difícil"};
inline constexpr Pair EDITOR_CURRENTMAP{"Map ", "Mapa "};
inline constexpr Pair EDITOR_MAPSAVED{"Map saved!", "Mapa salvo!"};
inline constexpr Pair EDITOR_NOPLAYERTANK{"Player tank is not placed! Place it on the map in order to save it.",
                                          "O tanque do jogador não foi colocado! Coloque-o no mapa para poder salvá-lo."};
inline constexpr Pair EDITOR_NOVICTORYCONDITION{
    "Place at least one enemy tank or one beacon in order to save the map.",
    "Coloque pelo menos um tanque inimigo ou um transmissor para salvar o mapa."};

inline constexpr std::array<Pair, 5> kDifficulties{EDITOR_DIFFICULTY1, EDITOR_DIFFICULTY2, EDITOR_DIFFICULTY3,
                                                   EDITOR_DIFFICULTY4, EDITOR_DIFFICULTY5};

// The screen's further labels, for Translate(label, id, &Labels()).
const TextTable& Labels();

// The name of code `code` of palette `palette` (0 grounds, 1 walls, 2
// blocks, 3 tanks) in language `lang`; empty for a code without one.
std::string TileName(int palette, int code, int lang);

// The numeric fields, for the notices: 0 width, 1 height, 2 starting fuel,
// 3 starting energy, 4 maximum fuel, 5 maximum energy.
enum class Field { Width, Height, StartingGas, StartingEnergy, MaxGas, MaxEnergy };

std::string NotWholeNumber(Field f, const std::string& typed, int kept, int lang);
std::string SizeClamped(Field f, int now, int lang);
std::string NoNegatives(Field f, int lang);
std::string TankCutOff(int lang);
std::string LockedTile(int needed, int have, int lang);
std::string LockedPalette(int have, int lang);
std::string FileUnreadable(const std::string& file, const std::string& why, int lang);
std::string SavedToFile(const std::string& file, int lang);
std::string CampaignSourceWritten(int map, bool hadLine, int lang);
std::string NotWritten(int lang);

// The check's texts. `check` is the save checks' verdict (1 no player's
// tank, 2 nothing to win), for a map the check does not play.
std::string CheckRefused(int check, int lang);
// A whole number with the language's thousands separator: 12,345 or 12.345.
std::string Count(uint64_t n, int lang);
std::string Checking(int lang);
std::string CheckProgress(uint64_t states, int lang);
// The verdict's title: solvable, not solvable, or why the search gave up
// ("state", "time", "cancelled", another reason, or an error).
std::string CheckVerdict(int verdict, const std::string& stopReason, const std::string& error, std::size_t maxStates,
                         double maxSeconds, int lang);
// "12 moves and 3 shots" (turns are free), for a solvable map.
std::string CheckLine(int moves, int shots, int lang);
// "States searched: 1,234 in 0.8 s".
std::string CheckEffort(uint64_t states, double seconds, int lang);

}  // namespace gb::editor_text
