#include "solver/fixed_parts.hpp"

#include <algorithm>
#include <vector>

#include "board/map_player.hpp"
#include "data/campaign_data.hpp"
#include "engine/camera.hpp"
#include "engine/scene.hpp"
#include "engine/audio.hpp"
#include "engine/ui/graphic.hpp"
#include "rules/game_flow.hpp"
#include "screens/replay_session.hpp"

namespace gb {

int KeepFixedPartsOutOfSnapshots(Scene& scene, bool endPanels) {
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
  // Scaled once; its buttons only change under the pointer.
  mark(board->buttonHolder);
  // The pause menu, the hint and the restart question: shown only by the
  // menu buttons (the board's own paused flag is in the state key).
  for (GameObject* p : board->menuPanels) mark(p);
  // The undo and redo counts: written only by the undo history, which the
  // search turns off.
  if (board->undoAmount) mark(board->undoAmount->gameObject()->parent());
  // The restart button (a button, never pressed).
  if (GameObject* canvas = board->victoryPanel ? board->victoryPanel->parent() : nullptr) {
    std::vector<GameObject*> open(canvas->children().begin(), canvas->children().end());
    while (!open.empty()) {
      GameObject* c = open.back();
      open.pop_back();
      if (c->name == "Restart button")
        mark(c);
      else
        open.insert(open.end(), c->children().begin(), c->children().end());
    }
  }
  // The sounds: the one rule that asks whether a sound is playing decides
  // whether to start the ice sound again, nothing on the board.
  GameFlow* rules = scene.FindObjectOfType<GameFlow>();
  if (rules)
    for (AudioSource* sound : rules->sounds) {
      if (!sound) continue;
      GameObject* o = sound->gameObject();
      mark(o->parent() && o->parent()->name == "Sounds" ? o->parent() : o);
    }
  // The pictures of lasers and hits: they grow or fade and then remove
  // themselves; no rule looks at them (a shot's work is done as the beam
  // is traced). Left out, and removed by every restore: a branch never
  // sees the pictures of another.
  if (rules && rules->pictures) {
    mark(rules->pictures);
    rules->pictures->SetChildrenDroppedByRestore(true);
  }
  // The end panels: shown, and filled in, only when the level ends, which
  // ends a branch of the search. BoardSaves puts them back.
  if (endPanels)
    for (GameObject* p : {board->victoryPanel, board->newRecordPanel, board->defeatPanel}) mark(p);
  // The panel: map name, author, difficulty, best record, captions and
  // buttons are filled in when the board is set up. The counts that the
  // rules write after every action stay in.
  if (board->enemiesAmount) {
    const std::vector<const GameObject*> written = {
        board->energyAmount ? board->energyAmount->gameObject() : nullptr,
        board->gasAmount ? board->gasAmount->gameObject() : nullptr,
        board->enemiesAmount->gameObject(),
        board->beaconsAmount ? board->beaconsAmount->gameObject() : nullptr,
        board->currentRecord ? board->currentRecord->gameObject() : nullptr};
    if (GameObject* panel = board->enemiesAmount->gameObject()->parent())
      for (GameObject* c : panel->children())
        if (std::find(written.begin(), written.end(), c) == written.end()) mark(c);
  }
  return marked;
}

bool BoardSaves::Prepare(ReplaySession& session, std::string* whyNot) {
  Scene& scene = session.scene();
  session_ = &session;
  if (KeepFixedPartsOutOfSnapshots(scene, false) == 0) {
    if (whyNot) *whyNot = "not a level-player screen";
    return false;
  }
  // The end panels as they are before the level ends, with the board (and
  // nothing of what is left out already: that goes on as it is).
  withPanels_ = scene.Save(whyNot);
  if (!withPanels_) return false;
  KeepFixedPartsOutOfSnapshots(scene, true);
  return true;
}

void BoardSaves::Restore(const SceneSnapshot& saved) {
  Scene& scene = session_->scene();
  if (session_->Ended()) scene.Restore(*withPanels_);
  scene.Restore(saved);
  session_->MarkSettled();
}

}  // namespace gb
