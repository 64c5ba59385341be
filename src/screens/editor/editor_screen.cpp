/*
 * Builds the whole scene of the map editor: camera, records, board layers, turret models, the two
 * columns of widgets and the dialogs. BuildMapEditorScreen creates the objects in the order they
 * must start; the panel functions then make the widgets through Kit, store them in the MapEditor's
 * fields and tie their events to its methods. Several steps lean on earlier ones: the layout
 * exists before the palettes, and both settings pages before the right column, whose buttons
 * capture them. The listeners hold plain pointers to the editor, the check and the pages, so these
 * must live as long as the widgets.
 */
#include "screens/editor/editor_screen.hpp"

#include <string>

#include "art/board_pictures.hpp"
#include "data/campaign_data.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/text_limits.hpp"
#include "engine/app_services.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/tile_layer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/toggle.hpp"
#include "i18n/language.hpp"
#include "i18n/translation.hpp"
#include "rules/turret_module_set.hpp"
#include "screens/common/extra_texts.hpp"
#include "screens/common/pad_menus.hpp"
#include "screens/common/button_locker.hpp"
#include "screens/common/menu_look.hpp"
#include "screens/common/menu_widgets.hpp"
#include "screens/editor/editor_art.hpp"
#include "screens/editor/editor_layout.hpp"
#include "screens/editor/editor_texts.hpp"
#include "screens/editor/map_check.hpp"
#include "screens/editor/map_editor.hpp"
#include "screens/editor/palette_locks.hpp"

namespace gb {

namespace {

using menu_ui::Band;
using menu_ui::Place;
using menu_ui::TextLook;

// The turret core uses this order, its cannons one more and its armour two more; the selector, 10
// higher, lies over them all. The tile layers stay at 5 and below.
constexpr int kBoardOrder = 10;  // the turret objects' sprites, over the tile layers
constexpr float kPad = 12;       // a column's inner margin

// Builds the screen's widgets in the menu's look.
struct Kit {
  // Both references are borrowed and the Kit itself is a local of BuildMapEditorScreen, so a
  // listener must capture what it needs and not the Kit.
  Scene& s;
  const MenuLook& m;

  // A part of a row, from `from` to `to` of its width.
  GameObject* Part(GameObject* row, const std::string& name, float from, float to) const {
    GameObject* o = s.CreateObject(name, row);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = {from, 0};
    rt->anchorMax = {to, 1};
    // No size beyond the anchors, so neighbouring parts touch. A caller that wants a gap sets a
    // negative width afterwards, as the tabs do with -6.
    rt->sizeDelta = {0, 0};
    return o;
  }
  // A band along the bottom of `parent`, `y` above its bottom edge.
  GameObject* BottomBand(GameObject* parent, const std::string& name, float y, float height, float inset = kPad) const {
    GameObject* o = s.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    // The width is the parent's less the inset on both sides: 230 with an inset of 12 leaves 206.
    // Being anchored at the bottom, the band keeps its distance from that edge when EditorLayout
    // changes the column's height.
    rt->sizeDelta = {-2 * inset, height};
    rt->anchoredPosition = {0, y};
    return o;
  }
  Label* Words(GameObject* o, const std::string& text, float size, Color color, TextAlign align = TextAlign::Left,
               bool bold = false) const {
    Label* l = o->AddComponent<Label>(text, size);
    l->color = color;
    l->alignment = align;
    l->bold = bold;
    // Translations differ in length, so the text is fitted to its box. Callers with long texts
    // also set minFontSize to bound the shrinking.
    l->bestFit = true;
    return l;
  }
  // A label showing entry `id` of the game's table, or of the editor's own.
  Label* Caption(GameObject* o, const std::string& id, float size, Color color, TextAlign align = TextAlign::Left,
                 bool bold = false, bool own = false) const {
    // The text starts empty because Translate supplies it from the id; a null table stands for the
    // game's own.
    Label* l = Words(o, "", size, color, align, bold);
    Translate(l, id, own ? &editor_text::Labels() : nullptr);
    return l;
  }
  // A button filling `o`'s rectangle.
  Button* Press(GameObject* o, const std::string& id, float size, bool own = false, Color face = Color{}) const {
    // A default-constructed Color means that no face was given, so the style's button colour is
    // used. That one value can't be asked for as a face.
    Image* img = ui::Backdrop(o, m.style.buttonSprite, face == Color{} ? m.style.button : face);
    Button* b = o->AddComponent<Button>();
    b->targetGraphic = img;
    b->colors = m.states;
    GameObject* t = s.CreateObject(o->name + " caption", o);
    t->AddComponent<RectTransform>()->SetStretch(6, 2, 6, 2);
    Label* l = Words(t, "", size, m.style.text, TextAlign::Center);
    // Without an id the caption stays empty, and the caller reaches it through menu_ui::CaptionOf.
    // The arrows, the turret's sides and the copy button work this way.
    if (!id.empty()) Translate(l, id, own ? &editor_text::Labels() : nullptr);
    return b;
  }
  InputField* Field(GameObject* o, bool numeric, int limit) const {
    Image* bg = ui::Backdrop(o, m.style.buttonSprite, m.style.field);
    InputField* f = o->AddComponent<InputField>();
    f->targetGraphic = bg;
    f->colors = m.states;
    f->characterLimit = limit;
    if (numeric) f->contentType = InputField::ContentType::IntegerNumber;
    f->caretColor = Color{0.1f, 0.09f, 0.15f, 1};
    // The typed text and the placeholder are separate labels over the same rectangle with the same
    // insets, so the hint stands just where typing will appear.
    GameObject* text = s.CreateObject("Text", o);
    text->AddComponent<RectTransform>()->SetStretch(10, 2, 10, 2);
    f->textComponent = text->AddComponent<Label>("", 19);
    f->textComponent->color = Color{0.1f, 0.09f, 0.15f, 1};
    f->textComponent->alignment = TextAlign::Left;
    f->textComponent->wrap = false;
    GameObject* hint = s.CreateObject("Placeholder", o);
    hint->AddComponent<RectTransform>()->SetStretch(10, 2, 10, 2);
    f->placeholder = Caption(hint, "INPUT_ENTERTEXT", 18, Color{0.45f, 0.45f, 0.52f, 1});
    f->placeholder->bestFit = false;
    return f;
  }
  // A check box with its caption, filling `o`.
  Toggle* Check(GameObject* o, const std::string& id, bool own) const {
    Toggle* t = menu_ui::CheckBox(s, m, o);
    // The left inset of 38 keeps the caption clear of the box itself.
    GameObject* words = menu_ui::Fill(s, "Caption", o, 38, 0, 0, 0);
    Caption(words, id, 19, m.style.text, TextAlign::Left, false, own);
    return t;
  }
  Dropdown* Choice(GameObject* o) const {
    Image* bg = ui::Backdrop(o, m.style.buttonSprite, m.style.button);
    Dropdown* d = o->AddComponent<Dropdown>();
    d->targetGraphic = bg;
    d->colors = m.states;
    d->listSprite = m.style.panelSprite;
    d->listColor = Color{0.16f, 0.145f, 0.22f, 1};
    d->itemSprite = m.style.buttonSprite;
    d->itemColor = Color::Clear();
    d->itemHighlightColor = m.chosen;
    d->itemSelectedColor = Color{0.27f, 0.3f, 0.42f, 1};
    d->itemTextColor = m.style.text;
    d->itemHeight = 38;
    d->itemFontSize = 18;
    GameObject* caption = s.CreateObject("Caption", o);
    // The right inset of 34 is the arrow's width of 28 plus its distance of 6 from the edge, so a
    // long choice never runs under the arrow.
    caption->AddComponent<RectTransform>()->SetStretch(10, 2, 34, 2);
    d->captionText = Words(caption, "", 18, m.style.text);
    d->captionText->wrap = false;
    GameObject* arrow = menu_ui::Box(s, "Arrow", o, {{1, 0.5f}, {-6, 0}, {28, 36}, {1, 0.5f}});
    Words(arrow, "\u25BE", 22, m.style.dim, TextAlign::Center);
    return d;
  }
};

// ---------------------------------------------------------------------------
// The board

void BuildBoard(Scene& s, MapEditor& ed, const EditorArt& art) {
  // Cell (x, y) is drawn at world (x + 1, y + 1): the layers stand at (1, 1).
  const char* names[5] = {"Grounds", "Walls", "Blocks", "Tanks", "Border"};
  // The positions match the names and the slots of tilemaps, while the values set what covers
  // what. Order 1 is left free for the grid made below, so from the bottom up come grounds, grid,
  // walls, border, blocks and tanks.
  const int orders[5] = {0, 2, 4, 5, 3};  // the border over the walls, under blocks and tanks
  for (int i = 0; i < 5; ++i) {
    GameObject* o = s.CreateObject(names[i]);
    o->SetPosition({1, 1, 0});
    TileLayer* l = o->AddComponent<TileLayer>();
    l->sortingOrder = orders[i];
    ed.tilemaps[static_cast<std::size_t>(i)] = l;
  }
  GameObject* grid = s.CreateObject("Grid");
  grid->SetPosition({1, 1, 0});
  ed.gridLayer = grid->AddComponent<TileLayer>();
  ed.gridLayer->sortingOrder = 1;
  ed.tileGrid = art.grid;
  ed.tileGrounds = art.tiles[0];
  ed.tileWalls = art.tiles[1];
  ed.tileBlocks = art.tiles[2];
  ed.tileTanks = art.tiles[3];
  ed.tileBorder = art.border;

  GameObject* selector = s.CreateObject("Selector");
  selector->AddComponent<SpriteRenderer>(art.marker, kBoardOrder + 10);
  selector->SetActive(false);
  ed.selector = selector;

  // The three turret models (tank codes 4, 5, 6): the turret's core, its
  // cannons up, right, down and left, and its armour picture.
  static const char* const kModels[3] = {"Neutral turret", "Enemy turret", "Friendly turret"};
  // side follows the order of EditorArt::turrets: 0 neutral, 1 enemy, 2 friendly. The two flags on
  // the module set are derived from it, so a neutral turret has neither.
  for (std::size_t side = 0; side < 3; ++side) {
    const art::TurretSprites& t = art.turrets[side];
    GameObject* o = s.CreateTemplate(kModels[side]);
    o->tag = "Turret";
    o->AddComponent<SpriteRenderer>(t.base, kBoardOrder);
    o->AddComponent<CircleCollider>();
    TurretModuleSet* set = o->AddComponent<TurretModuleSet>();
    set->armorSprites.assign(t.armour.begin(), t.armour.end());
    set->isEnemy = side == 1;
    set->isFriendly = side == 2;
    for (std::size_t c = 0; c < 4; ++c)
      s.CreateTemplate("Cannon " + std::to_string(c), o)->AddComponent<SpriteRenderer>(t.cannon[c][0], kBoardOrder + 1);
    // Made after the four cannons, so it is child 4 and the cannons keep children 0 to 3. It
    // starts with no sprite, as the picture depends on which sides carry armour.
    s.CreateTemplate("Armour", o)->AddComponent<SpriteRenderer>(0, kBoardOrder + 2);
    // These four lists grow together, so one index finds all parts of a model: tank code 5, the
    // enemy turret, is at index 1 in each.
    ed.turretTemplates.push_back(o);
    ed.turretBases.push_back(t.base);
    ed.turretCannons.push_back({t.cannon[0][0], t.cannon[1][0], t.cannon[2][0], t.cannon[3][0]});
    ed.turretArmour.emplace_back(t.armour.begin(), t.armour.end());
  }
}

// ---------------------------------------------------------------------------
// The left column: palettes, map settings, turret settings

void PalettePanel(const Kit& k, GameObject* column, MapEditor& ed, const EditorArt& art, EditorLayout& layout) {
  Scene& s = k.s;
  const MenuLook& m = k.m;
  GameObject* panel = ed.palettePanel = menu_ui::Fill(s, "Palettes", column);
  k.Caption(Band(s, "Title", panel, 10, 34), "EDITOR_PALETTE", 24, m.style.accent, TextAlign::Left, true);
  static const char* const kTabs[4] = {"EDITOR_PALETTE1", "EDITOR_PALETTE2", "EDITOR_PALETTE3", "EDITOR_PALETTE4"};
  MapEditor* editor = &ed;
  for (int p = 0; p < 4; ++p) {
    // Two rows of two tabs, wide enough for every caption at one size.
    GameObject* tabs = Band(s, "Tabs", panel, 48.f + 38.f * static_cast<float>(p / 2), 34);
    // p / 2 picks the row and p % 2 the half. Tab 3 lands in the second row, 86 below the top, and
    // spans 0.5 to 1 of the width.
    GameObject* part = k.Part(tabs, kTabs[p], 0.5f * static_cast<float>(p % 2), 0.5f * static_cast<float>(p % 2 + 1));
    part->GetComponent<RectTransform>()->sizeDelta = {-6, 0};
    Button* b = k.Press(part, kTabs[p], 19);
    // p is captured by value, so each tab keeps its own number after the loop has moved on.
    b->onClick.AddListener([editor, p] { editor->SelectPalette(p); });
    // The cast holds because Press always makes an Image the button's target graphic; a button
    // with another kind of graphic must not be put in this list.
    ed.paletteTabs.push_back(static_cast<Image*>(b->targetGraphic));
  }
  ed.paletteTitle = k.Words(Band(s, "Palette title", panel, 128, 26), "", 19, m.style.dim);

  // The tile buttons, one grid per palette: on each, the tile's picture;
  // child 0 its selection ring, child 1 its lock and the stars it needs.
  GameObject* grids = menu_ui::Fill(s, "Tiles", panel, kPad, layout.gridBottom, kPad, layout.gridTop);
  for (int p = 0; p < 4; ++p) {
    GameObject* grid = menu_ui::Fill(s, std::string("Tiles ") + kTabs[p], grids);
    layout.tileGrids.push_back(grid);
    ed.palettePages.push_back(grid);
    // The order of these lists has to match the palette numbers used by kPaletteCodes, art.buttons
    // and NecessaryStars.
    std::vector<GameObject*>& buttons = p == 0 ? ed.ButtonTileGround : p == 1 ? ed.ButtonTileWall : p == 2 ? ed.ButtonTileBlock : ed.ButtonTileTank;
    // Buttons are appended in code order from 0, so a button's index in its list is also its tile
    // code.
    for (int code = 0; code < kPaletteCodes[static_cast<std::size_t>(p)]; ++code) {
      // The position and size are only placeholders: EditorLayout::LayOutTiles gives each slot its
      // place and a square size when the columns are arranged.
      GameObject* slot = menu_ui::Box(s, "Slot " + std::to_string(code), grid, {{0, 1}, {0, 0}, {52, 52}, {0, 1}});
      Image* frame = ui::Backdrop(slot, m.style.buttonSprite, Color{0.27f, 0.3f, 0.4f, 1});
      frame->raycastTarget = false;
      GameObject* b = menu_ui::Fill(s, "Tile " + std::to_string(code), slot, 3, 3, 3, 3);
      Image* picture = b->AddComponent<Image>(art.buttons[static_cast<std::size_t>(p)][static_cast<std::size_t>(code)]);
      picture->preserveAspect = true;
      Button* button = b->AddComponent<Button>();
      button->targetGraphic = picture;
      button->colors = m.states;
      // Only the code is passed on, not the palette, so a button doesn't say by itself which kind
      // of tile it means.
      button->onClick.AddListener([editor, code] { editor->SelectTile(code); });
      // Must be made before the lock, since the two are told apart by child index. The picture is
      // inset by 3 and the ring reaches 5 beyond it, so it juts 2 out of the slot; with 6 between
      // slots, neighbouring rings don't meet.
      GameObject* ring = menu_ui::Fill(s, "Selected", b, -5, -5, -5, -5);
      Image* ringImg = ring->AddComponent<Image>(art.selectionRing, m.style.accent);
      ringImg->sliced = true;
      // The ring and the lock's shade lie over the picture. Taking the pointer here would keep
      // presses from reaching the button beneath.
      ringImg->raycastTarget = false;
      ring->SetActive(false);
      // Reaching 3 beyond the picture undoes the picture's own inset, so the lock covers the
      // slot's whole frame.
      GameObject* lock = menu_ui::Fill(s, "Lock", b, -3, -3, -3, -3);
      Image* shade = ui::Backdrop(lock, m.style.buttonSprite, Color{0.03f, 0.03f, 0.06f, 0.7f});
      shade->raycastTarget = false;
      menu_ui::Icon(s, "Padlock", lock, {{0.5f, 0.62f}, {0, 0}, {24, 24}}, m.lock);
      GameObject* need = menu_ui::Box(s, "Needs", lock, {{0.5f, 0}, {0, 10}, {52, 18}});
      menu_ui::Icon(s, "Star", need, {{0, 0.5f}, {12, 0}, {14, 14}}, m.star);
      k.Words(menu_ui::Box(s, "Figure", need, {{1, 0.5f}, {-20, 0}, {30, 18}}), "0", 14, m.style.accent, TextAlign::Left, true);
      lock->SetActive(false);
      ButtonLocker* locker = b->AddComponent<ButtonLocker>();
      locker->isTutorial = true;
      // The price depends on both palette and code, so the same code may need different stars in
      // two palettes.
      locker->necessaryStars = palette_locks::NecessaryStars(p, code);
      buttons.push_back(b);
    }
  }
  // Spans 98 to 146 above the bottom: just under the tiles, which end at gridBottom = 150, and
  // just above the notice, which ends at 88.
  Label* info = ed.tileInfo = k.Words(k.BottomBand(panel, "Tile info", 98, 48), "", 17, m.style.text);
  info->bestFit = true;
}

// A page of the left column in place of the palettes: its title, and the
// button that closes it and brings the palettes back.
GameObject* SettingsPage(const Kit& k, GameObject* column, const std::string& name, const std::string& titleId,
                         const std::string& closeName, const std::string& closeId) {
  // The page is left active while it is built; the caller hides it after adding its own widgets.
  GameObject* page = menu_ui::Fill(k.s, name, column);
  GameObject* title = Band(k.s, "Title", page, 10, 36);
  k.Caption(k.Part(title, "Words", 0, 0.62f), titleId, 22, k.m.style.accent, TextAlign::Left, true);
  // This only hides the page. Its widgets and what was typed into them stay as they were.
  k.Press(k.Part(title, closeName, 0.64f, 1), closeId, 18)->onClick.AddListener([page] { page->SetActive(false); });
  return page;
}

// A caption over its field, in the part of the row from `from` to `to`:
// two fields share a row, a text field has one of its own.
constexpr float kCaption = 20, kField = 32, kBlock = 58;

InputField* FieldBlock(const Kit& k, GameObject* page, float y, const std::string& id, bool own, bool numeric,
                       int limit, float from = 0, float to = 1) {
  // Caption, space and field make 20 + 2 + 32 = 54 units, and rows follow each other at kBlock =
  // 58, which leaves 4 between them.
  GameObject* block = Band(k.s, id, page, y, kCaption + 2 + kField);
  GameObject* part = k.Part(block, "Part", from, to);
  // Two fields in a row need a gap. Each half loses 8 units of width and moves 4 towards its outer
  // side, so about a centred pivot the outer edge stays put and only the inner one draws back, 16
  // in all between the two.
  if (from > 0) part->GetComponent<RectTransform>()->anchoredPosition = {4, 0};
  if (to < 1) part->GetComponent<RectTransform>()->anchoredPosition = {-4, 0};
  part->GetComponent<RectTransform>()->sizeDelta = {from > 0 || to < 1 ? -8.f : 0.f, 0};
  GameObject* caption = menu_ui::Band(k.s, "Caption", part, 0, kCaption, 0);
  k.Caption(caption, id, 16, k.m.style.dim, TextAlign::Left, false, own);
  GameObject* field = menu_ui::Band(k.s, "Field", part, kCaption + 2, kField, 0);
  return k.Field(field, numeric, limit);
}

void SettingsPanel(const Kit& k, GameObject* column, MapEditor& ed) {
  Scene& s = k.s;
  MapEditor* editor = &ed;
  GameObject* page = ed.mapConfigurationPanel = SettingsPage(k, column, "Map settings", "EDITOR_MAPSETTINGS",
                                                             "Close", "EDITOR_SETTINGSCLOSE");

  // The running distance from the page's top, moved on after each row. It starts below the title,
  // which ends at 46; after the sizes and the two supply groups of 58 + 36 each, the difficulty
  // row stands at 300.
  float y = 54;
  // The size, side by side.
  ed.mapSizeX = FieldBlock(k, page, y, "EDITOR_INPUTMAPSIZEX", false, true, 3, 0, 0.5f);
  // Sizes and amounts are taken over when editing ends, not at each key, so typing 12 doesn't
  // first make a map of size 1. The text fields further down report every change instead.
  ed.mapSizeX->onEndEdit.AddListener([editor](const std::string&) { editor->SetMapSizeX(); });
  ed.mapSizeY = FieldBlock(k, page, y, "EDITOR_INPUTMAPSIZEY", false, true, 3, 0.5f, 1);
  ed.mapSizeY->onEndEdit.AddListener([editor](const std::string&) { editor->SetMapSizeY(); });
  y += kBlock;
  // Fuel and energy: the starting amount beside the maximum, and unlimited or not below them.
  struct Pair {
    // Pointers to the editor's own fields, so that the loop below can store each new widget where
    // the editor will look for it.
    InputField** starting;
    InputField** maximum;
    const char *startingId, *maximumId;
    // Numbers by which the editor tells its properties apart. Here 1 to 4 go to NumericFieldEdited
    // and 8 and 9 to SetMapProperty, which also gets 5 for the name, 6 for the author, 7 for the
    // hint and 10 for the difficulty. They must agree with the editor's own numbering.
    int startingWhich, maximumWhich;
    Toggle** unlimited;
    const char* unlimitedId;
    int unlimitedWhich;
  };
  const Pair pairs[2] = {
      {&ed.startingGas, &ed.maxGas, "EDITOR_INPUTSTARTINGGAS", "EDITOR_INPUTMAXGAS", 1, 3, &ed.infiniteGas,
       "EDITOR_INFINITEGAS", 8},
      {&ed.startingEnergy, &ed.maxEnergy, "EDITOR_INPUTSTARTINGENERGY", "EDITOR_INPUTMAXENERGY", 2, 4, &ed.infiniteEnergy,
       "EDITOR_INFINITEENERGY", 9},
  };
  for (const Pair& p : pairs) {
    *p.starting = FieldBlock(k, page, y, p.startingId, false, true, 10, 0, 0.5f);
    *p.maximum = FieldBlock(k, page, y, p.maximumId, false, true, 10, 0.5f, 1);
    // Copied out of p because the listeners outlive the local array; capturing p by reference
    // would leave them reading dead memory.
    const int a = p.startingWhich, b = p.maximumWhich, c = p.unlimitedWhich;
    (*p.starting)->onEndEdit.AddListener([editor, a](const std::string&) { editor->NumericFieldEdited(a); });
    (*p.maximum)->onEndEdit.AddListener([editor, b](const std::string&) { editor->NumericFieldEdited(b); });
    y += kBlock;
    *p.unlimited = k.Check(Band(s, p.unlimitedId, page, y, 30), p.unlimitedId, false);
    (*p.unlimited)->onValueChanged.AddListener([editor, c](bool) { editor->SetMapProperty(c); });
    y += 36;
  }
  // The options name themselves ("Difficulty 1 - Very easy"): the whole row is theirs.
  ed.mapDifficulties = k.Choice(Band(s, "Difficulty", page, y, 34));
  // The new index isn't passed on: the editor is told only that property 10 changed.
  ed.mapDifficulties->onValueChanged.AddListener([editor](int) { editor->SetMapProperty(10); });
  y += 42;

  // With both languages on, the name and the hint each get a second field, and their captions come
  // from the editor's own table, which is why the flag is also passed as own. The page then ends
  // at 628 instead of 512.
  const bool both = ed.bothLanguages();
  ed.mapName = FieldBlock(k, page, y, both ? "EDITOR_NAMEEN" : "EDITOR_INPUTMAPNAME", both, false, kMapNameLimit);
  ed.mapName->onValueChanged.AddListener([editor](const std::string&) { editor->SetMapProperty(5); });
  y += kBlock;
  if (both) {
    ed.mapNamePortuguese = FieldBlock(k, page, y, "EDITOR_NAMEPT", true, false, kMapNameLimit);
    // The flag tells the two Portuguese fields apart: false for the name, true for the hint.
    ed.mapNamePortuguese->onValueChanged.AddListener([editor](const std::string&) { editor->SetPortugueseText(false); });
    y += kBlock;
  }
  ed.mapAuthor = FieldBlock(k, page, y, "EDITOR_INPUTMAPAUTHOR", false, false, kMapAuthorLimit);
  ed.mapAuthor->onValueChanged.AddListener([editor](const std::string&) { editor->SetMapProperty(6); });
  y += kBlock;
  ed.mapHint = FieldBlock(k, page, y, both ? "EDITOR_HINTEN" : "EDITOR_INPUTMAPHINT", both, false, kMapHintLimit);
  ed.mapHint->onValueChanged.AddListener([editor](const std::string&) { editor->SetMapProperty(7); });
  y += kBlock;
  if (both) {
    ed.mapHintPortuguese = FieldBlock(k, page, y, "EDITOR_HINTPT", true, false, kMapHintLimit);
    ed.mapHintPortuguese->onValueChanged.AddListener([editor](const std::string&) { editor->SetPortugueseText(true); });
  }
  page->SetActive(false);
}

void TurretPanel(const Kit& k, GameObject* column, MapEditor& ed, const EditorArt& art) {
  Scene& s = k.s;
  const MenuLook& m = k.m;
  MapEditor* editor = &ed;
  GameObject* page = ed.turretConfigurationPanel =
      SettingsPage(k, column, "Turret settings", "EDITOR_TURRETSETTINGS", "Back", "EDITOR_BACK");

  // The preview: the turret's core, its cannons 0 to 3 (up, right, down,
  // left) and its armour pictures 4 to 7 (three, two adjacent, two
  // opposite, one side).
  GameObject* stage = menu_ui::Box(s, "Preview stage", page, {{0.5f, 1}, {0, -56}, {132, 132}, {0.5f, 1}});
  ui::Backdrop(stage, m.style.panelSprite, m.card)->raycastTarget = false;
  GameObject* base = menu_ui::Box(s, "Turret preview", stage, {{0.5f, 0.5f}, {0, 0}, {112, 112}});
  base->AddComponent<Image>(art.turrets[0].base)->raycastTarget = false;
  // All eight images fill the same square, so each sprite falls into place by its own drawing. The
  // index is the child index, so the order must stay; armour, coming later, covers the cannons.
  // Armour images start with sprite 0, which stands for no picture.
  for (int c = 0; c < 8; ++c) {
    Image* img = menu_ui::Fill(s, "Module " + std::to_string(c), base)->AddComponent<Image>(c < 4 ? art.turrets[0].cannon[static_cast<std::size_t>(c)][0] : 0);
    img->raycastTarget = false;
    img->preserveAspect = true;
  }
  ed.TurretConfigurationBase = base;

  // The four sides, each stepping none, cannon, armour.
  static const char* const kSideNames[4] = {"Up side", "Right side", "Down side", "Left side"};
  const int order[4] = {0, 2, 3, 1};  // up and down above, left and right below
  // Sized beforehand because the loop visits the sides as 0, 2, 3, 1; appending would put captions
  // under the wrong side.
  ed.turretSideCaptions.assign(4, nullptr);
  for (int r = 0; r < 2; ++r) {
    GameObject* row = Band(s, "Sides", page, 200.f + 46.f * static_cast<float>(r), 40);
    for (int c = 0; c < 2; ++c) {
      // Turns a place in the grid into a side: second row, first column is order[2], side 3, the
      // left one.
      const int side = order[r * 2 + c];
      GameObject* part = k.Part(row, kSideNames[side], 0.5f * static_cast<float>(c), 0.5f * static_cast<float>(c + 1));
      part->GetComponent<RectTransform>()->sizeDelta = {-6, 0};
      Button* b = k.Press(part, "", 17);
      b->onClick.AddListener([editor, side] { editor->ConfigureTurret(side); });
      ed.turretSideCaptions[static_cast<std::size_t>(side)] = menu_ui::CaptionOf(b);
    }
  }
  ed.cannonCount = k.Words(Band(s, "Cannons", page, 296, 26), "", 18, m.style.text);
  ed.armorCount = k.Words(Band(s, "Armour", page, 322, 26), "", 18, m.style.text);
  const char* infos[3] = {"EDITOR_TURRETINFO1", "EDITOR_TURRETINFO2", "EDITOR_TURRETINFO3"};
  for (int i = 0; i < 3; ++i) {
    Label* l = k.Caption(Band(s, infos[i], page, 360.f + 64.f * static_cast<float>(i), 60), infos[i], 16, m.style.dim);
    // These are whole sentences in a fixed box of 60 units, so they may shrink, but not below 12.
    l->minFontSize = 12;
  }
  page->SetActive(false);
}

// ---------------------------------------------------------------------------
// The right column: the map, its settings, showing, testing, saving, leaving

void ActionsColumn(const Kit& k, GameObject* column, MapEditor& ed) {
  // Rows from the top end at 376 + 32 = 408, and buttons from the bottom reach up to 236 + 44 =
  // 280. Together that is 688, which EditorLayout::rightTall = 700 has to cover; a row added here
  // needs a larger figure there.
  Scene& s = k.s;
  const MenuLook& m = k.m;
  MapEditor* editor = &ed;
  ed.mapKindText = k.Words(Band(s, "Kind", column, 12, 22), "", 16, m.style.dim, TextAlign::Center);
  GameObject* stepper = Band(s, "Map number", column, 38, 44);
  // Without a file the map is one of a numbered series and gets arrows: LoadNewMap takes -1 or 1
  // as the step, and 0 to load the present one again. A map from a file has no neighbours, so its
  // caption takes the full width and no step buttons are recorded.
  if (ed.mapFile.empty()) {
    Button* back = k.Press(k.Part(stepper, "Previous map", 0, 0.24f), "", 22);
    menu_ui::CaptionOf(back)->text = "\u25C0";
    back->onClick.AddListener([editor] { editor->LoadNewMap(-1); });
    Button* on = k.Press(k.Part(stepper, "Next map", 0.76f, 1), "", 22);
    menu_ui::CaptionOf(on)->text = "\u25B6";
    on->onClick.AddListener([editor] { editor->LoadNewMap(1); });
    ed.stepButtons = {back->gameObject(), on->gameObject()};
    ed.mapNumberText = k.Words(k.Part(stepper, "Caption", 0.26f, 0.74f), "", 21, m.style.text, TextAlign::Center, true);
  } else {
    ed.mapNumberText = k.Words(k.Part(stepper, "Caption", 0, 1), "", 19, m.style.text, TextAlign::Center, true);
  }
  k.Press(Band(s, "Reload", column, 90, 42), "EDITOR_RELOAD", 20)->onClick.AddListener([editor] { editor->LoadNewMap(0); });
  // Copied now for the listeners below, so SettingsPanel and TurretPanel must have run already;
  // otherwise null pointers would be captured.
  GameObject* settings = ed.mapConfigurationPanel;
  GameObject* turrets = ed.turretConfigurationPanel;
  // The other page is hidden before this one is switched, so these two buttons never leave both
  // showing. A second press closes the page again.
  k.Press(Band(s, "Settings", column, 148, 42), "EDITOR_SETTINGS", 20)->onClick.AddListener([settings, turrets] {
    turrets->SetActive(false);
    settings->SetActive(!settings->activeSelf());
  });
  k.Press(Band(s, "Edit turrets", column, 196, 42), "EDITOR_TURRETMODEL", 20)->onClick.AddListener([settings, turrets] {
    settings->SetActive(false);
    turrets->SetActive(!turrets->activeSelf());
  });
  k.Caption(Band(s, "Show", column, 246, 26), "EDITOR_SHOW", 19, m.style.dim);
  ed.wallsToggle = k.Check(Band(s, "Show walls", column, 274, 32), "EDITOR_SHOWWALLS", true);
  ed.blocksToggle = k.Check(Band(s, "Show blocks", column, 308, 32), "EDITOR_SHOWBLOCKS", true);
  ed.tanksToggle = k.Check(Band(s, "Show tanks", column, 342, 32), "EDITOR_SHOWTANKS", true);
  ed.gridToggle = k.Check(Band(s, "Show grid", column, 376, 32), "EDITOR_GRID", true);
  // Set before the listeners are added, so that switching the boxes on here can't call into an
  // editor that has not started.
  for (Toggle* t : {ed.wallsToggle, ed.blocksToggle, ed.tanksToggle, ed.gridToggle}) t->isOn = true;
  ed.wallsToggle->onValueChanged.AddListener([editor](bool on) { editor->ShowWalls(on); });
  ed.blocksToggle->onValueChanged.AddListener([editor](bool on) { editor->ShowBlocks(on); });
  ed.tanksToggle->onValueChanged.AddListener([editor](bool on) { editor->ShowTanks(on); });
  ed.gridToggle->onValueChanged.AddListener([editor](bool on) { editor->ShowGrid(on); });

  // Above the map's exits: whether the map can be won, and its share code.
  k.Press(k.BottomBand(column, "Check map", 236, 44), "EDITOR_CHECK", 19, true)->onClick.AddListener([editor] {
    // The check is created after this column, so it is looked up when the button is pressed rather
    // than captured while it is still unset.
    if (editor->check) editor->check->Begin();
  });
  Button* copy = k.Press(k.BottomBand(column, "Copy code", 180, 44), "", 19);
  // This text is in a third table, which Press can't reach with its choice of two, so the caption
  // is made empty and translated here.
  Translate(menu_ui::CaptionOf(copy), "SHARE_COPY", &ExtraTexts());
  copy->onClick.AddListener([editor] { editor->CopyCode(); });
  k.Press(k.BottomBand(column, "Test", 124, 48), "EDITOR_TEST", 22, true, m.chosen)->onClick.AddListener([editor] {
    editor->TestMap();
  });
  k.Press(k.BottomBand(column, "Save", 68, 48), "EDITOR_SAVE", 22, false, Color{0.24f, 0.55f, 0.33f, 1})
      ->onClick.AddListener([editor] { editor->SaveMap(); });
  k.Press(k.BottomBand(column, "Quit", 12, 48), "EDITOR_CLOSE", 22)->onClick.AddListener([editor] { editor->QuitEditor(); });
}

// ---------------------------------------------------------------------------
// The save result and the question, over everything

GameObject* Dialog(const Kit& k, GameObject* canvas, const std::string& name, Vec2 size) {
  GameObject* d = menu_ui::Fill(k.s, name, canvas);
  // A dimmed screen behind it takes the pointer, so nothing under it is pressed or painted.
  d->AddComponent<Image>(0, Color{0.02f, 0.02f, 0.05f, 0.55f});
  // The card takes the panel's colour at full opacity, so the board and the columns don't show
  // through behind the text.
  Color opaque = k.m.style.panel;
  opaque.a = 1;
  // The card must stay the dialog's first child: Dialogs and CheckDialog fetch it with
  // GetChild(0).
  menu_ui::Card(k.s, k.m, "Card", d, {{0.5f, 0.5f}, {0, 0}, size}, opaque);
  d->SetActive(false);
  return d;
}

void Dialogs(const Kit& k, GameObject* canvas, MapEditor& ed) {
  MapEditor* editor = &ed;
  GameObject* result = ed.mapSaveConfirmation = Dialog(k, canvas, "Save result", {580, 270});
  GameObject* card = result->GetChild(0);
  // Left empty here, as is the detail line below, because the text depends on how saving went; the
  // editor holds both labels.
  ed.checkmap = k.Words(menu_ui::Box(k.s, "Result", card, {{0.5f, 1}, {0, -66}, {520, 84}}), "", 24, k.m.style.text,
                        TextAlign::Center, true);
  ed.saveDetail = k.Words(menu_ui::Box(k.s, "Detail", card, {{0.5f, 1}, {0, -142}, {520, 64}}), "", 17, k.m.style.dim,
                          TextAlign::Center);
  menu_ui::MenuButton(k.s, k.m, "Close", card, {{0.5f, 0}, {0, 42}, {220, 50}}, "EDITOR_SETTINGSCLOSE", 22)
      ->onClick.AddListener([editor] { editor->CloseSaveResult(); });

  GameObject* question = ed.mapCloseConfirmation = Dialog(k, canvas, "Unsaved changes", {600, 260});
  card = question->GetChild(0);
  menu_ui::Translated(k.s, "Question", card, {{0.5f, 1}, {0, -82}, {540, 110}}, "EDITOR_CONFIRMATION",
                      {24, TextAlign::Center, k.m.style.text, false, true});
  // Both answers go through one method, true to go on and false to stay, so the editor has a
  // single place where the question is settled.
  menu_ui::MenuButton(k.s, k.m, "Proceed", card, {{0.5f, 0}, {-124, 46}, {220, 52}}, "EDITOR_CONTINUE", 22, k.m.danger)
      ->onClick.AddListener([editor] { editor->AllowSkipCheck(true); });
  menu_ui::MenuButton(k.s, k.m, "Cancel", card, {{0.5f, 0}, {124, 46}, {220, 52}}, "EDITOR_CANCEL", 22)
      ->onClick.AddListener([editor] { editor->AllowSkipCheck(false); });
}

// The check's panel: what it is doing or found, the counts, the progress
// bar and Cancel while it runs, Play the solution and Close once it ended.
void CheckDialog(const Kit& k, GameObject* canvas, MapCheck& check) {
  Scene& s = k.s;
  MapCheck* c = &check;
  // The dialog belongs to the check, not to the editor: its widgets are stored in the MapCheck and
  // its buttons call that object.
  GameObject* dialog = check.panel = Dialog(k, canvas, "Map check", {640, 320});
  GameObject* card = dialog->GetChild(0);
  check.title = k.Words(menu_ui::Box(s, "Verdict", card, {{0.5f, 1}, {0, -62}, {580, 76}}), "", 24, k.m.style.text,
                        TextAlign::Center, true);
  check.detail = k.Words(menu_ui::Box(s, "Counts", card, {{0.5f, 1}, {0, -142}, {580, 64}}), "", 19, k.m.style.dim,
                         TextAlign::Center);
  GameObject* bar = check.bar = menu_ui::Box(s, "Progress", card, {{0.5f, 1}, {0, -200}, {500, 24}});
  ui::Backdrop(bar, k.m.style.buttonSprite, k.m.style.field)->raycastTarget = false;
  // The inset of 3 leaves a rim of the bar visible and gives the moving part a parent whose full
  // width, 494 units, stands for a finished check.
  GameObject* fill = menu_ui::Fill(s, "Done", bar, 3, 3, 3, 3);
  GameObject* share = menu_ui::Fill(s, "Share", fill);
  RectTransform* rt = share->GetComponent<RectTransform>();
  // An anchor span of zero makes the bar empty at first. The width is steered by anchorMax.x
  // alone: 0.5 would fill 247 of the 494 units, with no need to know the bar's size.
  rt->anchorMax = {0, 1};
  share->AddComponent<Image>(0, k.m.style.accent)->raycastTarget = false;
  check.barFill = rt;
  // Centred, so it overlaps the places of the two buttons below. Cancel and that pair must
  // therefore not be shown at the same time, though all three are created active here.
  check.cancelButton = menu_ui::MenuButton(s, k.m, "Cancel check", card, {{0.5f, 0}, {0, 40}, {220, 52}},
                                           "EDITOR_CANCEL", 22);
  check.cancelButton->onClick.AddListener([c] { c->Cancel(); });
  check.playButton = menu_ui::MenuButton(s, k.m, "Play the solution", card, {{0.5f, 0}, {-130, 40}, {240, 52}}, "",
                                         21, k.m.chosen);
  // The button is made without a caption id because this text comes from the editor's own table.
  Translate(menu_ui::CaptionOf(check.playButton), "EDITOR_PLAYSOLUTION", &editor_text::Labels());
  check.playButton->onClick.AddListener([c] { c->PlaySolution(); });
  check.closeButton = menu_ui::MenuButton(s, k.m, "Close check", card, {{0.5f, 0}, {130, 40}, {220, 52}},
                                          "EDITOR_SETTINGSCLOSE", 22);
  check.closeButton->onClick.AddListener([c] { c->Close(); });
}

}  // namespace

// Takes the picture set from the device's settings; the overload below lets a caller choose one.
void BuildMapEditorScreen(Scene& s) { BuildMapEditorScreen(s, s.engine().services().device.pictures); }

void BuildMapEditorScreen(Scene& s, PictureSet pictures) {
  Assets& assets = s.engine().assets();
  const MenuLook& m = MenuLookFor(assets);
  const EditorArt& art = EditorArtFor(assets, pictures);
  const Data& data = Data::Instance();
  AppServices& services = s.engine().services();

  // Creation order is start order: the records, the guard (whose fixed step
  // must come before the editor's), the editor, and only then the palette
  // buttons, whose lockers read the editor's stars when they start.
  GameObject* cameraObject = s.CreateObject("Camera");
  Camera* camera = cameraObject->AddComponent<Camera>();
  camera->backgroundColor = m.background;
  s.CreateObject("Map")->AddComponent<MapData>();
  s.CreateObject("Progress")->AddComponent<CampaignData>();
  PlacingGuard* guard = s.CreateObject("Placing guard")->AddComponent<PlacingGuard>();
  GameObject* editorObject = s.CreateObject("Map editor");
  editorObject->AddComponent<Language>();
  MapEditor* ed = editorObject->AddComponent<MapEditor>();
  // The guard has to be created before the editor it points to, so the link can only be made here.
  // Its fixed step does without an editor until then.
  guard->editor = ed;
  ed->maincamera = camera;
  ed->chosenTab = m.chosen;
  ed->plainTab = m.style.button;
  // Both conditions must hold: a campaign map was asked for and this is a development host.
  // Otherwise the editor keeps its defaults, and the request is ignored without a message.
  if (data.editor.campaignMap > 0 && services.isDevelopmentHost) {
    ed->isDevMode = true;
    ed->isCampaignMap = true;
    ed->forcedMapID = data.editor.campaignMap;
    ed->campaignSources = data.editor.campaignSources;
  }
  // Has to be set before ActionsColumn, which decides by it whether the map has arrows to step
  // with.
  ed->mapFile = data.editor.file;
  BuildBoard(s, *ed, art);

  GameObject* canvasObject = s.CreateObject("Canvas");
  canvasObject->AddComponent<RectTransform>()->SetStretch();
  const Canvas* canvas = canvasObject->AddComponent<Canvas>();
  const Kit k{s, m};
  // The sizes of both cards are starting values. EditorLayout sets anchors, width, height and
  // scale afresh once it arranges the columns.
  GameObject* left = menu_ui::Card(s, m, "Left column", canvasObject, {{0, 0.5f}, {10, 0}, {300, 700}, {0, 0.5f}});
  GameObject* right = menu_ui::Card(s, m, "Right column", canvasObject, {{1, 0.5f}, {-10, 0}, {200, 700}, {1, 0.5f}});
  // Needed before PalettePanel, which reads the tile area's insets from it and fills its
  // tileGrids.
  EditorLayout* layout = canvasObject->AddComponent<EditorLayout>();
  layout->editor = ed;
  layout->canvas = canvas;
  layout->left = left;
  layout->right = right;
  PalettePanel(k, left, *ed, art, *layout);
  SettingsPanel(k, left, *ed);
  TurretPanel(k, left, *ed, art);
  // A refusal or a change the designer should know of, under whichever page shows.
  GameObject* noticeBox = k.BottomBand(left, "Notice", 8, 80, 10);
  ui::Backdrop(noticeBox, m.style.panelSprite, Color{0.3f, 0.17f, 0.12f, 0.96f})->raycastTarget = false;
  ed->notice = k.Words(menu_ui::Fill(s, "Notice text", noticeBox, 10, 4, 10, 4), "", 16, m.style.text);
  ed->notice->minFontSize = 11;
  noticeBox->SetActive(false);
  // Comes after the left column because its buttons capture the two settings pages.
  ActionsColumn(k, right, *ed);

  GameObject* dialogs = s.CreateObject("Dialogs");
  dialogs->AddComponent<RectTransform>()->SetStretch();
  // A canvas of its own with a higher order puts the dialogs and their dimming over both columns,
  // whatever was created first.
  dialogs->AddComponent<Canvas>()->sortingOrder = 10;
  Dialogs(k, dialogs, *ed);
  ed->check = dialogs->AddComponent<MapCheck>();
  // The link goes both ways: the check button reaches the check through the editor, and the check
  // works on this editor's map.
  ed->check->editor = ed;
  CheckDialog(k, dialogs, *ed->check);
  s.CreateObject("Game controller")->AddComponent<PadMenus>();
}

}  // namespace gb
