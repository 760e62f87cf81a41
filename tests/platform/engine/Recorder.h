#pragma once
// A component that writes every hook it receives into a shared list, so a test can compare the
// whole sequence at once.

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Runtime.h"

namespace hs::test {

inline std::vector<std::string>& calls() {
  static std::vector<std::string> list;
  return list;
}

class Recorder : public Component {
public:
  static constexpr std::string_view kTypeName = "Recorder";
  std::string label = "?";
  int32_t value = 0;
  Ref<GameObject> activateOnWake;
  Ref<GameObject> deactivateOnWake;

  static void describe(Schema<Recorder>& s) {
    s.field("label", &Recorder::label);
    s.field("value", &Recorder::value);
    s.field("activateOnWake", &Recorder::activateOnWake);
    s.field("deactivateOnWake", &Recorder::deactivateOnWake);
    s.op("Ping", &Recorder::Ping);
    s.op("Add", &Recorder::Add);
  }

  void awake() override {
    note("awake");
    if (activateOnWake) activateOnWake->setActive(true);
    if (deactivateOnWake) deactivateOnWake->setActive(false);
  }
  void onEnable() override { note("enable"); }
  void start() override { note("start value=" + std::to_string(value)); }
  void fixedUpdate() override { note("fixed"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

  void Ping() { note("Ping"); }
  void Add(int32_t n) { note("Add " + std::to_string(n)); }

  void note(const std::string& what) { calls().push_back(label + ":" + what); }
};

// Only an update hook: what most gameplay components look like to the frame loop.
class Ticker : public Component {
public:
  static constexpr std::string_view kTypeName = "Ticker";
  int ticks = 0;
  void update() override { ++ticks; }
};

struct Fixture {
  explicit Fixture(std::filesystem::path content = {}) : runtime(makeOptions(std::move(content))) {
    runtime.types.add<Recorder>();
    runtime.types.add<Ticker>();
    calls().clear();
  }
  static RuntimeOptions makeOptions(std::filesystem::path content) {
    RuntimeOptions o;
    o.contentDir = std::move(content);
    o.echoLog = false;
    return o;
  }
  Engine& engine() { return *runtime.engine; }
  // Only the calls whose text contains `filter`, to keep long sequences readable.
  static std::vector<std::string> only(const std::string& filter) {
    std::vector<std::string> out;
    for (const auto& c : calls())
      if (c.find(filter) != std::string::npos) out.push_back(c);
    return out;
  }
  Runtime runtime;
};

}  // namespace hs::test
