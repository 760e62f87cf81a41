#pragma once
// The cry a civilian gives as it falls: the female clip, or one of the three male clips at random.

namespace hs {

class Engine;

void playDeathCry(Engine& engine, bool female);

}  // namespace hs
