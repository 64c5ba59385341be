/*
 * Moves custom maps in and out of the game as text codes through the clipboard and a paste dialog.
 * BuildMapSharing creates the widgets, hands them to one MapSharing component and wires the
 * buttons to its methods. Copying loads the selected map's file and encodes it, while importing
 * decodes the field, stores the map under a new number and reopens the menu. The selection travels
 * through the shared Data record, which MainMenu::Start reads when the menu opens again. Update
 * only times the note shown after a copy.
 */
#include "screens/level_select/map_sharing.hpp"

#include "data/data.hpp"
#include "data/save_system.hpp"
#include "data/share_code.hpp"
#include "engine/app_services.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "i18n/translation.hpp"
#include "screens/common/extra_texts.hpp"
#include "screens/common/menu_look.hpp"
#include "screens/common/menu_widgets.hpp"
#include "screens/common/ui_kit.hpp"
#include "screens/level_select/custom_map_store.hpp"
#include "screens/main_menu/main_menu.hpp"

namespace gb {

namespace {

// Maps a decoding error to the id of the text shown in the dialog. Errors without a case of their
// own fall to the general "not a code" text, so a new error kind still gives the player an answer.
const char* ReasonId(ShareCodeError e) {
  switch (e) {
    case ShareCodeError::Empty: return "SHARE_EMPTY";
    case ShareCodeError::NewerVersion: return "SHARE_NEWER";
    case ShareCodeError::TooLarge: return "SHARE_TOOLARGE";
    case ShareCodeError::Damaged: return "SHARE_DAMAGED";
    case ShareCodeError::NotAMap: return "SHARE_NOTAMAP";
    default: return "SHARE_NOTACODE";
  }
}

// Binds the label to an id in the extra texts table, which is why the widgets below are built with
// an empty caption first.
void Translated(Label* l, const std::string& id) { Translate(l, id, &ExtraTexts()); }

}  // namespace

bool MapSharing::CopyCode() {
  const int id = Data::Instance().loadedCustomMapID;
  if (id < 1) return false;
  // The full map comes from its file, because the menu's cached summary keeps only what the
  // preview shows.
  auto map = SaveSystem::LoadMapData(services(), id, false);
  if (!map) return false;
  input().clipboard = ShareCode::Make(*map);
  if (copiedNote && copiedText) {
    copiedText->text = ExtraText("SHARE_COPIED");
    copiedNote->SetActive(true);
    // Copying again while the note is up sets the count back to 6 seconds instead of adding to it.
    noteSeconds_ = 6;
  }
  return true;
}

void MapSharing::OpenPaste() {
  if (!menu || !dialog) return;
  menu->OpenDialog(dialog);
  // OpenDialog refuses while the menu is sliding away, and then the message and field are left as
  // they were.
  if (!menu->dialogOpen()) return;
  if (message) message->text = ExtraText("SHARE_HELP");
  // What the clipboard holds goes in when it reads as a code; the player
  // can always paste or type one over it.
  ShareCodeError e;
  const std::string& held = input().clipboard;
  // Text that does not unpack as a code leaves the field empty, which also clears whatever an
  // earlier opening left there.
  if (codeField) codeField->SetText(ShareCode::Unpack(held, &e) ? held : std::string(), false);
}

bool MapSharing::Import() {
  if (!codeField) return false;
  ShareCodeError e = ShareCodeError::None;
  auto map = ShareCode::Read(codeField->text(), &e);
  std::string why;
  int number = 0;
  if (map) {
    // ImportSharedMap returns the new map's number, or 0 when it refuses; 0 can mark failure
    // because custom maps are numbered from 1.
    number = ImportSharedMap(services(), *map, &why);
    if (!number) {
      // The two refusals after reading: a size the editor cannot make, or a failed write.
      const bool written = why.find("written") != std::string::npos;
      // The refusal is told apart by the wording of its reason, so the word "written" in the
      // store's message has to stay in step with this test.
      if (message) message->text = ExtraText(written ? "SHARE_NOTSAVED" : "SHARE_NOTAMAP");
      log().Warning("A shared map was not imported: " + why);
      return false;
    }
  } else {
    if (message) message->text = ExtraText(ReasonId(e));
    log().Info(std::string("A share code was refused: ") + ShareCodeErrorText(e));
    return false;
  }
  log().Info("A shared map was imported as custom map " + std::to_string(number));
  // The menu starts again on the custom list with the new map selected and
  // previewed, so every count and mark follows the files as they now are.
  Data& data = Data::Instance();
  // MainMenu::Start tests the campaign number first, so it must be 0 here or the campaign list
  // would open instead.
  data.loadedCampaignMapID = 0;
  data.loadedCustomMapID = number;
  // With number 7, Start takes the 7 out of this field, leaves 0 behind and clears the selection.
  // At the end of the frame PreviewMap(7, false) therefore counts as a first tap and previews the
  // map; with 7 still selected it would play it.
  data.customMapToPreview = number;
  engine().OpenScreen(0);
  return true;
}

void MapSharing::Update() {
  if (noteSeconds_ > 0) {
    // Counts in frame time, and the note is hidden once, on the frame the count reaches 0 or
    // passes below it.
    noteSeconds_ -= engine().deltaTime();
    if (noteSeconds_ <= 0 && copiedNote) copiedNote->SetActive(false);
  }
}

// Expects the menu and this component to outlive the buttons, since the click handlers keep plain
// pointers to them.
MapSharing* BuildMapSharing(Scene& s, const MenuLook& m, GameObject* customGroup, GameObject* playCustomField,
                            GameObject* dialogs, MainMenu& menu) {
  GameObject* holder = s.CreateObject("Map sharing");
  MapSharing* sharing = holder->AddComponent<MapSharing>();
  sharing->menu = &menu;

  Button* paste = menu_ui::MenuButton(s, m, "Paste code", customGroup, {{1, 1}, {-20, -92}, {150, 40}, {1, 0.5f}}, "",
                                      18);
  Translated(menu_ui::CaptionOf(paste), "SHARE_PASTE");
  paste->onClick.AddListener([sharing] { sharing->OpenPaste(); });

  Button* copy = menu_ui::MenuButton(s, m, "Copy code", playCustomField, {{0.5f, 1}, {72, -162}, {136, 48}}, "", 20);
  Translated(menu_ui::CaptionOf(copy), "SHARE_COPY");
  copy->onClick.AddListener([sharing] { sharing->CopyCode(); });
  // The note shows over the preview's buttons for a few seconds.
  GameObject* note = menu_ui::Box(s, "Copied", playCustomField, {{0.5f, 1}, {0, 30}, {300, 52}});
  Color dark = m.style.panel;
  // Full opacity keeps the buttons beneath from showing through the note's text.
  dark.a = 1;
  // The backdrop takes no taps, so it does not block the preview's buttons while it covers them.
  ui::Backdrop(note, m.style.panelSprite, dark)->raycastTarget = false;
  sharing->copiedText = menu_ui::Text(s, "Text", note, {{0.5f, 0.5f}, {0, 0}, {284, 48}}, "",
                                      {17, TextAlign::Center, m.style.accent, false, true});
  sharing->copiedNote = note;
  note->SetActive(false);

  Color opaque = m.style.panel;
  opaque.a = 1;
  // MainMenu::OpenDialog switches on only the panels it lists, so the menu's pasteCodePanel must
  // point to this object for the dialog to appear.
  GameObject* d = sharing->dialog = menu_ui::Card(s, m, "Paste code", dialogs, {{0.5f, 0.5f}, {0, 0}, {640, 330}}, opaque);
  Translated(menu_ui::Text(s, "Title", d, {{0.5f, 1}, {0, -40}, {580, 44}}, "",
                           {30, TextAlign::Center, m.style.accent, true, true}),
             "SHARE_TITLE");
  sharing->message = menu_ui::Text(s, "Message", d, {{0.5f, 1}, {0, -104}, {580, 60}}, "",
                                   {19, TextAlign::Center, m.style.text, false, true});
  GameObject* fieldBox = menu_ui::Box(s, "Code", d, {{0.5f, 1}, {0, -170}, {580, 50}});
  Image* bg = ui::Backdrop(fieldBox, m.style.buttonSprite, m.style.field);
  InputField* f = sharing->codeField = fieldBox->AddComponent<InputField>();
  f->targetGraphic = bg;
  f->colors = m.states;
  f->characterLimit = static_cast<int>(ShareCode::kMaxCodeChars);
  f->caretColor = Color{0.1f, 0.09f, 0.15f, 1};
  GameObject* text = menu_ui::Fill(s, "Text", fieldBox, 10, 2, 10, 2);
  f->textComponent = text->AddComponent<Label>("", 18);
  f->textComponent->color = Color{0.1f, 0.09f, 0.15f, 1};
  f->textComponent->alignment = TextAlign::Left;
  f->textComponent->wrap = false;
  Button* import = menu_ui::MenuButton(s, m, "Import", d, {{0.5f, 0}, {-126, 48}, {220, 52}}, "", 22, m.style.victory);
  Translated(menu_ui::CaptionOf(import), "SHARE_IMPORT");
  import->onClick.AddListener([sharing] { sharing->Import(); });
  MainMenu* mm = &menu;
  menu_ui::MenuButton(s, m, "Cancel", d, {{0.5f, 0}, {126, 48}, {220, 52}}, "EDITOR_CANCEL", 22)
      ->onClick.AddListener([mm] { mm->CloseDialog(); });
  // Starts hidden; OpenDialog turns it on together with the canvas that holds it.
  d->SetActive(false);
  return sharing;
}

}  // namespace gb
