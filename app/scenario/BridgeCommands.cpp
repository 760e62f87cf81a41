/*
 * Registers the scenario commands that print or check what a run has recorded: the lines of its
 * recording bridge and the URLs its opener opened. A handler reads its words first and only then
 * looks at the recorder, which a run may lack, so a malformed line is reported before a missing
 * recorder.
 */
#include <algorithm>
#include <ostream>

#include "platform/bridge/RecordingBridge.h"
#include "platform/services/UrlOpener.h"
#include "scenario/RunnerCommands.h"
#include "scenario/ScenarioArgs.h"

namespace hs {

void addBridgeCommands(ScenarioCommands& commands) {
  commands.add("print bridge", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "print bridge");
    if (!args.end()) return false;
    if (!c.bridge) return c.fail("this run has no recording bridge");
    for (const auto& line : c.bridge->lines()) c.out << "bridge " << line << "\n";
    return true;
  });
  commands.add("expect bridge-call", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "expect bridge-call \"LINE\"");
    std::string line;
    if (!args.word(line, "LINE") || !args.end()) return false;
    if (!c.bridge) return c.fail("this run has no recording bridge");
    const auto& lines = c.bridge->lines();
    // The whole line has to match; part of a recorded call does not count. Neither position nor
    // repetition matters, so one equal line anywhere is enough.
    return std::find(lines.begin(), lines.end(), line) != lines.end() ||
           c.fail("expected the bridge call \"" + line + "\" (" + std::to_string(lines.size()) +
                  " recorded; print bridge shows them)");
  });
  commands.add("expect opened", [](ScenarioContext& c, const std::vector<std::string>& w) {
    ScenarioArgs args(c, w, 2, "expect opened \"URL\"");
    std::string url;
    if (!args.word(url, "URL") || !args.end()) return false;
    if (!c.opener) return c.fail("this run has no recording URL opener");
    const auto& opened = c.opener->opened;
    if (std::find(opened.begin(), opened.end(), url) != opened.end()) return true;
    // back() is read only when the list has an entry, as it is undefined on an empty vector.
    return c.fail("expected \"" + url + "\" to be opened, " +
                  (opened.empty() ? std::string("nothing was") : "the last opened was \"" + opened.back() + "\""));
  });
}

}  // namespace hs
