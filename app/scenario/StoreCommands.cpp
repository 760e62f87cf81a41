// Scenario commands for the preferences store: a group of writes made as one change, and a
// report of stored values that reaches the output at once, so that a driver which kills the
// program knows which writes had returned before the kill.

#include <exception>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Runtime.h"
#include "scenario/ScenarioCommands.h"

namespace hs {

namespace {

// store set KIND KEY VALUE [KIND KEY VALUE ...]
bool storeSet(ScenarioContext& c, const std::vector<std::string>& w) {
  if (w.size() < 5 || (w.size() - 2) % 3 != 0) return c.fail("store set needs KIND KEY VALUE triples");
  PreferencesStore& prefs = *c.runtime.prefs;
  std::string bad;
  prefs.transaction([&] {
    for (std::size_t i = 2; i + 2 < w.size(); i += 3) {
      const std::string &kind = w[i], &key = w[i + 1], &value = w[i + 2];
      try {
        if (kind == "int") prefs.setInt(key, std::stoi(value));
        else if (kind == "float") prefs.setFloat(key, std::stof(value));
        else if (kind == "text") prefs.setString(key, value);
        else bad = "unknown kind " + kind;
      } catch (const std::exception&) {
        bad = "not a number: " + value;
      }
    }
  });
  return bad.empty() ? true : c.fail("store set: " + bad);
}

// store report KEY...: "store KEY=VALUE ... saved" (or "pending" while the disk refuses writes)
bool storeReport(ScenarioContext& c, const std::vector<std::string>& w) {
  const PreferencesStore& prefs = *c.runtime.prefs;
  c.out << "store";
  for (std::size_t i = 2; i < w.size(); ++i)
    c.out << ' ' << w[i] << '=' << (prefs.hasKey(w[i]) ? std::to_string(prefs.getInt(w[i])) : std::string("-"));
  c.out << (prefs.savePending() ? " pending" : " saved") << std::endl;
  return true;
}

}  // namespace

void addStoreCommands(ScenarioCommands& commands) {
  commands.add("store set", storeSet);
  commands.add("store report", storeReport);
}

}  // namespace hs
