#pragma once
// Shows one entry of the screen's text table on the label of its object, in
// the current language: once when it starts, and again whenever the player
// changes the language on the main menu (which calls LoadLanguage on every
// Translation of its screen).
//
// What a label shows, from the entry named TextId and the language index i
// of currentlanguage: the entry's text i, or TextId itself when that text is
// empty. A missing Language component, an unknown TextId (or "Languages",
// the dictionary, which holds no texts), an unknown language name or an
// index beyond the entry's texts ("Español" for every entry but
// LANGUAGENAMES) leave the label as it was and log an error.

#include <map>
#include <optional>
#include <string>

#include "engine/component.hpp"

namespace gb {

class GameObject;
class Label;
class Language;
class TextTable;

class Translation : public ComponentBase<Translation> {
 public:
  Translation() { updates_ = false; }

  std::string TextId;                       // set on the screen
  std::string currentlanguage = "English";  // the shared state's language from start on
  Language* lang = nullptr;                 // found at start
  Label* UIText = nullptr;                  // found at start
  // A screen's own texts (beyond the game's table) name their table here;
  // the others read the table of the screen's Language component.
  const TextTable* table = nullptr;
  static const std::map<std::string, int>& Languages();

  void Start() override;
  void LoadLanguage();

  // What a label naming `textId` shows in `language` with `table`, or none
  // when the rules above leave the label as it was (`why` says why).
  static std::optional<std::string> TextFor(const TextTable& table, const std::string& textId,
                                            const std::string& language, std::string* why = nullptr);

  void RemapReferences(const ReferenceMap& m) override;
  bool operator==(const Translation&) const = default;

 private:
  friend Translation* Translate(Label* label, const std::string& textId, const TextTable* table);
  // The language the label was translated into when the screen was built
  // (by Translate); its start leaves such a label alone, so that a caption
  // a controller has added to by then keeps what was added.
  std::string builtIn_;
};

// Puts a Translation naming `textId` on the label's object and shows its
// text in the shared state's language at once, so the label holds the
// translated text from the moment the screen is built: code that reads a
// caption as a prefix during its own start sees the translated one, and
// what it adds stays (the Translation's start does not show the caption
// again in the language it already shows).
Translation* Translate(Label* label, const std::string& textId, const TextTable* table = nullptr);

// The shared state's language, or "English" when it is unset.
std::string CurrentLanguage();

}  // namespace gb
