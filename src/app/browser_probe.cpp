#include "app/browser_probe.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/save_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "platform/sdl/sdl_host.hpp"
#include "session/replay.hpp"

namespace gb {

namespace {

SdlHost* probed = nullptr;
std::string answer;

// The widget named `name`, or showing the text `name`, that a tap would
// reach: the button it belongs to when it is a button's caption.
GameObject* FindShown(Scene& scene, const std::string& name) {
  for (const auto& o : scene.objects()) {
    if (!o->activeInHierarchy()) continue;
    const Label* l = o->GetComponent<Label>();
    if (o->name != name && !(l && l->text == name)) continue;
    for (GameObject* p = o.get(); p; p = p->parent())
      if (p->GetComponent<Button>()) return p;
    return o.get();
  }
  return nullptr;
}

std::string PageRect(GameObject* o) {
  Engine& e = probed->engine();
  const Canvas* c = CanvasOf(o);
  UiPlacement at = PlaceWidget(o, e.screenSize());
  if (!c || !at.valid) return "null";
  Vec2 a = probed->ScreenToWindow(CanvasToScreen(*c, {at.rect.x, at.rect.y}, e.screenSize()));
  Vec2 b = probed->ScreenToWindow(CanvasToScreen(*c, {at.rect.x + at.rect.w, at.rect.y + at.rect.h}, e.screenSize()));
  char out[160];
  std::snprintf(out, sizeof out, "{\"x\":%.1f,\"y\":%.1f,\"w\":%.1f,\"h\":%.1f}", std::min(a.x, b.x),
                std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
  return out;
}

}  // namespace

void InstallBrowserProbe(SdlHost& host) { probed = &host; }

}  // namespace gb

// "find:NAME" -> the widget's rectangle on the page in CSS pixels, or null;
// "state" -> the screen's number, whether the board has settled, whether
// the level has ended and the moves made; "solved:N" -> whether the stored progress has
// campaign map N solved.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gridbeam_probe(const char* what) {
  using namespace gb;
  answer = "null";
  if (!probed || !probed->engine().hasScene()) return answer.c_str();
  Scene& scene = probed->engine().scene();
  const std::string q = what ? what : "";
  if (q.rfind("find:", 0) == 0) {
    if (GameObject* o = FindShown(scene, q.substr(5))) answer = PageRect(o);
  } else if (q.rfind("solved:", 0) == 0) {
    const auto stored = SaveSystem::LoadCampaignData(probed->services());
    const std::size_t n = std::stoul(q.substr(7));
    const bool solved = stored && stored->solvedLevels && n < stored->solvedLevels->size() && (*stored->solvedLevels)[n];
    answer = solved ? "true" : "false";
  } else if (q == "state") {
    const bool level = scene.screenNumber() == 2;
    const int moves = level ? ReadBoard(scene).moves : 0;
    answer = "{\"screen\":" + std::to_string(scene.screenNumber()) +
             ",\"settled\":" + (level && BoardSettledOnce(scene) ? "true" : "false") +
             ",\"ended\":" + (level && LevelEnded(scene) ? "true" : "false") +
             ",\"moves\":" + std::to_string(moves) + "}";
  }
  return answer.c_str();
}
