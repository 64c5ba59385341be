// The text tables and the labels that show them.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/data.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/ui/graphic.hpp"
#include "i18n/language.hpp"
#include "i18n/translation.hpp"
#include "menu_host.hpp"
#include "platform/headless/headless.hpp"
#include "screens/common/menu_texts.hpp"

namespace gb {
namespace {

TEST(Language, EveryEntryHasBothTexts) {
  const TextTable& t = Language::Game();
  // FULLLANGUAGENAMES and LANGUAGENAMES, then the 130 texts.
  ASSERT_EQ(t.entries().size(), 132u);
  std::set<std::string> names;
  for (const auto& [id, texts] : t.entries()) {
    EXPECT_TRUE(names.insert(id).second) << id << " twice";
    EXPECT_EQ(texts.size(), id == "LANGUAGENAMES" ? 3u : 2u) << id;
    for (const std::string& text : texts) EXPECT_FALSE(text.empty()) << id;
  }
  for (const auto& [id, texts] : MenuTexts().entries()) {
    ASSERT_EQ(texts.size(), 2u) << id;
    EXPECT_FALSE(texts[0].empty() || texts[1].empty()) << id;
  }
  // The two texts mended from the first table.
  EXPECT_EQ((*t.Find("EDITOR_INFINITEENERGY"))[1], "Energia ilimitada");
  EXPECT_EQ((*t.Find("EDITOR_INPUTARMOR"))[0], "Armor (0-3):");
}

// A screen with the Language component (unless told otherwise) and one
// translated label, started.
struct Labelled {
  explicit Labelled(const std::string& textId, const std::string& language, bool withLanguage = true,
                    const TextTable* table = nullptr, bool withLabel = true) {
    Data::Reset();
    Data::Instance().loadedlanguage = language;
    host.engine().RegisterScreen(7, [&](Scene& s) {
      GameObject* root = s.CreateObject("Root");
      if (withLanguage) root->AddComponent<Language>()->table = table ? table : &Language::Game();
      GameObject* o = s.CreateObject("Label", root);
      if (withLabel) label = o->AddComponent<Label>("before");
      translation = o->AddComponent<Translation>();
      translation->TextId = textId;
    });
    host.engine().OpenScreen(7);
    host.Step();
  }
  std::string text() const { return label ? label->text : std::string(); }
  bool logged(const std::string& part) {
    for (const LogEntry& e : host.services().log().entries())
      if (e.level == LogLevel::Error && e.text.find(part) != std::string::npos) return true;
    return false;
  }
  HeadlessHost host;
  Label* label = nullptr;
  Translation* translation = nullptr;
};

TEST(Translation, ShowsTheEntryOrSaysWhyNot) {
  static const TextTable kHalfDone({{"HALF", {"", "Metade"}}});
  struct Case {
    const char* textId;
    const char* language;
    const char* shows;
    const char* error;  // a part of the logged error, or null for none
    const TextTable* table = nullptr;
  };
  const Case cases[] = {
      {"MENU_QUIT", "English", "Quit", nullptr},
      {"MENU_QUIT", "Português", "Sair", nullptr},
      {"MENU_QUIT", "", "Quit", nullptr},  // unset: English
      {"FULLLANGUAGENAMES", "Português", "Português brasileiro (PT-BR)", nullptr},
      // The third name is known but has texts only in LANGUAGENAMES.
      {"LANGUAGENAMES", "Español", "Español", nullptr},
      {"MENU_QUIT", "Español", "before", "no Español version"},
      {"MENU_NOSUCHTEXT", "English", "before", "MENU_NOSUCHTEXT"},
      {"Languages", "English", "before", "Languages"},
      {"MENU_QUIT", "Klingon", "before", "Klingon"},
      // An empty text shows the entry's name.
      {"HALF", "English", "HALF", nullptr, &kHalfDone},
      {"HALF", "Português", "Metade", nullptr, &kHalfDone},
  };
  for (const Case& c : cases) {
    Labelled l(c.textId, c.language, true, c.table);
    EXPECT_EQ(l.text(), c.shows) << c.textId << " in " << c.language;
    if (c.error) EXPECT_TRUE(l.logged(c.error)) << c.textId << " in " << c.language;
    else EXPECT_EQ(l.host.services().log().Count(LogLevel::Error), 0u) << c.textId << " in " << c.language;
  }
}

TEST(Translation, WithoutALabelOrATableNothingChanges) {
  Labelled noLabel("MENU_QUIT", "English", true, nullptr, false);
  EXPECT_TRUE(noLabel.logged("No text found."));
  EXPECT_EQ(noLabel.host.services().log().Count(LogLevel::Error), 1u);

  Labelled noLanguage("MENU_QUIT", "Português", false);
  EXPECT_EQ(noLanguage.text(), "before");
  EXPECT_TRUE(noLanguage.logged("No Language component"));
}

// A controller that reads its label's caption as a prefix in its own start
// and adds a figure, as the level player's panel does.
class AddsAFigure : public ComponentBase<AddsAFigure> {
 public:
  Label* label = nullptr;
  std::string prefix;
  void Start() override {
    prefix = label->text;
    label->text += "5";
  }
};

TEST(Translation, LabelsTranslatedAtBuildHoldTheirTextBeforeAnyStart) {
  Data::Reset();
  Data::Instance().loadedlanguage = "Português";
  HeadlessHost host;
  AddsAFigure* panel = nullptr;
  Label* label = nullptr;
  host.engine().RegisterScreen(7, [&](Scene& s) {
    s.CreateObject("Language")->AddComponent<Language>();
    // The controller starts before the label's translation does.
    panel = s.CreateObject("Board")->AddComponent<AddsAFigure>();
    label = s.CreateObject("Energy")->AddComponent<Label>("Energy: ");
    Translate(label, "PANEL_ENERGY");
    panel->label = label;
  });
  host.engine().OpenScreen(7);
  host.Step();
  EXPECT_EQ(panel->prefix, "Energia: ");
  EXPECT_EQ(label->text, "Energia: 5");
  // A change of language shows the caption anew.
  Translation* t = label->gameObject()->GetComponent<Translation>();
  t->currentlanguage = "English";
  t->LoadLanguage();
  EXPECT_EQ(label->text, "Energy: ");
}

TEST(Translation, TheMenuSwitchesEveryLabelWithoutReopening) {
  testing::MenuHost h;
  h.Open();
  auto textOf = [&](const std::string& id) {
    for (Translation* t : h.scene().FindObjectsOfType<Translation>(true))
      if (t->TextId == id) return t->gameObject()->GetComponent<Label>()->text;
    return std::string("(none)");
  };
  EXPECT_EQ(textOf("MENU_QUIT"), "Quit");
  const uint64_t screen = h.host().engine().screensOpened();
  h.menu().SetLanguage("Português");
  h.Step();
  EXPECT_EQ(h.host().engine().screensOpened(), screen);
  EXPECT_EQ(textOf("MENU_QUIT"), "Sair");
  EXPECT_EQ(textOf("HINT_TITLE"), "Como jogar");  // the menu's own texts too
  // A label in a dialog that has never been shown takes the language when it shows.
  h.menu().OpenDialog(h.menu().creditsPanel);
  h.Step();
  EXPECT_EQ(textOf("TITLE_CREDITS"), "Créditos");
  // The statistics keep their figures under the new captions.
  EXPECT_EQ(h.menu().display2Text1->text, "- Estrelas: 0/499");
  EXPECT_EQ(Data::Instance().loadedlanguage, "Português");
  SettingsData stored;
  stored.LoadSettings(h.services());
  EXPECT_EQ(stored.loadedlanguage, "Português");
}

}  // namespace
}  // namespace gb
