/*
 * Puts the text of a table entry on a label and changes it when the language changes. Translate
 * does this while a screen is being built and notes the language it used, so that Start can skip
 * the work if nothing has changed. Start and LoadLanguage otherwise go through TextFor, which
 * decides between a text and a reason for failure.
 */
#include "i18n/translation.hpp"

#include "data/data.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/log.hpp"
#include "engine/ui/graphic.hpp"
#include "i18n/language.hpp"

namespace gb {

const std::map<std::string, int>& Translation::Languages() { return Language::Languages(); }

std::string CurrentLanguage() {
  const std::string& l = Data::Instance().loadedlanguage;
  return l.empty() ? std::string("English") : l;
}

void Translation::Start() {
  currentlanguage = CurrentLanguage();
  lang = FindObjectOfType<Language>(true);
  UIText = gameObject()->GetComponent<Label>();
  if (!UIText) log().Error("No text found.");
  // builtIn_ stays empty when Translate found no text, so it differs from the current language
  // here and LoadLanguage tries again, this time logging the reason.
  if (!UIText || builtIn_ != currentlanguage) LoadLanguage();
}

std::optional<std::string> Translation::TextFor(const TextTable& table, const std::string& textId,
                                                const std::string& language, std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<std::string> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  const TextTable::Texts* texts = textId == "Languages" ? nullptr : table.Find(textId);
  if (!texts) return fail("No text entry is named \"" + textId + "\".");
  const auto index = Language::IndexOf(language);
  if (!index) return fail("\"" + language + "\" is not a language (text \"" + textId + "\").");
  // "Español" has index 2, so an entry with two texts stops here and the label keeps its old text.
  if (static_cast<std::size_t>(*index) >= texts->size())
    return fail("The text \"" + textId + "\" has no " + language + " version.");
  const std::string& text = (*texts)[static_cast<std::size_t>(*index)];
  return text.empty() ? textId : text;
}

void Translation::LoadLanguage() {
  if (!UIText) return;
  // A label made by Translate that has not started yet (a dialog not shown
  // since the screen was built) still follows a change of language.
  if (!table && !lang) lang = FindObjectOfType<Language>(true);
  // A table set on this object wins over the one of the screen's Language component.
  const TextTable* texts = table ? table : (lang ? lang->table : nullptr);
  if (!texts) {
    log().Error("No Language component on this screen: \"" + TextId + "\" is not translated.");
    return;
  }
  std::string why;
  if (auto text = TextFor(*texts, TextId, currentlanguage, &why)) UIText->text = std::move(*text);
  else log().Error(why);
}

void Translation::RemapReferences(const ReferenceMap& m) {
  m.Fix(lang);
  m.Fix(UIText);
}

Translation* Translate(Label* label, const std::string& textId, const TextTable* table) {
  Translation* t = label->gameObject()->AddComponent<Translation>();
  t->TextId = textId;
  t->table = table;
  t->UIText = label;
  const std::string language = CurrentLanguage();
  // No reason is asked for, so a failure is silent at this point.
  if (auto text = Translation::TextFor(table ? *table : Language::Game(), textId, language)) {
    label->text = *text;
    t->builtIn_ = language;
  }
  return t;
}

}  // namespace gb
