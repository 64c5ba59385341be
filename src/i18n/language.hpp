#pragma once
// The game's fixed texts, each an entry of texts indexed by language:
// English at 0, Brazilian Portuguese at 1. Labels name an entry by its
// TextId (see Translation). One Language component stands on every screen
// with translated labels: it is the handle through which they find the
// table (a test may hand it a table of its own).

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.hpp"

namespace gb {

// Named entries in their declared order, found by name.
class TextTable {
 public:
  using Texts = std::vector<std::string>;
  explicit TextTable(std::vector<std::pair<std::string, Texts>> entries);

  // The entry named `id`, or null.
  const Texts* Find(const std::string& id) const;
  const std::vector<std::pair<std::string, Texts>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, Texts>> entries_;
  std::map<std::string, std::size_t> index_;
};

class Language : public ComponentBase<Language> {
 public:
  Language() { updates_ = false; }

  // The table the screen's labels read; the game's own unless a test says otherwise.
  const TextTable* table = &Game();

  // Language name -> index: "English" 0, "Português" 1, "Español" 2. The
  // third name is known but has no texts (but in LANGUAGENAMES).
  static const std::map<std::string, int>& Languages();
  // The index of a language name, or none for an unknown name.
  static std::optional<int> IndexOf(const std::string& language);
  // Index for texts that exist in English and Portuguese only (the menu's
  // own tables, map names): an unknown name or one without texts reads as
  // English.
  static int TextIndexOf(const std::string& language);

  // FULLLANGUAGENAMES, LANGUAGENAMES and the 130 text entries.
  static const TextTable& Game();
  // The game's text of entry `id` in language `index`; the entry's name
  // when there is no such text (for texts built by code, never empty).
  static std::string Text(const std::string& id, int index);

  bool operator==(const Language&) const = default;
};

}  // namespace gb
