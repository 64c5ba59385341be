#pragma once
// The map editor (screen 1) on a headless host, as a designer meets it: a
// user folder of its own, the widget system routing the pointer and the
// keys, and helpers to lay down maps and progress first, to point at cells
// of the board and to paint with the pointer held.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/campaign_data.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/map_format.hpp"
#include "data/save_system.hpp"
#include "data/screen_numbers.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/input_field.hpp"
#include "platform/headless/headless.hpp"
#include "screens/editor/map_editor.hpp"
#include "screens/screens.hpp"
#include "../data/temp_folder.hpp"

namespace gb::testing {

class EditorHost {
 public:
  struct Options {
    Vec2 screen{1280, 720};
    bool developmentHost = false;
    int tutorialStars = 90;  // every tile open, unless a test says otherwise
  };
  EditorHost() : EditorHost(Options{}) {}
  explicit EditorHost(const Options& o) {
    std::filesystem::create_directories(folder / "user");
    std::filesystem::create_directories(folder / "packaged");
    std::filesystem::create_directories(folder / "project");
    HeadlessHost::Options h;
    h.userDataFolder = folder / "user";
    h.packagedDataFolder = folder / "packaged";
    h.projectDataFolder = folder / "project";
    h.developmentHost = o.developmentHost;
    host_ = std::make_unique<HeadlessHost>(h);
    host_->engine().SetScreenSize(o.screen);
    events_.Install(host_->engine());
    Data::Reset();
    Progress(o.tutorialStars);
  }
  ~EditorHost() { host_.reset(); }  // the screen goes before its folder
  EditorHost(const EditorHost&) = delete;
  EditorHost& operator=(const EditorHost&) = delete;

  HeadlessHost& host() { return *host_; }
  AppServices& services() { return host_->services(); }
  Engine& engine() { return host_->engine(); }
  Scene& scene() { return host_->scene(); }
  MapEditor& editor() { return *scene().FindObjectOfType<MapEditor>(true); }
  MapData& map() { return *editor().mapdata; }
  int screen() { return engine().screenNumber(); }

  // Files, before the editor opens.
  void CustomMap(int id, MapData m) {
    m.mapID = id;
    m.campaignmap = false;
    WriteBytes(SaveSystem::MapReadPath(services(), id, false), MapFormat(m).Encode());
  }
  void CampaignMap(int id, MapData m) {
    m.mapID = id;
    m.campaignmap = true;
    WriteBytes(SaveSystem::MapReadPath(services(), id, true), MapFormat(m).Encode());
  }
  void Progress(int tutorialStars, int mapAmount = CampaignData::kFreshMapAmount) {
    CampaignData c;
    c.SetFresh();
    c.mapAmount = mapAmount;
    c.FitArrays();
    c.tutorialStars = c.stars = tutorialStars;
    WriteBytes(SaveSystem::CampaignPath(services()), c.ToFormat().Encode());
  }
  std::optional<MapFormat> StoredCustomMap(int id) { return SaveSystem::LoadMapData(services(), id, false); }

  // Opens the editor on custom map `id` (0: as the menu's new-map button
  // would, a fresh number) and runs its first frames.
  void Open(int id = 1) {
    Data::Instance().loadedCustomMapID = id;
    OpenScreen();
  }
  void OpenScreen() {
    RegisterScreens(engine());
    engine().OpenScreen(kMapEditorScreen);
    Step(2);
  }
  void Step(int n = 1) { host_->Step(n); }

  // The screen point of a world point, through the editor's camera.
  Vec2 ScreenOf(Vec2 world) { return editor().maincamera->WorldToScreen(world, engine().screenSize()); }
  // The world point at the centre of map cell (x, y).
  static Vec2 CellCentre(int x, int y) { return {static_cast<float>(x + 1), static_cast<float>(y + 1)}; }
  // The pointer rests on cell (x, y) for a few frames (enough for the fixed steps).
  void PointAt(int x, int y, bool held = false) {
    host_->input().FeedPointerMove(ScreenOf(CellCentre(x, y)));
    host_->input().FeedPointerButton(held);
    Step(3);
  }
  // Paints with the pointer held from cell to cell along `cells`, then lets go.
  void Paint(const std::vector<Vec2i>& cells) {
    for (Vec2i c : cells) PointAt(c.x, c.y, true);
    host_->input().FeedPointerButton(false);
    Step(3);
  }
  // Chooses a tile with the palette's buttons, as the designer does.
  void Choose(int palette, int code) {
    static const char* const kTabs[4] = {"EDITOR_PALETTE1", "EDITOR_PALETTE2", "EDITOR_PALETTE3", "EDITOR_PALETTE4"};
    Tap(scene().FindObjectByName(kTabs[palette]));
    const auto& buttons = palette == 0 ? editor().ButtonTileGround : palette == 1 ? editor().ButtonTileWall
                          : palette == 2 ? editor().ButtonTileBlock : editor().ButtonTileTank;
    Tap(buttons[static_cast<std::size_t>(code)]);
  }

  // The player's tap: pointer down and up over the widget's centre.
  bool Tap(const GameObject* widget) {
    if (!widget) return false;
    const Canvas* canvas = CanvasOf(widget);
    UiPlacement p = PlaceWidget(widget, engine().screenSize());
    if (!canvas || !p.valid) return false;
    host_->Click(CanvasToScreen(*canvas, p.rect.center(), engine().screenSize()));
    Step(2);
    return true;
  }
  bool Tap(const std::string& name) { return Tap(scene().FindObjectByName(name)); }
  void Press(Key k) {
    host_->PressKey(k);
    Step();
  }
  // Types into a field and leaves it, as the keyboard does.
  // The map settings are opened first when the field is on them.
  void Enter(InputField* f, const std::string& text) {
    if (!f->gameObject()->activeInHierarchy()) Tap("Settings");
    f->BeginEdit();
    f->SetText(text);
    f->EndEdit();
    Step();
  }
  bool Shown(const GameObject* o) const { return o && o->activeInHierarchy(); }
  EventSystem& events() { return events_; }
  // Tab until `widget` has the keyboard focus; false when it never gets it.
  bool TabTo(const GameObject* widget) {
    for (int i = 0; i < 200; ++i) {
      if (events_.focused() && events_.focused()->gameObject() == widget) return true;
      Press(Key::Tab);
    }
    return false;
  }

  TempFolder folder;

 private:
  std::unique_ptr<HeadlessHost> host_;
  EventSystem events_;
};

// A w x h desert map with nothing on it.
inline MapData Blank(int w = 10, int h = 10) {
  MapData m;
  m.sizeX = w;
  m.sizeY = h;
  const auto n = static_cast<std::size_t>(w * h);
  m.grounds.assign(n, 0);
  m.walls.assign(n, 0);
  m.blocks.assign(n, 0);
  m.tanks.assign(n, 0);
  return m;
}

}  // namespace gb::testing
