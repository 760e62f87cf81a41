/*
 * Plays 95 seconds of a mission and prints its state once a second for a person to read. It holds
 * no expectations of its own, so the printed trace is its result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "GameplayFixture.h"
#include "gameplay/CharacterControl.h"
#include "platform/log/Log.h"
#include "platform/world/NavMeshAgent.h"

namespace hs::test {
namespace {

TEST(Smoke, Loads) {
  GameplayFixture f;
  // LEVEL picks a challenge and its absence the free mission; text that is not a number becomes 0.
  if (std::getenv("LEVEL")) f.challenge(std::atoi(std::getenv("LEVEL"))); else f.freeMission();
  f.frames(2);
  for (const auto& l : f.rt().log.lines()) std::cout << Log::levelName(l.level) << ": " << l.text << "\n";
  f.manager().StartGame();
  // Only the presence of NOPILOT counts, so even an empty value switches the autopilot off.
  Autopilot::engaged = !std::getenv("NOPILOT");
  for (int s = 0; s < 95; ++s) {
    f.seconds(1);
    Vec3 p = f.manager().bull()->transform().position();
    auto humans = f.engine().findAllWithTag("Human");
    std::cout << "t=" << s << " bull " << p.x << "," << p.y << "," << p.z << " in " << VirtualJoystick::inputVector.x << ","
              << VirtualJoystick::inputVector.y << " humans " << humans.size() << " coins " << f.prefs().getInt("Coins")
              << " timer " << f.text(kTimer) << " kills " << f.text(kKills) << " over " << f.manager().gameOver();
    // The list may be empty, and the first human is read only when there is one.
    if (!humans.empty()) {
      Vec3 h = humans[0]->transform().position();
      auto* a = humans[0]->getComponent<NavMeshAgent>();
      std::cout << " h0 " << h.x << "," << h.y << "," << h.z << " rem " << a->remainingDistance();
    }
    std::cout << "\n";
  }
  for (const auto& l : f.rt().log.lines()) std::cout << Log::levelName(l.level) << ": " << l.text << "\n";
}

}  // namespace
}  // namespace hs::test
