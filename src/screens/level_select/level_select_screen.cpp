/*
 * Builds the level select's widgets and wires them to the menu. BuildLevelLists makes the scroll
 * lists and the templates for buttons and rows, BuildMapInformation makes the preview panel with
 * its picture and buttons, and both store what they make in one LevelSelectWidgets.
 * ConnectLevelSelect must come last: it reads that struct, adds the listeners and puts a fitter on
 * each list's content. The level buttons themselves appear when the fitters start and copy the
 * templates.
 */
#include "screens/level_select/level_select_screen.hpp"

#include <string>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "i18n/translation.hpp"
#include "screens/common/menu_look.hpp"
#include "screens/common/menu_texts.hpp"
#include "screens/common/menu_widgets.hpp"
#include "screens/common/button_locker.hpp"
#include "screens/level_select/button_map_loader.hpp"
#include "screens/level_select/campaign_buttons_fitter.hpp"
#include "screens/level_select/campaign_pages.hpp"
#include "screens/level_select/custom_buttons_fitter.hpp"
#include "screens/level_select/list_layout.hpp"
#include "screens/main_menu/main_menu.hpp"

namespace gb {

namespace {

using menu_ui::Band;
using menu_ui::Place;
using menu_ui::TextLook;

// Template parts: made like widgets, but inert until copied.
GameObject* Piece(Scene& s, const std::string& name, GameObject* parent, const Place& p) {
  // `p` is applied as a fixed rectangle: its position is an offset from the anchor on the parent,
  // so {0.5, 1} with y -28 lies 28 below the middle of the top edge.
  GameObject* o = s.CreateTemplate(name, parent);
  o->AddComponent<RectTransform>()->SetFixed(p.anchor, p.pos, p.size, p.pivot);
  return o;
}

// Fills its parent, so the part follows the holder's size and needs no figures of its own.
GameObject* StretchedPiece(Scene& s, const std::string& name, GameObject* parent) {
  GameObject* o = s.CreateTemplate(name, parent);
  o->AddComponent<RectTransform>()->SetStretch();
  return o;
}

Label* PieceText(GameObject* o, const std::string& text, float size, Color color, bool bold,
                TextAlign align = TextAlign::Center) {
  Label* l = o->AddComponent<Label>(text, size);
  l->color = color;
  l->bold = bold;
  l->alignment = align;
  // Lets a longer text shrink to its box instead of running out of it, which matters for
  // translated texts and large numbers.
  l->bestFit = true;
  return l;
}

Image* PieceIcon(GameObject* o, SpriteId sprite, Color color = Color::White()) {
  Image* img = o->AddComponent<Image>(sprite, color);
  img->preserveAspect = true;
  // Icons lie over the button's face; if they took the pointer, a press on them would miss the
  // button.
  img->raycastTarget = false;
  return img;
}

// A button's two marks, one over the other: not solved, solved.
void Marks(Scene& s, const MenuLook& m, GameObject* button, float y, float size) {
  // Both marks fill the same square and neither is hidden here, so whatever shows the button's
  // state has to pick one. Their order, unsolved first, is part of the template's layout.
  GameObject* marks = Piece(s, "Marks", button, {{0.5f, 0}, {0, y}, {size, size}});
  PieceIcon(StretchedPiece(s, "Not solved", marks), m.unsolved);
  PieceIcon(StretchedPiece(s, "Solved", marks), m.solved);
}

// The level button's face, its press states and its loader.
GameObject* ButtonFace(Scene& s, const MenuLook& m, GameObject* holder, Color face) {
  // Must be the holder's first child: both fitters take child 0 of each copy as the button and
  // look for its components there.
  GameObject* b = StretchedPiece(s, "Button", holder);
  Image* img = b->AddComponent<Image>(m.style.buttonSprite, face);
  img->sliced = true;
  Button* button = b->AddComponent<Button>();
  // The press states in `colors` tint this image, so it has to be the face and not one of the
  // marks or icons added later.
  button->targetGraphic = img;
  button->colors = m.states;
  b->AddComponent<ButtonMapLoader>();
  return b;
}

// The button's children are told apart by their order: number 0, lock 1, stars 2, marks 3. A new
// part belongs after them, or the later indices shift.
GameObject* CampaignButtonTemplate(Scene& s, const MenuLook& m) {
  GameObject* holder = s.CreateTemplate("Campaign level");
  // The holder is 80 by 150 inside a grid cell of 88 by 160, which leaves gaps of 8 and 10 between
  // neighbours. The position is a placeholder that PlaceGrid replaces.
  holder->AddComponent<RectTransform>()->SetFixed({0, 1}, {0, 0}, {80, 150});
  GameObject* b = ButtonFace(s, m, holder, m.tile);
  b->AddComponent<ButtonLocker>();
  const Color text = m.style.text;
  PieceText(Piece(s, "Number", b, {{0.5f, 1}, {0, -28}, {74, 44}}), "0", 30, text, true);
  // 1: the lock, over a darkened face, and the stars it needs under it.
  GameObject* lock = StretchedPiece(s, "Lock", b);
  Image* shade = lock->AddComponent<Image>(m.style.buttonSprite, Color{0.03f, 0.03f, 0.06f, 0.72f});
  shade->sliced = true;
  // The shade covers the whole face, so it must let the pointer through to the button below.
  shade->raycastTarget = false;
  PieceIcon(Piece(s, "Padlock", lock, {{0.5f, 0.5f}, {0, 2}, {48, 48}}), m.lock);
  GameObject* need = Piece(s, "Needs", lock, {{0.5f, 0}, {0, 26}, {76, 30}});
  PieceIcon(Piece(s, "Star", need, {{0, 0.5f}, {14, 0}, {26, 26}}), m.star);
  PieceText(Piece(s, "Figure", need, {{1, 0.5f}, {-24, 0}, {46, 30}}), "0", 22, m.style.accent, true, TextAlign::Left);
  // Hidden in the template, so a copy looks open until its lock is switched on.
  lock->SetActive(false);
  // 2: the stars the map gives.
  GameObject* give = Piece(s, "Stars", b, {{0.5f, 0.5f}, {0, -4}, {76, 36}});
  PieceText(Piece(s, "Count", give, {{0, 0.5f}, {22, 0}, {40, 32}}), "x1", 22, m.style.accent, true, TextAlign::Right);
  PieceIcon(Piece(s, "Star", give, {{1, 0.5f}, {-20, 0}, {30, 30}}), m.star);
  // 3: not solved, solved.
  Marks(s, m, b, 30, 38);
  return holder;
}

// Same build as the campaign button without lock or stars, which makes the order number 0, name 1,
// marks 2. The holder of 100 by 140 sits in a grid cell of 110 by 150.
GameObject* CustomButtonTemplate(Scene& s, const MenuLook& m) {
  GameObject* holder = s.CreateTemplate("Custom level");
  holder->AddComponent<RectTransform>()->SetFixed({0, 1}, {0, 0}, {100, 140});
  GameObject* b = ButtonFace(s, m, holder, m.tile);
  PieceText(Piece(s, "Number", b, {{0.5f, 1}, {0, -26}, {92, 40}}), "0", 28, m.style.text, true);
  Label* name = PieceText(Piece(s, "Name", b, {{0.5f, 0.5f}, {0, -4}, {92, 44}}), "-", 17, Color{0.84f, 0.86f, 0.92f, 1}, false);
  // A long map name may shrink from 17 down to 11 to fit its box.
  name->minFontSize = 11;
  Marks(s, m, b, 26, 34);
  return holder;
}

GameObject* NewMapTemplate(Scene& s, const MenuLook& m) {
  GameObject* holder = s.CreateTemplate("New map");
  holder->AddComponent<RectTransform>()->SetFixed({0, 1}, {0, 0}, {100, 140});
  GameObject* b = ButtonFace(s, m, holder, Color{0.22f, 0.26f, 0.34f, 1});
  // Marks the button as the one for a new map; real custom maps count from 1, so -1 cannot clash
  // with them. CustomButtonsFitter sets the same value on the copy.
  b->GetComponent<ButtonMapLoader>()->mapID = -1;
  PieceIcon(Piece(s, "Plus", b, {{0.5f, 0.5f}, {0, 16}, {56, 56}}), m.plus);
  Label* caption = PieceText(Piece(s, "Caption", b, {{0.5f, 0}, {0, 28}, {92, 40}}), "", 18, m.style.text, true);
  Translate(caption, "NEW_MAP", &MenuTexts());
  return holder;
}

GameObject* RowTemplate(Scene& s, const MenuLook& m, bool title) {
  GameObject* row = s.CreateTemplate(title ? "Topic" : "Note");
  // The width of 400 is a placeholder: PlaceGrid sets it to the grid's width less 8, so 5 buttons
  // of 88 give 432. The height is kept.
  row->AddComponent<RectTransform>()->SetFixed({0, 1}, {0, 0}, {400, title ? 52.f : 40.f});
  // PlaceGrid moves down by this height and not by the rectangle's, so the two must agree or the
  // next row would overlap or leave a gap.
  row->AddComponent<ListRow>()->height = title ? 52 : 40;
  GameObject* text = StretchedPiece(s, "Text", row);
  Label* l = PieceText(text, "", title ? 23.f : 19.f, title ? m.style.accent : m.style.dim, title, TextAlign::Left);
  // Has no text id yet; the fitter's AddRow fills it in for each copy. It must sit on the same
  // object as the label, because AddRow looks for it there.
  text->AddComponent<Translation>();
  (void)l;
  return row;
}

}  // namespace

void BuildLevelLists(Scene& s, const MenuLook& m, GameObject* campaignGroup, GameObject* customGroup,
                     LevelSelectWidgets& out) {
  const TextLook heading{28, TextAlign::Center, m.style.accent, true, true};
  menu_ui::Translated(s, "Title", campaignGroup, {{0.5f, 1}, {0, -92}, {420, 38}}, "TITLE_CAMPAIGN", heading);
  GameObject* switcher = menu_ui::Box(s, "Pages", campaignGroup, {{0.5f, 1}, {0, -133}, {330, 44}});
  out.previousPage = menu_ui::MenuButton(s, m, "Previous page", switcher, {{0, 0.5f}, {30, 0}, {60, 44}}, "", 24,
                                         Color{}, "\u25C0");
  out.nextPage = menu_ui::MenuButton(s, m, "Next page", switcher, {{1, 0.5f}, {-30, 0}, {60, 44}}, "", 24, Color{},
                                     "\u25B6");
  // The starting text matches page 0, maps 1 to 42, which is the page left active below.
  out.campaignPageText = menu_ui::Text(s, "Page", switcher, {{0.5f, 0.5f}, {0, 0}, {190, 40}}, "1 - 42",
                                       {26, TextAlign::Center, m.style.text, true, true});

  // Views and contents are pushed together, one pair for each entry of kCampaignPages, so one
  // index means the same page in all three. ConnectLevelSelect relies on that.
  for (std::size_t p = 0; p < kCampaignPages.size(); ++p) {
    menu_ui::ScrollList list = menu_ui::List(s, m, "Campaign page " + std::to_string(p), campaignGroup,
                                             LevelSelectWidgets::kCampaignListTop);
    out.campaignPages.push_back(list.view->gameObject());
    out.pageContents.push_back(list.content->gameObject());
    list.view->gameObject()->SetActive(p == 0);
  }
  menu_ui::Translated(s, "Title", customGroup, {{0.5f, 1}, {0, -92}, {420, 38}}, "TITLE_CUSTOM", heading);
  menu_ui::ScrollList custom = menu_ui::List(s, m, "Custom maps", customGroup, LevelSelectWidgets::kCustomListTop);
  out.customPage = custom.view->gameObject();
  out.customContent = custom.content->gameObject();

  // One set of templates serves every campaign page, so a change made to a template shows on all
  // of them.
  out.campaignButton = CampaignButtonTemplate(s, m);
  out.customButton = CustomButtonTemplate(s, m);
  out.newMapButton = NewMapTemplate(s, m);
  out.titleRow = RowTemplate(s, m, true);
  out.noteRow = RowTemplate(s, m, false);
}

// Fills the right column from both ends: the information at the top, the button fields at the
// bottom and the picture between them. Everything starts hidden until a map is previewed.
void BuildMapInformation(Scene& s, const MenuLook& m, GameObject* rightPanel, LevelSelectWidgets& out) {
  out.display3 = Band(s, "Map information", rightPanel, 12, LevelSelectWidgets::kInformationHeight);
  ui::Backdrop(out.display3, m.style.panelSprite, m.card);
  // Lines take two rows when the texts are long (the Portuguese ones are).
  auto line = [&](const std::string& name, float y, float height, float size, Color color, bool bold) {
    GameObject* o = Band(s, name, out.display3, y, height, 16);
    Label* l = o->AddComponent<Label>("", size);
    l->alignment = TextAlign::Left;
    l->color = color;
    l->bold = bold;
    l->bestFit = true;
    l->minFontSize = 12;
    return l;
  };
  // The title ends at 12 + 38 = 50, just above the name at 54. The last line ends at 240 + 38 =
  // 278, inside the panel's 286, so a further line needs a larger kInformationHeight.
  out.display3Title = line("Title", 12, 38, 24, m.style.accent, true);
  out.display3Text1 = line("Name", 54, 48, 20, m.style.text, false);
  out.display3Text2 = line("Author", 100, 48, 20, m.style.text, false);
  out.display3Text3 = line("Difficulty", 146, 48, 20, m.style.text, false);
  out.display3Text4 = line("Record", 192, 48, 20, m.style.text, false);
  out.display3Text5 = line("Stars", 240, 38, 18, m.style.dim, false);
  out.display3->SetActive(false);

  // The map's picture, between the information and the buttons.
  out.mapPicture = menu_ui::Fill(s, "Map picture", rightPanel, 12, 24, 12, 24 + LevelSelectWidgets::kInformationHeight);
  Image* picture = out.mapPicture->AddComponent<Image>(0, Color::White());
  // The picture keeps its proportions inside whatever space the column leaves it.
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  out.mapPicture->SetActive(false);

  // The buttons, at the bottom of the column.
  auto field = [&](const std::string& name, float height) {
    GameObject* o = s.CreateObject(name, rightPanel);
    RectTransform* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    // With the anchors stretched from 0 to 1, x is a difference from the column's width and not a
    // width: a column of 324 gives a field of 300, with 12 free on each side.
    rt->sizeDelta = {-24, height};
    rt->anchoredPosition = {0, 12};
    // Both fields stand on the same spot at the bottom of the column, so at most one should be
    // shown at a time.
    o->SetActive(false);
    return o;
  };
  const Color play = m.style.victory;
  out.playCampaignField = field("Play campaign map", LevelSelectWidgets::kCampaignFieldHeight);
  out.playCampaign = menu_ui::MenuButton(s, m, "Play", out.playCampaignField, {{0.5f, 1}, {0, -32}, {280, 60}},
                                         "MENU_PLAYMAP", 26, play);
  // Back and Skip are 144 apart and 136 wide, which leaves a gap of 8 between them.
  out.backCampaign = menu_ui::MenuButton(s, m, "Back", out.playCampaignField, {{0.5f, 1}, {-72, -104}, {136, 48}},
                                         "EDITOR_BACK", 20);
  // Skip, beside Back; its child 1 marks a map already completed, which
  // has nothing left to skip.
  out.skipCampaign = menu_ui::MenuButton(s, m, "Skip", out.playCampaignField, {{0.5f, 1}, {72, -104}, {136, 48}},
                                         "MENU_SKIPMAP", 20);
  // Nothing may be added to the Skip button before this, or it would no longer be child 1.
  GameObject* done = menu_ui::Fill(s, "Skip done", out.skipCampaign->gameObject());
  Image* shade = done->AddComponent<Image>(m.style.buttonSprite, Color{0.03f, 0.03f, 0.06f, 0.55f});
  shade->sliced = true;
  // The cover does not stop presses by itself; it only dims the button.
  shade->raycastTarget = false;
  menu_ui::Icon(s, "Done", done, {{1, 0.5f}, {-16, 0}, {24, 24}}, m.solved)->raycastTarget = false;
  done->SetActive(false);

  out.playCustomField = field("Play custom map", LevelSelectWidgets::kCustomFieldHeight);
  out.playCustom = menu_ui::MenuButton(s, m, "Play", out.playCustomField, {{0.5f, 1}, {0, -32}, {280, 60}},
                                       "MENU_PLAYMAP", 26, play);
  out.editCustom = menu_ui::MenuButton(s, m, "Edit", out.playCustomField, {{0.5f, 1}, {-72, -102}, {136, 48}},
                                       "MENU_EDITMAP", 20);
  out.deleteCustom = menu_ui::MenuButton(s, m, "Delete", out.playCustomField, {{0.5f, 1}, {72, -102}, {136, 48}},
                                         "MENU_DELETEMAP", 20, m.danger);
  // A third row, 60 below Edit and Delete, which is why this field is 210 high and the campaign's
  // 140.
  out.backCustom = menu_ui::MenuButton(s, m, "Back", out.playCustomField, {{0.5f, 1}, {-72, -162}, {136, 48}},
                                       "EDITOR_BACK", 20);
}

void ConnectLevelSelect(MainMenu& menu, const LevelSelectWidgets& w) {
  // The listeners keep this plain pointer, so the menu must live as long as the widgets can call
  // it.
  MainMenu* mm = &menu;
  menu.campaignPages = w.campaignPages;
  menu.customPage = w.customPage;
  menu.campaignPageText = w.campaignPageText;
  menu.display3 = w.display3;
  menu.display3Title = w.display3Title;
  menu.display3Text1 = w.display3Text1;
  menu.display3Text2 = w.display3Text2;
  menu.display3Text3 = w.display3Text3;
  menu.display3Text4 = w.display3Text4;
  menu.display3Text5 = w.display3Text5;
  menu.playCampaignField = w.playCampaignField;
  menu.playCustomField = w.playCustomField;
  menu.mapPicture = w.mapPicture;
  // Skip gets no listener here; the menu receives the button itself.
  menu.skipButton = w.skipCampaign;

  w.previousPage->onClick.AddListener([mm] { mm->CycleCampaignMapPage(-1); });
  w.nextPage->onClick.AddListener([mm] { mm->CycleCampaignMapPage(1); });
  // Both Play buttons make the same call without an argument, so the menu's own state decides
  // which map starts.
  w.playCampaign->onClick.AddListener([mm] { mm->PlayLevel(); });
  w.playCustom->onClick.AddListener([mm] { mm->PlayLevel(); });
  w.editCustom->onClick.AddListener([mm] { mm->OpenMapEditor(); });
  w.deleteCustom->onClick.AddListener([mm] { mm->AskDeleteMap(); });
  w.backCampaign->onClick.AddListener([mm] { mm->ClosePreview(); });
  w.backCustom->onClick.AddListener([mm] { mm->ClosePreview(); });
  // All lists report to the same SaveScroll, with the vertical part alone and no sign of which
  // page moved.
  for (GameObject* page : w.campaignPages)
    if (auto* sv = page->GetComponent<ScrollView>()) sv->onValueChanged.AddListener([mm](Vec2 v) { mm->SaveScroll(v.y); });
  if (auto* sv = w.customPage->GetComponent<ScrollView>())
    sv->onValueChanged.AddListener([mm](Vec2 v) { mm->SaveScroll(v.y); });

  // The fitters come after the menu, so that they start after it.
  for (std::size_t p = 0; p < w.pageContents.size() && p < kCampaignPages.size(); ++p) {
    const CampaignPage& page = kCampaignPages[p];
    // The fitter reads these fields in Start, so they have to be set before it runs; values
    // changed later do not remake the buttons.
    auto* f = w.pageContents[p]->AddComponent<CampaignButtonsFitter>();
    f->buttonTemplate = w.campaignButton;
    f->titleTemplate = w.titleRow;
    f->noteTemplate = w.noteRow;
    f->startingID = page.firstMap;
    f->buttonsAmount = page.mapCount;
    // With the current table this gives 0, 56 and 218 for pages 0, 1 and 2.
    f->necessaryStars = NecessaryStars(static_cast<int>(p));
    f->isCampaign = true;
    f->isTutorial = page.tutorial;
    if (page.tutorial) {
      // Each topic's title goes in front of the button of its first map: the one for map 7 ends
      // the row of map 6, even if that row is not full.
      for (const TutorialTopic& t : kTutorialTopics) f->rows.push_back({t.firstMap, t.textId, true});
      // Rows with 0 follow the last button in the order they are pushed, so this title stands
      // above its note.
      f->rows.push_back({0, "CAMPAIGN_UNLOCKABLES", true});
      f->rows.push_back({0, "CAMPAIGN_EDITORUNLOCK", false});
    }
    // Tied to the table's end, so the note moves along when a page is added.
    if (p + 1 == kCampaignPages.size()) f->rows.push_back({0, "CAMPAIGN_COMINGSOON", false});
  }
  // Needs no range of maps: this fitter counts the custom maps itself when it starts.
  auto* custom = w.customContent->AddComponent<CustomButtonsFitter>();
  custom->buttonTemplate = w.customButton;
  custom->newMapTemplate = w.newMapButton;
}

}  // namespace gb
