/*
 * Every update works out the note's visibility afresh from the two panels' own active flags,
 * keeping no state.
 */
#include "gameplay/RaceWaitingNote.h"

#include "platform/engine/GameObject.h"

namespace hs {

void RaceWaitingNote::update() {
  GameObject* n = note.get();
  const GameObject* racing = racingPanel.get();
  const GameObject* results = resultsPanel.get();
  if (!n || !racing || !results) return;
  n->setActive(!racing->activeSelf() && !results->activeSelf());
}

}  // namespace hs
