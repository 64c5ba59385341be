/*
 * Assembles the whole scene of a playable level. The board comes first, because the impacts,
 * panel, pad, layout and notice all get pointers into it or its controls. The panel follows, and
 * the gamepad and layout are then wired to the widgets it created, so those steps can't move ahead
 * of it. The preferences for screen shake and colour-blind marks are read while building, and the
 * chosen picture set is handed to the board, the impacts and the marks alike, so that they match.
 */
#include "screens/level_player/level_player_screen.hpp"

#include <utility>

#include "art/board_pictures.hpp"
#include "board/map_player.hpp"
#include "data/data.hpp"
#include "data/preferences.hpp"
#include "engine/app_services.hpp"
#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "screens/common/music_player.hpp"
#include "screens/common/panel_style.hpp"
#include "screens/level_player/board_impacts.hpp"
#include "screens/level_player/colour_blind_overlay.hpp"
#include "screens/level_player/level_hint.hpp"
#include "screens/level_player/level_layout.hpp"
#include "screens/level_player/level_panel_widgets.hpp"
#include "screens/level_player/no_player_tank.hpp"
#include "screens/level_player/outcome_keys.hpp"
#include "screens/level_player/pad_play.hpp"
#include "screens/level_player/solution_show.hpp"
#include "session/level_board.hpp"

namespace gb {

namespace {

// The pictures and sounds of what happens on the board, beside it.
void BuildImpacts(Scene& s, MapPlayer& board, PictureSet pictures) {
  const BoardPictures& pic = BoardPicturesFor(s.engine().assets(), pictures);
  GameObject* o = s.CreateObject("Impacts");
  BoardImpacts* impacts = o->AddComponent<BoardImpacts>();
  impacts->board = &board;
  impacts->camera = board.maincamera;
  impacts->pictures = s.CreateObject("Impact pictures", o);
  const art::EffectSprites& fx = pic.objects.effects;
  impacts->explosion = fx.explosion;
  impacts->iceExplosion = fx.iceExplosion;
  impacts->smoke = fx.smoke;
  impacts->glare = fx.flash;
  impacts->white = fx.white;
  PrepareWallQuarters(s.engine().assets(), pic.tiles);
  impacts->screenShake = Preferences::Load(s.engine().services()).screenShake;
  // Gives each clip its own object and audio source under the impacts object, so the step sound
  // and the two stings don't share one source.
  auto source = [&](const char* name, ClipId clip) {
    AudioSource* a = s.CreateObject(name, o)->AddComponent<AudioSource>();
    a->clip = clip;
    return a;
  };
  impacts->step = source("Step sound", pic.sounds.step);
  impacts->victory = source("Victory sting", pic.sounds.victory);
  impacts->defeat = source("Defeat sting", pic.sounds.defeat);
  // The board reaches the effects through this pointer, set once the pictures and sounds above are
  // filled in.
  board.effects = impacts;
}

}  // namespace

void BuildLevelPlayerScreen(Scene& s) { BuildLevelPlayerScreen(s, s.engine().services().device.pictures); }

void BuildLevelPlayerScreen(Scene& s, PictureSet pictures) {
  const LevelBoard level = BuildLevelBoard(s, pictures);
  MapPlayer* board = level.board;
  BuildImpacts(s, *board, pictures);
  s.CreateObject("Music")->AddComponent<MusicPlayer>()->track = art::MusicTrack::Level;
  if (Preferences::Load(s.engine().services()).colourBlind) {
    const BoardPictures& pic = BoardPicturesFor(s.engine().assets(), pictures);
    // The overlay exists only when the preference is on. Its marks are looked up from the same
    // laser pictures it gets as beams, so both must come from one set.
    auto* overlay = s.CreateObject("Colour-blind marks")->AddComponent<ColourBlindOverlay>();
    overlay->beams = pic.objects.lasers;
    overlay->marks = art::ColourBlindMarksFor(s.engine().assets(), pic.objects.lasers);
  }

  // The panel, the control buttons, the pause menu and the end panels.
  const PanelStyle st = GamePanelStyle(s.engine().assets());
  GameObject* canvasObject = s.CreateObject("Canvas");
  canvasObject->AddComponent<RectTransform>()->SetStretch();
  const Canvas* canvas = canvasObject->AddComponent<Canvas>();
  const LevelPanelParts panel = BuildLevelPanel(s, canvasObject, *board, *level.controls, st);
  PadPlay* pad = s.CreateObject("Game controller")->AddComponent<PadPlay>();
  pad->board = board;
  pad->controls = level.controls;
  // Found by type, since the panel's parts don't carry it; the lookup has to come after
  // BuildLevelPanel. PadPlay leaves out undo and redo if this is null.
  pad->history = s.FindObjectOfType<OutcomeKeys>(true);
  {
    // The hint button in the pad, beside the fire button it may flash.
    GameObject* buttons = panel.widgets->buttonHolder;
    Button* fire = nullptr;
    // Matched by object name: if the button is renamed, `fire` stays null and the hint is built
    // without it.
    for (GameObject* c : buttons->children())
      if (c->name == "Fire") fire = c->GetComponent<Button>();
    pad->hint = BuildLevelHint(s, buttons, fire, *board, *level.controls, st);
  }

  LevelLayout* layout = canvasObject->AddComponent<LevelLayout>();
  layout->camera = board->maincamera;
  layout->canvas = canvas;
  layout->side = panel.side;
  layout->controls = panel.controlArea;
  const LevelPanelWidgets& w = *panel.widgets;
  // Each counter label goes in with the text it has at this point, as the panel built it.
  layout->counters = {{w.enemiesAmount, w.enemiesAmount->text}, {w.beaconsAmount, w.beaconsAmount->text}};
  layout->heading = w.mapInfo;
  layout->headingName = w.mapname;
  layout->belowHeading = panel.belowHeading;

  // A map without the player's tank says so, over everything else.
  BuildNoPlayerTankNotice(s, canvasObject, *board, st);

  // The editor's check sent its found line along: it is played out once.
  Data& data = Data::Instance();
  // The exchange takes the actions out and leaves the editor's list empty. A line of 12 actions
  // goes to SolutionShow whole, and the next build of this screen finds none and adds no playback.
  // Outside a test play the list is left alone.
  if (data.testPlay && !data.editor.solution.empty())
    s.CreateObject("Solution")->AddComponent<SolutionShow>()->actions = std::exchange(data.editor.solution, {});
}

}  // namespace gb
