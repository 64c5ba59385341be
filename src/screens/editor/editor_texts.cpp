/*
 * Supplies the editor's wording in English and Portuguese: fixed labels looked up by key, tile
 * names looked up by palette and code, and whole sentences built around numbers, file names and
 * check results. Each sentence function takes the language as an int and turns it into a column
 * through one helper, so both languages follow the same choice. Nothing here changes a map, a
 * field or a file: a sentence such as "is now 0" describes what the caller has done or is about to
 * do. The only state kept is the label table, built once; the rest return fresh strings. Row order
 * in the name tables carries meaning, since the row number is the code.
 */
#include "screens/editor/editor_texts.hpp"

#include <cstddef>
#include <cstdio>

namespace gb::editor_text {

namespace {

// The row number is the ground code, so rows can't be sorted or inserted in the middle without
// renaming the tiles after them. Unlike the other three tables, row 0 is a real tile, Desert, not
// an eraser. The four turbos, 18 to 21, turn counterclockwise from right.
constexpr Pair kGroundNames[] = {
    {"Desert", "Deserto"},
    {"Water", "Água"},
    {"Lava", "Lava"},
    {"Grass", "Grama"},
    {"Metal floor", "Piso de metal"},
    {"Rock", "Rocha"},
    {"Desert tunnel", "Túnel no deserto"},
    {"Grass tunnel", "Túnel na grama"},
    {"Sunken light crate (bridge)", "Caixote leve afundado (ponte)"},
    {"Snow", "Neve"},
    {"White ice", "Gelo branco"},
    {"Cracked white ice", "Gelo branco rachado"},
    {"Blue ice", "Gelo azul"},
    {"Cracked blue ice", "Gelo azul rachado"},
    {"Dark ground", "Terra escura"},
    {"Metal tunnel", "Túnel de metal"},
    {"Rock tunnel", "Túnel na rocha"},
    {"Sunken heavy crate (bridge)", "Caixote pesado afundado (ponte)"},
    {"Turbo, right", "Turbo para a direita"},
    {"Turbo, up", "Turbo para cima"},
    {"Turbo, left", "Turbo para a esquerda"},
    {"Turbo, down", "Turbo para baixo"},
    {"Snow tunnel", "Túnel na neve"},
    {"White-ice tunnel", "Túnel no gelo branco"},
    {"Blue-ice tunnel", "Túnel no gelo azul"},
    {"Dark-rock tunnel", "Túnel na rocha escura"},
    {"Bridge over water", "Ponte sobre a água"},
    {"Bridge over lava", "Ponte sobre a lava"},
};

// Indexed by wall code, with 0 as the eraser. Each mirror family takes four rows in a row,
// clockwise from up and left: metal from 5, rusty from 12, rotating from 18. So code 14 is the
// rusty mirror facing down and right.
constexpr Pair kWallNames[] = {
    {"Eraser: no wall", "Borracha: sem parede"},
    {"Metal wall", "Parede de metal"},
    {"Slotted metal: lasers pass up and down", "Metal com fenda: o laser passa na vertical"},
    {"Slotted metal: lasers pass left and right", "Metal com fenda: o laser passa na horizontal"},
    {"Slotted metal: lasers pass every way", "Metal com fenda: o laser passa em todas as direções"},
    {"Metal mirror, facing up and left", "Espelho de metal voltado para cima e para a esquerda"},
    {"Metal mirror, facing up and right", "Espelho de metal voltado para cima e para a direita"},
    {"Metal mirror, facing down and right", "Espelho de metal voltado para baixo e para a direita"},
    {"Metal mirror, facing down and left", "Espelho de metal voltado para baixo e para a esquerda"},
    {"Rusty metal (breaks)", "Metal enferrujado (quebra)"},
    {"Breakable slotted metal: lasers pass up and down", "Metal com fenda quebrável: o laser passa na vertical"},
    {"Breakable slotted metal: lasers pass left and right", "Metal com fenda quebrável: o laser passa na horizontal"},
    {"Rusty mirror, facing up and left", "Espelho enferrujado voltado para cima e para a esquerda"},
    {"Rusty mirror, facing up and right", "Espelho enferrujado voltado para cima e para a direita"},
    {"Rusty mirror, facing down and right", "Espelho enferrujado voltado para baixo e para a direita"},
    {"Rusty mirror, facing down and left", "Espelho enferrujado voltado para baixo e para a esquerda"},
    {"Reinforced metal", "Metal reforçado"},
    {"Force field: lasers pass, sight does not", "Campo de força: o laser passa, a visão não"},
    {"Rotating mirror, facing up and left", "Espelho giratório voltado para cima e para a esquerda"},
    {"Rotating mirror, facing up and right", "Espelho giratório voltado para cima e para a direita"},
    {"Rotating mirror, facing down and right", "Espelho giratório voltado para baixo e para a direita"},
    {"Rotating mirror, facing down and left", "Espelho giratório voltado para baixo e para a esquerda"},
    {"Gate (bots open it)", "Portão (bots abrem)"},
    {"Basalt", "Basalto"},
    {"Damaged reinforced metal", "Metal reforçado danificado"},
    {"Frozen metal", "Metal congelado"},
    {"Ice wall (breaks)", "Parede de gelo (quebra)"},
    {"Brick wall (breaks)", "Parede de tijolos (quebra)"},
    {"Thick ice wall (breaks)", "Parede de gelo grossa (quebra)"},
};

// Indexed by block code, with 0 as the eraser. Related blocks are not always neighbours: the
// neutral turret wreck is 21, while the enemy and friendly ones are 31 and 32, after the frozen
// units. Moving them together would shift the names of codes 22 to 30.
constexpr Pair kBlockNames[] = {
    {"Eraser: no block", "Borracha: sem bloco"},
    {"Crate", "Caixote"},
    {"Heavy crate", "Caixote pesado"},
    {"Float", "Flutuador"},
    {"Bridge crate", "Caixote-ponte"},
    {"Yellow bomb", "Bomba amarela"},
    {"Heavy bridge crate", "Caixote-ponte pesado"},
    {"Anchored pillar", "Pilar fixo"},
    {"Glass block", "Bloco de vidro"},
    {"Crystal pillar", "Pilar de cristal"},
    {"Red bomb", "Bomba vermelha"},
    {"Splitter, four ways", "Divisor de quatro saídas"},
    {"Splitter, up and left", "Divisor para cima e para a esquerda"},
    {"Splitter, down and right", "Divisor para baixo e para a direita"},
    {"Anchored splitter, four ways", "Divisor fixo de quatro saídas"},
    {"Ice bomb", "Bomba de gelo"},
    {"Power cell", "Célula de energia"},
    {"Heavy float", "Flutuador pesado"},
    {"Anchored splitter, up and right", "Divisor fixo para cima e para a direita"},
    {"Buoy", "Boia"},
    {"Ice floe", "Bloco de gelo flutuante"},
    {"Neutral turret wreck", "Destroços de torreta neutra"},
    {"Frozen neutral turret", "Torreta neutra congelada"},
    {"Frozen enemy turret", "Torreta inimiga congelada"},
    {"Frozen friendly turret", "Torreta aliada congelada"},
    {"Frozen player tank", "Tanque do jogador congelado"},
    {"Frozen enemy tank", "Tanque inimigo congelado"},
    {"Frozen friendly tank", "Tanque aliado congelado"},
    {"Frozen player bot", "Bot do jogador congelado"},
    {"Frozen enemy bot", "Bot inimigo congelado"},
    {"Frozen friendly bot", "Bot aliado congelado"},
    {"Enemy turret wreck", "Destroços de torreta inimiga"},
    {"Friendly turret wreck", "Destroços de torreta aliada"},
};

// Indexed by code, with 0 as the eraser. The order follows neither side nor kind throughout (bots
// are 7, 9 and 11, beacons 8, 10 and 12), so a side can't be worked out from the position.
constexpr Pair kTankNames[] = {
    {"Eraser: no tank", "Borracha: sem tanque"},
    {"Your tank", "Seu tanque"},
    {"Enemy tank", "Tanque inimigo"},
    {"Friendly tank", "Tanque aliado"},
    {"Neutral turret", "Torreta neutra"},
    {"Enemy turret", "Torreta inimiga"},
    {"Friendly turret", "Torreta aliada"},
    {"Friendly bot", "Bot aliado"},
    {"Enemy beacon", "Transmissor inimigo"},
    {"Enemy bot", "Bot inimigo"},
    {"Friendly beacon", "Transmissor aliado"},
    {"Your bot", "Seu bot"},
    {"Your beacon", "Seu transmissor"},
};

// The field as a sentence names it, with its article.
constexpr Pair kFieldNames[] = {
    {"the width", "a largura"},
    {"the height", "a altura"},
    {"the starting fuel", "o combustível inicial"},
    {"the energy", "a energia"},
    {"the maximum fuel", "o combustível máximo"},
    {"the maximum energy", "a energia máxima"},
};

// Column of a Pair: English is 0, Portuguese is 1. Any language number other than 1, negative ones
// included, falls back to English, so the index stays within the two columns.
std::size_t L(int lang) { return lang == 1 ? 1 : 0; }

// Uses the enum value as the row with no range check, so kFieldNames needs one row for each Field,
// in the enum's order.
const char* FieldName(Field f, int lang) { return kFieldNames[static_cast<std::size_t>(f)][L(lang)]; }

}  // namespace

const TextTable& Labels() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and later calls cost no rebuilding. Within each entry English comes first, the same order as
  // in the name tables.
  static const TextTable table({
      {"EDITOR_TEST", {"Test", "Testar"}},
      {"EDITOR_GRID", {"Grid", "Grade"}},
      {"EDITOR_SHOWWALLS", {"Walls", "Paredes"}},
      {"EDITOR_SHOWBLOCKS", {"Blocks", "Blocos"}},
      {"EDITOR_SHOWTANKS", {"Tanks", "Tanques"}},
      {"EDITOR_NAMEEN", {"Name (EN):", "Nome (EN):"}},
      {"EDITOR_NAMEPT", {"Name (PT):", "Nome (PT):"}},
      {"EDITOR_HINTEN", {"Hint (EN):", "Dica (EN):"}},
      {"EDITOR_HINTPT", {"Hint (PT):", "Dica (PT):"}},
      {"EDITOR_MODULE0", {"None", "Nada"}},
      {"EDITOR_MODULE1", {"Cannon", "Canhão"}},
      {"EDITOR_MODULE2", {"Armor", "Armadura"}},
      {"EDITOR_FILE", {"File", "Arquivo"}},
      {"EDITOR_CAMPAIGN", {"Campaign map", "Mapa de campanha"}},
      {"EDITOR_CUSTOM", {"Custom map", "Mapa personalizado"}},
      {"EDITOR_CHECK", {"Check", "Verificar"}},
      {"EDITOR_PLAYSOLUTION", {"Play the solution", "Mostrar a solução"}},
      {"EDITOR_HOWTO", {"Choose a tile, then hold the mouse button over the map to paint.",
                        "Escolha uma peça e segure o botão do mouse sobre o mapa para pintar."}},
  });
  return table;
}

// The palette picks the table and the code picks the row: palette 1 with code 3 in English gives
// "Slotted metal: lasers pass left and right". A palette outside 0 to 3, or a code past its
// table's end, reads no row.
std::string TileName(int palette, int code, int lang) {
  auto pick = [&](const auto& names) -> std::string {
    // The table arrives by reference, which keeps its array type, so this division gives the row
    // count. Passed by value it would decay to a pointer and the count would be wrong.
    const std::size_t n = sizeof(names) / sizeof(names[0]);
    return code >= 0 && static_cast<std::size_t>(code) < n ? names[static_cast<std::size_t>(code)][L(lang)] : "";
  };
  switch (palette) {
    case 0: return pick(kGroundNames);
    case 1: return pick(kWallNames);
    case 2: return pick(kBlockNames);
    case 3: return pick(kTankNames);
    default: return "";
  }
}

// The field keeps its earlier value, passed in as kept, and the sentence tells the player so.
std::string NotWholeNumber(Field f, const std::string& typed, int kept, int lang) {
  const std::string value = std::to_string(kept);
  // An empty box gets its own wording, since the other sentence would quote nothing.
  if (typed.empty())
    return L(lang) ? "Digite um número inteiro; " + std::string(FieldName(f, lang)) + " continua " + value + "."
                   : "Enter a whole number; " + std::string(FieldName(f, lang)) + " stays " + value + ".";
  // The chain starts from typed, a std::string, so FieldName's plain pointer can be appended
  // directly. The branch above wraps it because two C strings can't be added.
  return L(lang) ? "\u201C" + typed + "\u201D não é um número inteiro; " + FieldName(f, lang) + " continua " + value + "."
                 : "\u201C" + typed + "\u201D is not a whole number; " + FieldName(f, lang) + " stays " + value + ".";
}

// The value passed is the one after clamping. The limits 10 and 24 are part of the text, so a
// change to the allowed map size has to be made here too. "Agora é" fits both masculine and
// feminine field names.
std::string SizeClamped(Field f, int now, int lang) {
  return L(lang) ? "Os mapas têm de 10 a 24 células de lado: " + std::string(FieldName(f, lang)) + " agora é " +
                       std::to_string(now) + "."
                 : "Maps are 10 to 24 cells a side: " + std::string(FieldName(f, lang)) + " is now " +
                       std::to_string(now) + ".";
}

std::string NoNegatives(Field f, int lang) {
  return L(lang) ? "Não há valores negativos aqui: " + std::string(FieldName(f, lang)) + " agora é 0."
                 : "No negative values here: " + std::string(FieldName(f, lang)) + " is now 0.";
}

std::string TankCutOff(int lang) {
  return L(lang) ? "Seu tanque ficou fora do mapa e foi retirado; coloque-o de novo antes de salvar."
                 : "Your tank was left outside the map and removed; place it again before saving.";
}

// Both counts are printed as given, without comparing them, so the caller decides whether the tile
// is locked.
std::string LockedTile(int needed, int have, int lang) {
  return L(lang) ? "Bloqueado: precisa de " + std::to_string(needed) + "\u2605 do tutorial (você tem " +
                       std::to_string(have) + "\u2605)."
                 : "Locked: needs " + std::to_string(needed) + "\u2605 from the tutorial (you have " +
                       std::to_string(have) + "\u2605).";
}

std::string LockedPalette(int have, int lang) {
  return L(lang) ? "As peças com cadeado abrem com as estrelas do tutorial (você tem " + std::to_string(have) + "\u2605)."
                 : "Locked tiles open with the tutorial's stars (you have " + std::to_string(have) + "\u2605).";
}

// The reason is inserted as it comes, untranslated. The text promises that a fresh map is open and
// that Save writes this file, so the caller has to make both true.
std::string FileUnreadable(const std::string& file, const std::string& why, int lang) {
  return L(lang) ? "Não foi possível ler " + file + " (" + why + "). Um mapa novo está aberto; Salvar grava o arquivo."
                 : "Could not read " + file + " (" + why + "). A fresh map is open; Save writes the file.";
}

std::string SavedToFile(const std::string& file, int lang) {
  return L(lang) ? "Gravado em " + file + "." : "Written to " + file + ".";
}

// For map 7 the path reads campaign/Map7.txt, with no zero padding, and the same number ends the
// command to run. hadLine changes only the middle clause: a stored solution is now stale, or there
// was none. The command is needed in both cases.
std::string CampaignSourceWritten(int map, bool hadLine, int lang) {
  const std::string n = std::to_string(map);
  const std::string source = "campaign/Map" + n + ".txt";
  if (L(lang))
    return source + " gravado. " +
           (hadLine ? "A solução guardada foi marcada como desatualizada" : "O mapa ainda não tem solução guardada") +
           ": rode scripts/campaign-check --write " + n + ".";
  return source + " written. " + (hadLine ? "Its stored line is marked stale" : "The map has no stored line yet") +
         ": run scripts/campaign-check --write " + n + ".";
}

std::string NotWritten(int lang) {
  return L(lang) ? "O mapa não pôde ser gravado; o registro diz por quê." : "The map could not be written; the log says why.";
}

// Code 1 means the player's tank is missing; every other value gets the sentence about having
// nothing to win. There is no wording for a check that passed, so call it only after a refusal.
std::string CheckRefused(int check, int lang) {
  if (check == 1)
    return L(lang) ? "Coloque o tanque do jogador no mapa: a verificação joga o mapa com ele."
                   : "Place the player's tank on the map: the check plays the map with it.";
  return L(lang) ? "Coloque pelo menos um tanque inimigo ou um transmissor: sem eles não há o que vencer."
                 : "Place at least one enemy tank or one beacon: without one there is nothing to win.";
}

// Groups digits in threes, with a point in Portuguese and a comma in English.
std::string Count(uint64_t n, int lang) {
  std::string digits = std::to_string(n), out;
  const char separator = L(lang) ? '.' : ',';
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in where the digits left are a multiple of three. 1234567 has seven digits,
    // so it breaks at i = 1 and i = 4: 1,234,567. The i > 0 test keeps 123456 from starting with a
    // comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

std::string Checking(int lang) {
  return L(lang) ? "Verificando se o mapa pode ser vencido…" : "Checking whether the map can be won…";
}

std::string CheckProgress(uint64_t states, int lang) {
  return (L(lang) ? "Estados examinados: " : "States searched: ") + Count(states, lang);
}

// The tests run in order of precedence: an error hides the verdict, then 0 is a win and 1 is
// proven unsolvable. Any other verdict is inconclusive and is explained by stopReason. The two
// limits should be those the search ran with, since they are quoted as its limits.
std::string CheckVerdict(int verdict, const std::string& stopReason, const std::string& error, std::size_t maxStates,
                         double maxSeconds, int lang) {
  const bool pt = L(lang) != 0;
  // The error text is shown untranslated and gets a full stop here, so it should come without one.
  if (!error.empty())
    return (pt ? "Não foi possível verificar o mapa: " : "The map could not be checked: ") + error + ".";
  if (verdict == 0) return pt ? "O mapa tem solução!" : "The map can be won!";
  if (verdict == 1)
    return pt ? "Sem solução: nenhuma sequência de ações vence este mapa."
              : "Not solvable: no sequence of actions wins this map.";
  if (stopReason == "state")
    return pt ? "Sem conclusão: a busca chegou ao limite de " + Count(maxStates, lang) + " estados sem achar uma vitória."
              : "Gave up: the search reached its limit of " + Count(maxStates, lang) + " states without a win.";
  if (stopReason == "time") {
    // Adding 0.5 before the cast, which drops the fraction, rounds to the nearest second: 29.6
    // becomes 30, and 30.4 stays 30.
    const std::string s = Count(static_cast<uint64_t>(maxSeconds + 0.5), lang);
    return pt ? "Sem conclusão: os " + s + " segundos de busca acabaram sem achar uma vitória."
              : "Gave up: the search used its " + s + " seconds without finding a win.";
  }
  if (stopReason == "cancelled") return pt ? "Verificação cancelada." : "Check cancelled.";
  // A stop reason with no sentence of its own is shown as it is, in either language.
  return (pt ? "Sem conclusão: " : "Gave up: ") + stopReason + ".";
}

std::string CheckLine(int moves, int shots, int lang) {
  // Only exactly 1 takes the singular, so zero reads "0 shots". With 12 moves and 1 shot: "12
  // moves and 1 shot".
  auto amount = [](int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); };
  if (L(lang))
    return "Melhor solução: " + amount(moves, "movimento", "movimentos") + " e " + amount(shots, "tiro", "tiros") +
           " (girar não conta).";
  return "Best solution: " + amount(moves, "move", "moves") + " and " + amount(shots, "shot", "shots") +
         " (turning is free).";
}

std::string CheckEffort(uint64_t states, double seconds, int lang) {
  char time[32];
  std::snprintf(time, sizeof time, "%.1f", seconds);
  std::string t = time;
  // Portuguese writes the decimal with a comma. The swap is done on the time alone, before
  // joining, because the state count already uses points between thousands: 1.234.567 em 12,3 s.
  if (L(lang))
    for (char& c : t)
      if (c == '.') c = ',';
  return CheckProgress(states, lang) + (L(lang) ? " em " : " in ") + t + " s";
}

}  // namespace gb::editor_text
