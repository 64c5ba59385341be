#include "solver/fixed_parts.hpp"

#include "board/map_player.hpp"
#include "data/campaign_data.hpp"
#include "engine/audio.hpp"
#include "engine/camera.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/tile_layer.hpp"
#include "movement/tank_animation.hpp"
#include "rules/game_flow.hpp"
#include "session/replay_session.hpp"

namespace gb {

int KeepFixedPartsOutOfSnapshots(Scene& scene) {
  MapPlayer* board = scene.FindObjectOfType<MapPlayer>();
  if (!board) return 0;
  int marked = 0;
  auto mark = [&marked](GameObject* o) {
    if (!o || o->keptOutOfSnapshotsSelf()) return;
    o->SetKeptOutOfSnapshots(true);
    ++marked;
  };

  // Read when the board is set up and written by a victory, which ends a
  // branch of the search (and by the new-record button, never pressed).
  // It must sit on an object of its own: the map record beside it changes.
  if (CampaignData* progress = scene.FindObjectOfType<CampaignData>(true))
    if (progress->gameObject()->components().size() == 1) mark(progress->gameObject());
  // Placed once, when the board is set up.
  if (board->maincamera) mark(board->maincamera->gameObject());
  // The sounds: the one rule that asks whether a sound is playing decides
  // whether to start the ice sound again, nothing on the board.
  GameFlow* rules = scene.FindObjectOfType<GameFlow>();
  if (rules)
    for (AudioSource* sound : rules->sounds) {
      if (!sound) continue;
      GameObject* o = sound->gameObject();
      mark(o->parent() && o->parent()->name == "Sounds" ? o->parent() : o);
    }
  // The pictures of a tank's cannon and treads: its animation shows them by
  // facing and idle frame, and no rule reads them (the facing is the
  // animation's own, which is saved). Tanks are never destroyed, only
  // deactivated, so the parts stay with their tank.
  for (GameObject* o : board->gameObject()->children()) {
    const TankAnimation* animation = o->GetComponent<TankAnimation>();
    if (!animation) continue;
    for (SpriteRenderer* part : {animation->cannon, animation->tread}) {
      GameObject* p = part ? part->gameObject() : nullptr;
      if (p && p->parent() == o && p->components().size() == 1 && p->children().empty()) mark(p);
    }
  }
  // The terrain's pictures: the rules read the map record's codes, never
  // the tiles (the board draws them from the codes when they change).
  for (TileLayer* layer : board->tilemaps)
    if (layer && layer->gameObject()->components().size() == 1 && layer->gameObject()->children().empty())
      mark(layer->gameObject());
  // The pictures of lasers and hits: they grow or fade and then remove
  // themselves; no rule looks at them (a shot's work is done as the beam
  // is traced). Left out, and removed by every restore: a branch never
  // sees the pictures of another.
  if (rules && rules->pictures) {
    mark(rules->pictures);
    rules->pictures->SetChildrenDroppedByRestore(true);
  }
  return marked;
}

bool BoardSaves::Prepare(ReplaySession& session, std::string* whyNot) {
  session_ = &session;
  if (KeepFixedPartsOutOfSnapshots(session.scene()) == 0) {
    if (whyNot) *whyNot = "not a level-player screen";
    return false;
  }
  // Every restore would remove them again, unseen.
  if (GameFlow* rules = session.scene().FindObjectOfType<GameFlow>()) rules->showsBeams = false;
  return true;
}

void BoardSaves::Restore(const SceneSnapshot& saved) {
  session_->scene().Restore(saved);
  session_->MarkSettled();
}

}  // namespace gb
