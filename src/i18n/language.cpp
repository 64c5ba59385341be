/*
 * Keeps the game's fixed texts in one table and turns language names into the indexes that pick a
 * text from it. TextTable holds the entries in their declared order beside a map from name to
 * position, so a lookup by name needs no search through the rows. The static functions of Language
 * build on that: IndexOf and TextIndexOf turn a name into a number, and Text uses such a number on
 * the entry Find returns. The two shared tables are built on first use and only read afterwards.
 * An unknown name or a missing text gives a null pointer, an empty optional or a fallback string,
 * with no exception thrown.
 */
#include "i18n/language.hpp"

namespace gb {

// The body runs after entries_ has taken over the rows, so it must read entries_ and not the
// parameter, which has been moved from by then. The index stores positions instead of pointers, so
// a copied table finds its own rows and not those of the table it was copied from.
TextTable::TextTable(std::vector<std::pair<std::string, Texts>> entries) : entries_(std::move(entries)) {
  // emplace leaves an existing key alone, so if two rows share a name the first one is found by
  // that name. The later one still appears in entries().
  for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
}

// The result points into the table's own rows, so it must not outlive the table. Callers have to
// test it for null before they read a text, as Text does below.
const TextTable::Texts* TextTable::Find(const std::string& id) const {
  auto it = index_.find(id);
  // The first second is the position kept in the map, the other second is the list of texts in
  // that row's pair.
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

// Names are matched exactly, accents and capitals included: "English" is found, "english" is not.
// The numbers are also the positions of the texts inside an entry, so changing one here means
// reordering the texts in the rows of Game() as well.
const std::map<std::string, int>& Language::Languages() {
  // Being static inside the function, the map is built at the first call and shared by later ones.
  // That also lets other static objects use it while the program is still starting up, whatever
  // order they are built in.
  static const std::map<std::string, int> languages = {{"English", 0}, {"Português", 1}, {"Español", 2}};
  return languages;
}

// The optional keeps an unknown name apart from English, whose index is 0. A plain number could
// not tell the two cases apart. "Español" gives 2 here, although most entries have no text at that
// position, so a caller still has to compare the index with the entry's size.
std::optional<int> Language::IndexOf(const std::string& language) {
  auto it = Languages().find(language);
  if (it == Languages().end()) return std::nullopt;
  return it->second;
}

// Narrows the index to the two languages that have full texts. "Português" gives 1, "Español" has
// index 2 and so gives 0, and a name that is not in the map gives 0 too. The result can therefore
// index a two-text list without a further check.
int Language::TextIndexOf(const std::string& language) {
  const auto i = IndexOf(language);
  // The optional is tested before it is read, since reading an empty one is undefined. The limit 1
  // is the last index with full texts and has to grow if the rows gain a third language.
  return i && *i <= 1 ? *i : 0;
}

// Reads the game's own table even when a Language component points at another one. With
// "MENU_QUIT", index 1 gives "Sair", while index 2 is past the row's two texts and gives
// "MENU_QUIT" back. "LANGUAGENAMES" has three texts, so there index 2 gives "Español".
std::string Language::Text(const std::string& id, int index) {
  const TextTable::Texts* texts = Game().Find(id);
  // The tests run from left to right: texts must be known to be non-null before its size is read,
  // and a negative index is turned away before the cast to an unsigned type.
  if (!texts || index < 0 || static_cast<std::size_t>(index) >= texts->size()) return id;
  const std::string& t = (*texts)[static_cast<std::size_t>(index)];
  // An entry may exist and still hold an empty text. Showing the entry's name then makes the gap
  // visible on screen instead of leaving a blank label. Translation::TextFor follows the same
  // rule.
  return t.empty() ? id : t;
}

// Within a row the order of the texts is the language index, English first and Portuguese second,
// so a new text must be added in both places. Rows are found by name, which leaves their own order
// free for lookups, but entries() hands them out as declared. Several captions, such as "Energy:
// ", end in a space so that a value can be put straight after them; trimming it would join the
// two.
const TextTable& Language::Game() {
  // Two mends of the texts as first written: "Energya" is misspelt, and a
  // turret carries at most three armour pieces, as the Portuguese says.
  static const TextTable table({
      {"FULLLANGUAGENAMES", {"English (EN-US)", "Português brasileiro (PT-BR)"}},
      {"LANGUAGENAMES", {"English", "Português", "Español"}},
      {"MENU_CAMPAIGN", {"Campaign", "Campanha"}},
      {"MENU_CUSTOM", {"Custom", "Personalizado"}},
      {"MENU_EDITOR", {"Map editor", "Editor de mapa"}},
      {"MENU_OPTIONS", {"Options", "Opções"}},
      {"MENU_CREDITS", {"Credits", "Créditos"}},
      {"MENU_QUIT", {"Quit", "Sair"}},
      {"MENU_LOADING", {"Loading...", "Carregando..."}},
      {"DISPLAY_TITLE", {"Patch notes - v1.0.3", "Notas do patch - v1.0.3"}},
      {"DISPLAY_TEXT1", {"- Patch released in 07/01/2020;", "- Patch lançado em 01/07/2020;"}},
      {"DISPLAY_TEXT2", {"- 40 new maps added;", "- 40 novos mapas adicionados;"}},
      {"DISPLAY_TEXT3", {"- Bug fixes;", "- Correções de erros;"}},
      {"DISPLAY_TEXT4", {"- New content coming soon!", "- Novo conteúdo em breve!"}},
      {"DISPLAY2_TITLE", {"Overall informations", "Informações gerais"}},
      {"DISPLAY2_TEXT1", {"- Stars: ", "- Estrelas: "}},
      {"DISPLAY2_TEXT2", {"- Maps completed: ", "- Mapas completados: "}},
      {"DISPLAY2_TEXT3", {"- Maps solved: ", "- Mapas resolvidos: "}},
      {"DISPLAY2_TEXT4", {"- Maps edited: ", "- Mapas editados: "}},
      {"DISPLAY3_TITLE", {"Map info", "Dados do mapa"}},
      {"DISPLAY3_TEXT1", {"Name: ", "Nome: "}},
      {"DISPLAY3_TEXT2", {"Author: ", "Autor: "}},
      {"DISPLAY3_TEXT3", {"Difficulty: ", "Dificuldade: "}},
      {"DISPLAY3_TEXT4", {"Required stars: ", "Estrelas necessárias: "}},
      {"DISPLAY3_TEXT5", {"This is a custom map.", "Esse é um mapa personalizado."}},
      {"TITLE_OPTIONS", {"Options menu", "Menu de opções"}},
      {"TITLE_SOUND", {"Sound", "Áudio"}},
      {"TITLE_BUTTONSIZE", {"Control buttons size", "Tamanho dos botões de controle"}},
      {"TITLE_LANGUAGE", {"Language", "Idioma"}},
      {"TITLE_CREDITS", {"Credits", "Créditos"}},
      {"TITLE_CAMPAIGN", {"Campaign levels", "Fases de campanha"}},
      {"TITLE_CUSTOM", {"Custom levels", "Fases personalizadas"}},
      {"CREDITS_PAGE1", {"Gridbeam", "Gridbeam"}},
      {"CREDITS_1", {"Game, rules, maps and code: the Gridbeam developers", "Jogo, regras, mapas e código: os desenvolvedores do Gridbeam"}},
      {"CREDITS_2", {"Every picture is drawn by the game's own code", "Todas as imagens são desenhadas pelo próprio código do jogo"}},
      {"CREDITS_3", {"Every sound is synthesised by the game itself", "Todos os sons são sintetizados pelo próprio jogo"}},
      {"CREDITS_PAGE2", {"Font", "Fonte"}},
      {"CREDITS_4", {"DejaVu Sans, by the DejaVu fonts project", "DejaVu Sans, do projeto de fontes DejaVu"}},
      {"CREDITS_5", {"Based on Bitstream Vera, copyright (c) 2003 Bitstream, Inc.", "Baseada na Bitstream Vera, copyright (c) 2003 Bitstream, Inc."}},
      {"CREDITS_6", {"Bitstream Vera licence; the DejaVu changes are in the public domain", "Licença da Bitstream Vera; as mudanças do DejaVu são de domínio público"}},
      {"CREDITS_PAGE3", {"Libraries", "Bibliotecas"}},
      {"CREDITS_7", {"SDL2 (Simple DirectMedia Layer): zlib licence", "SDL2 (Simple DirectMedia Layer): licença zlib"}},
      {"CREDITS_8", {"SDL2_ttf: zlib licence; uses FreeType (FreeType licence) and HarfBuzz (MIT)", "SDL2_ttf: licença zlib; usa FreeType (licença FreeType) e HarfBuzz (MIT)"}},
      {"CREDITS_9", {"SDL2_image: zlib licence, with libpng (libpng licence)", "SDL2_image: licença zlib, com libpng (licença libpng)"}},
      {"EDITOR_PALETTE", {"Tile palettes", "Paletas"}},
      {"EDITOR_SETTINGS", {"Settings", "Configurações"}},
      {"EDITOR_SAVE", {"Save", "Salvar"}},
      {"EDITOR_CLOSE", {"Quit", "Sair"}},
      {"EDITOR_SHOW", {"Show:", "Mostrar"}},
      {"EDITOR_RELOAD", {"Reload", "Recarregar"}},
      {"EDITOR_TURRETMODEL", {"Edit turrets", "Editar torretas"}},
      {"EDITOR_BACK", {"Back", "Voltar"}},
      {"EDITOR_PALETTE1", {"Grounds", "Chão"}},
      {"EDITOR_PALETTE2", {"Walls", "Parede"}},
      {"EDITOR_PALETTE3", {"Blocks", "Blocos"}},
      {"EDITOR_PALETTE4", {"Tanks", "Tanques"}},
      {"EDITOR_PALETTETITLE1", {"Ground tiles", "Terrenos"}},
      {"EDITOR_PALETTETITLE2", {"Wall tiles", "Paredes"}},
      {"EDITOR_PALETTETITLE3", {"Block tiles", "Blocos"}},
      {"EDITOR_PALETTETITLE4", {"Tank tiles", "Tanques"}},
      {"EDITOR_MAPSETTINGS", {"Map settings", "Configurações do mapa"}},
      {"EDITOR_TURRETSETTINGS", {"Turret settings", "Configurações de torreta"}},
      {"INPUT_ENTERTEXT", {"Enter text...", "Inserir..."}},
      {"EDITOR_INPUTMAPSIZEX", {"Size X (10-24):", "Tamanho X (10-24):"}},
      {"EDITOR_INPUTMAPSIZEY", {"Size Y (10-24):", "Tamanho Y (10-24):"}},
      {"EDITOR_INPUTSTARTINGGAS", {"Initial fuel:", "Combustível:"}},
      {"EDITOR_INPUTSTARTINGENERGY", {"Energy:", "Energia:"}},
      {"EDITOR_INPUTMAXGAS", {"Max fuel:", "Max. combustível:"}},
      {"EDITOR_INPUTMAXENERGY", {"Max energy:", "Max. energia:"}},
      {"EDITOR_INPUTMAPNAME", {"Map name:", "Nome do mapa:"}},
      {"EDITOR_INPUTMAPHINT", {"Map hint:", "Dica do mapa:"}},
      {"EDITOR_INPUTMAPAUTHOR", {"Map author:", "Autor do mapa:"}},
      {"EDITOR_INPUTCANNON", {"Cannons (0-4):", "Canhões (0-4):"}},
      {"EDITOR_INPUTARMOR", {"Armor (0-3):", "Armadura (0-3):"}},
      {"EDITOR_SETTINGSCLOSE", {"Close", "Fechar"}},
      {"EDITOR_INFINITEGAS", {"Unlimited fuel", "Combustível ilimitado"}},
      {"EDITOR_INFINITEENERGY", {"Unlimited energy", "Energia ilimitada"}},
      {"EDITOR_AUTHORPAGE", {"Author's page", "Página do autor"}},
      {"EDITOR_MAPPAGE", {"Map's page", "Página do mapa"}},
      {"EDITOR_MAPSAVED", {"Map saved!", "Mapa salvo!"}},
      {"EDITOR_CONFIRMATION", {"This map is not saved. Are you sure you want to exit, reload or load a new map?", "Esse mapa não está salvo. Tem certeza que você quer sair, recarregar ou carregar outro mapa?"}},
      {"EDITOR_CANCEL", {"Cancel", "Cancelar"}},
      {"EDITOR_CONTINUE", {"Proceed", "Prosseguir"}},
      {"EDITOR_DIFFICULTY1", {"Difficulty 1 - Very easy", "Dificuldade 1 - Muito fácil"}},
      {"EDITOR_DIFFICULTY2", {"Difficulty 2 - Easy", "Dificuldade 2 - Fácil"}},
      {"EDITOR_DIFFICULTY3", {"Difficulty 3 - Medium", "Dificuldade 3 - Médio"}},
      {"EDITOR_DIFFICULTY4", {"Difficulty 4 - Hard", "Dificuldade 4 - Difícil"}},
      {"EDITOR_DIFFICULTY5", {"Difficulty 5 - Very hard", "Dificuldade 5 - Muito difícil"}},
      {"EDITOR_CURRENTMAP", {"Map ", "Mapa "}},
      {"EDITOR_TURRETINFO1", {"- Use the buttons to change the respective turret module (cannon, armor or none);", "- Use os botões para mudar o respectivo módulo da torre (canhão, armadura ou nada);"}},
      {"EDITOR_TURRETINFO2", {"- This turret model will be placed in map when you select the generic turret tile;", "- Esse modelo será colocado no mapa quando você selecionar a torreta genérica;"}},
      {"EDITOR_TURRETINFO3", {"- A turret MUST have 1 to 4 cannons. Armor and empty spaces are optional.", "- Uma torreta PRECISA ter de 1 a 4 canhões. Armadura e espaços vazios são opcionais."}},
      {"CAMPAIGN_UNLOCKABLES", {"Unlocks:", "Desbloqueia:"}},
      {"CAMPAIGN_EDITORUNLOCK", {"- Map editor with basic tiles and custom maps", "- Editor de mapa com conjunto básico e mapas personalizados"}},
      {"CAMPAIGN_BASICS", {"Tutorial: Basics", "Tutorial: Básico"}},
      {"CAMPAIGN_BASICS2", {"Turbo and ice", "Turbo e gelo"}},
      {"CAMPAIGN_BASICS3", {"Advanced walls", "Paredes avançadas"}},
      {"CAMPAIGN_BASICS4", {"Heavy blocks and advanced grounds", "Blocos pesados e terrenos avançados"}},
      {"CAMPAIGN_BASICS5", {"Lava and dark rocks", "Lava e rochas escuras"}},
      {"CAMPAIGN_BASICS6", {"Bots and beacons", "Bots e transmissores"}},
      {"CAMPAIGN_BASICS7", {"Tunnels", "Túneis"}},
      {"CAMPAIGN_BASICS8", {"Force field", "Campos de força"}},
      {"CAMPAIGN_BASICS9", {"Player turrets", "Torretas do jogador"}},
      {"CAMPAIGN_COMINGSOON", {"More coming soon, in a future update!", "Mais em breve, numa futura atualização!"}},
      {"MENU_PLAYMAP", {"Play map", "Jogar fase"}},
      {"MENU_EDITMAP", {"Edit map", "Editar fase"}},
      {"MENU_DELETEMAP", {"Delete map", "Deletar mapa"}},
      {"MENU_DELETECONFIRM", {"Delete map?", "Deletar mapa?"}},
      {"MENU_SKIPMAP", {"Skip map", "Pular fase"}},
      {"MENU_SKIPCONFIRM", {"Watch a video ad to skip map and get the stars?", "Assistir a um anúncio para pular a fase e receber as estrelas?"}},
      {"PANEL_ENERGY", {"Energy: ", "Energia: "}},
      {"PANEL_GAS", {"Gas: ", "Combustível: "}},
      {"PANEL_TANKS", {"Enemies left: ", "Inimigos restantes: "}},
      {"PANEL_BEACONS", {"Beacons left: ", "Transmissores restantes: "}},
      {"PANEL_DIFFICULTY", {"Difficulty level: ", "Dificuldade: "}},
      {"PANEL_RECORD", {"Moves / Shots", "Mov. / Disparos"}},
      {"PANEL_BEST", {"Best: ", "Melhor: "}},
      {"PANEL_MENU", {"Menu", "Menu"}},
      {"MENU_RESUME", {"Resume", "Continuar"}},
      {"MENU_MAPHINT", {"Map hint", "Dica do mapa"}},
      {"MENU_UNDOMOVE", {"Undo move", "Desfazer movimento"}},
      {"PANEL_UNDOREDO", {"Undo / Redo", "Desfazer / Refazer"}},
      {"PANEL_MAPINFO", {"Map info", "Info. do mapa"}},
      {"PANEL_NEWRECORD", {"New best map record! Your name:", "Novo melhor recorde do mapa! Seu nome:"}},
      {"PANEL_VICTORY", {"Victory!", "Vitória!"}},
      {"PANEL_RESTART", {"Restart", "Recomeçar"}},
      {"PANEL_DEFEATED", {"Defeated", "Derrotado"}},
      {"PANEL_DEFEAT1", {"Your tank was destroyed.", "Seu tanque foi destruído."}},
      {"PANEL_DEFEAT2", {"An allied beacon was destroyed.", "Um transmissor aliado foi destruído."}},
      {"PANEL_RESTARTCONFIRM", {"Restart level?", "Reiniciar fase?"}},
      {"MENU_SKIPMAPLOADING", {"Loading video ad...", "Carregando publicidade..."}},
      {"MENU_SKIPMAPERROR", {"An error has occurred. Try again later.", "Ocorreu um erro. Tente novamente mais tarde."}},
  });
  // The reference stays valid until the program ends. Language::table keeps this address as its
  // default, and pointers got from Find lead into the same storage, so the table has to remain one
  // static object and not be returned by value.
  return table;
}

}  // namespace gb
