#pragma once
// Reading a scenario command's words: numbers that must be finite, counts, booleans, objects by
// path (with "Name#N" for the N-th of several copies, or "nearest TAG"), and components by type.
// Every reader reports a failure at the current line that names the command's form.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "scenario/ScenarioCommands.h"

namespace hs {

class Component;
class GameObject;

// Plain parsing, no reporting. Numbers must be finite and use all of the word.
bool parseScenarioFloat(const std::string& s, float& out);
bool parseScenarioInt(const std::string& s, int32_t& out);
bool parseScenarioBool(const std::string& s, bool& out);
std::string scenarioNumberText(float f);
std::string scenarioBoolText(bool b);

// How many frames of `frameSeconds` cover `seconds` (as Runtime::seconds rounds); false when the
// count does not fit a frame counter.
bool scenarioFrameCount(double seconds, double frameSeconds, int32_t& frames);

// Runs frames until `done` holds or `limit` seconds of frame time have passed; true when it held.
// `done` is checked before the first frame too.
bool runScenarioFramesUntil(ScenarioContext& context, float limit, const std::function<bool()>& done);

// The object a path names: "A/B/C" from a scene root; any part may be "Name#N", the N-th (from 1)
// object of that name at that level; "nearest TAG" (two words) is the active object with the tag
// closest to the bull in play (or to the world origin when no bull runs).
GameObject* findScenarioObject(Runtime& runtime, const std::string& path, std::string& error);

class ScenarioArgs {
public:
  // `usage` is the command's form, e.g. "expect position PATH X Y Z [TOL]"; reading starts at
  // word `first`.
  ScenarioArgs(ScenarioContext& context, const std::vector<std::string>& words, std::size_t first,
               std::string usage);

  bool object(GameObject*& out);
  // The last object's path as the scenario wrote it ("Civilian#2", "nearest Human").
  const std::string& lastPath() const { return lastPath_; }
  // The component of the named type on the object; fails naming the type when there is none.
  bool component(GameObject& object, Component*& out, std::string* typeName = nullptr);
  bool word(std::string& out, const char* what);
  bool number(float& out, const char* what);
  bool nonNegative(float& out, const char* what);
  bool count(int32_t& out, const char* what);
  bool boolean(bool& out, const char* what);
  bool vec(float* out, int n);
  // An optional last number (a tolerance, a yaw, a time limit); `fallback` when absent.
  bool optionalNumber(float& out, float fallback, const char* what, bool nonNegativeOnly);
  // No words left over.
  bool end();
  bool more() const { return next_ < words_.size(); }

  bool fail(const std::string& why);

private:
  ScenarioContext& context_;
  const std::vector<std::string>& words_;
  std::size_t next_;
  std::string usage_;
  std::string lastPath_;
};

}  // namespace hs
