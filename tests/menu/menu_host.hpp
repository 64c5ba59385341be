#pragma once
// Screen 0 on a headless host, as the player meets it: a user folder and a
// packaged-data folder of its own, the widget system routing clicks, and
// helpers to lay down progress, settings and map files first.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/campaign_data.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/map_format.hpp"
#include "data/save_system.hpp"
#include "data/settings_data.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/scroll_view.hpp"
#include "platform/headless/headless.hpp"
#include "screens/common/button_locker.hpp"
#include "screens/level_select/button_map_loader.hpp"
#include "screens/main_menu/main_menu.hpp"
#include "screens/screens.hpp"
#include "../data/temp_folder.hpp"

namespace gb::testing {

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline MapData NamedMap(const std::string& name, int difficulty = 0) {
  MapData m;
  m.MAP_NAME = {name, name + " (pt)"};
  m.mapauthor = "Ana";
  m.difficulty = difficulty;
  return m;
}

class MenuHost {
 public:
  // `packaged`: the packaged-data folder to read (the build's own, say);
  // empty gives the host one of its own.
  explicit MenuHost(Vec2 screen = {1280, 720}, const std::string& packaged = "") {
    std::filesystem::create_directories(folder / "user");
    std::filesystem::create_directories(folder / "packaged");
    HeadlessHost::Options o;
    o.userDataFolder = folder / "user";
    o.packagedDataFolder = packaged.empty() ? folder / "packaged" : packaged;
    o.projectDataFolder = folder / "project";
    host_ = std::make_unique<HeadlessHost>(o);
    host_->engine().SetScreenSize(screen);
    events_.Install(host_->engine());
    Data::Reset();
  }
  ~MenuHost() { host_.reset(); }  // the screen goes before its folder
  MenuHost(const MenuHost&) = delete;
  MenuHost& operator=(const MenuHost&) = delete;

  HeadlessHost& host() { return *host_; }
  AppServices& services() { return host_->services(); }
  Scene& scene() { return host_->scene(); }
  EventSystem& events() { return events_; }
  MainMenu& menu() { return *scene().FindObjectOfType<MainMenu>(true); }

  // Files, before the menu opens.
  void CampaignMap(int id, MapData m) {
    m.mapID = id;
    m.campaignmap = true;
    WriteFile(SaveSystem::MapReadPath(services(), id, true), MapFormat(m).Encode());
  }
  void CustomMap(int id, MapData m) {
    m.mapID = id;
    m.campaignmap = false;
    WriteFile(SaveSystem::MapReadPath(services(), id, false), MapFormat(m).Encode());
  }
  void Progress(const CampaignData& c) { WriteFile(SaveSystem::CampaignPath(services()), c.ToFormat().Encode()); }
  void Settings(const SettingsData& s) { WriteFile(SaveSystem::SettingsPath(services()), s.ToFormat().Encode()); }
  static CampaignData FreshProgress(int stars = 0, int tutorialStars = 0) {
    CampaignData c;
    c.SetFresh();
    c.stars = stars;
    c.tutorialStars = tutorialStars;
    return c;
  }

  // Opens screen 0 and runs its first frame (every start).
  void Open() {
    RegisterScreens(host_->engine());
    host_->engine().OpenScreen(0);
    Step();
  }
  void Step(int n = 1) { host_->Step(n); }

  // The player's tap: pointer down and up over the widget's centre.
  bool Tap(const GameObject* widget) {
    const Canvas* canvas = CanvasOf(widget);
    UiPlacement p = PlaceWidget(widget, host_->engine().screenSize());
    if (!canvas || !p.valid) return false;
    host_->Click(CanvasToScreen(*canvas, p.rect.center(), host_->engine().screenSize()));
    Step();
    return true;
  }
  void Press(Key k) {
    host_->PressKey(k);
    Step();
  }

  ButtonMapLoader* Level(int id, bool campaign) {
    for (ButtonMapLoader* b : scene().FindObjectsOfType<ButtonMapLoader>(true))
      if (b->mapID == id && b->campaignMap == campaign) return b;
    return nullptr;
  }
  // Button children by index path, as the loader reads them.
  static Graphic* Picture(ButtonMapLoader* b, std::size_t a, std::size_t c) {
    GameObject* o = b->gameObject()->GetChild(a);
    o = o ? o->GetChild(c) : nullptr;
    return o ? o->GetComponent<Graphic>() : nullptr;
  }
  static std::string Text(ButtonMapLoader* b, std::size_t a) {
    GameObject* o = b->gameObject()->GetChild(a);
    Label* l = o ? o->GetComponent<Label>() : nullptr;
    return l ? l->text : std::string();
  }

  TempFolder folder;

 private:
  std::unique_ptr<HeadlessHost> host_;
  EventSystem events_;
};

}  // namespace gb::testing
