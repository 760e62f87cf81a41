#pragma once
// What a page can read of the game in play, for the browser tests: the page has no scenario
// runner beside the live game, so each frame leaves the bull's place, how often it attacked and
// what it takes from the stick in `Module.hsBull`. Nothing outside a browser build.

namespace hs {

class PageReport {
public:
  void frame();
};

}  // namespace hs
