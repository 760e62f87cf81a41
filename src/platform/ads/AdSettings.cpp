/*
 * Turns the "ads" object of a JSON settings file into checked values, driven by tables that pair
 * each setting name with the member it fills. load() opens the file and hands the object to
 * parse(), which checks the key, then each id, then the pairs that must differ, then the
 * simulation numbers. A bad value is logged and does not stop the rest: keys and ids end up empty,
 * numbers keep their defaults. units() and idNamed() walk the same id table, so a new placement
 * needs its row there to be read, listed or found.
 */
#include "platform/ads/AdSettings.h"

#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace hs {

namespace {

constexpr std::size_t kSdkKeyLength = 86;
constexpr std::size_t kAdUnitIdLength = 16;

struct IdField {
  const char* name;
  std::string AdSettings::*member;
  AdFormat format;
};
constexpr IdField kIdFields[] = {
    {"interstitialAdUnitId", &AdSettings::interstitialAdUnitId, AdFormat::Interstitial},
    {"rewardedAdUnitId", &AdSettings::rewardedAdUnitId, AdFormat::Rewarded},
    {"bannerAdUnitId", &AdSettings::bannerAdUnitId, AdFormat::Banner},
    {"secondBannerAdUnitId", &AdSettings::secondBannerAdUnitId, AdFormat::Banner},
    {"mrecAdUnitId", &AdSettings::mrecAdUnitId, AdFormat::MRec},
    {"secondMrecAdUnitId", &AdSettings::secondMrecAdUnitId, AdFormat::MRec},
};

// Pairs that must differ: the network tells the two adverts of each pair apart by their ids.
constexpr std::pair<const char*, const char*> kDistinct[] = {
    {"interstitialAdUnitId", "rewardedAdUnitId"},
    {"bannerAdUnitId", "secondBannerAdUnitId"},
    {"mrecAdUnitId", "secondMrecAdUnitId"},
};

// Both limits are inclusive, and each number is checked on its own; parse() compares the minimum
// and maximum pairs afterwards.
struct NumberField {
  const char* name;
  double AdSimulation::*member;
  double min, max;
};
constexpr NumberField kNumbers[] = {
    {"initSeconds", &AdSimulation::initSeconds, 0, 60},
    {"fillRate", &AdSimulation::fillRate, 0, 1},
    {"loadSecondsMin", &AdSimulation::loadSecondsMin, 0, 60},
    {"loadSecondsMax", &AdSimulation::loadSecondsMax, 0, 60},
    {"timeoutShare", &AdSimulation::timeoutShare, 0, 1},
    {"networkErrorShare", &AdSimulation::networkErrorShare, 0, 1},
    {"displayFailRate", &AdSimulation::displayFailRate, 0, 1},
    {"clickRate", &AdSimulation::clickRate, 0, 1},
    {"revenueReportRate", &AdSimulation::revenueReportRate, 0, 1},
    {"revenueMin", &AdSimulation::revenueMin, 0, 100},
    {"revenueMax", &AdSimulation::revenueMax, 0, 100},
    {"bannerRefreshSeconds", &AdSimulation::bannerRefreshSeconds, 1, 3600},
    {"closeAfterSeconds", &AdSimulation::closeAfterSeconds, 0, 60},
    {"rewardSeconds", &AdSimulation::rewardSeconds, 0, 120},
    {"unattendedSeconds", &AdSimulation::unattendedSeconds, 0, 120},
};

// Stream output keeps the log short: 60 prints as "60", where std::to_string would give
// "60.000000".
std::string number(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// True for an empty string, so both callers test the length first.
bool allOf(const std::string& s, bool (*ok)(char)) {
  for (char c : s)
    if (!ok(c)) return false;
  return true;
}

}  // namespace

bool AdSettings::validSdkKey(const std::string& key) {
  return key.size() == kSdkKeyLength && allOf(key, [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
         });
}

bool AdSettings::validAdUnitId(const std::string& id) {
  // Capital letters are refused: sixteen characters with one 'A' among them fail.
  return id.size() == kAdUnitIdLength &&
         allOf(id, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

AdSettings AdSettings::load(const std::filesystem::path& settingsFile, Log& log) {
  std::ifstream in(settingsFile);
  // With exceptions turned off, a missing file or broken JSON gives a discarded value, which the
  // next test catches. The settings returned then have no key or ids, but keep the default
  // simulation.
  nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
  if (!in || all.is_discarded() || !all.is_object() || !all.contains("ads") || !all["ads"].is_object()) {
    log.error("Ad settings: " + settingsFile.string() + " has no \"ads\" object; adverts are off");
    return {};
  }
  return parse(all["ads"], log);
}

AdSettings AdSettings::parse(const nlohmann::json& ads, Log& log) {
  AdSettings s;
  // A missing name and a value that is not a string both read as empty, which the checks below
  // refuse and log.
  auto text = [&](const char* name) -> std::string {
    auto it = ads.find(name);
    return it != ads.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  // The key itself never goes into the log: only what is wrong with it.
  s.sdkKey = text("sdkKey");
  if (!validSdkKey(s.sdkKey)) {
    log.error("Ad settings: \"sdkKey\" must be 86 letters, digits, '-' or '_' (it has " +
              std::to_string(s.sdkKey.size()) + " characters); refused, adverts are off");
    s.sdkKey.clear();
  }
  for (const IdField& f : kIdFields) {
    std::string id = text(f.name);
    if (validAdUnitId(id)) {
      s.*f.member = id;
    } else {
      log.error(std::string("Ad settings: \"") + f.name + "\" must be 16 lowercase hexadecimal digits, not '" + logValue(id) +
                "'; refused, that placement stays empty");
    }
  }
  for (const auto& [a, b] : kDistinct) {
    std::string ida = s.idNamed(a), idb = s.idNamed(b);
    // Two refused ids are both empty and would count as equal, so empties are skipped. In a real
    // clash the first of the pair keeps its id and the second is cleared.
    if (!ida.empty() && ida == idb) {
      log.error(std::string("Ad settings: \"") + a + "\" and \"" + b + "\" must differ; \"" + b + "\" refused");
      for (const IdField& f : kIdFields)
        if (std::string_view(f.name) == b) (s.*f.member).clear();
    }
  }
  if (auto sim = ads.find("simulation"); sim != ads.end() && sim->is_object()) {
    for (const NumberField& f : kNumbers) {
      auto it = sim->find(f.name);
      // An absent number keeps its default without a log line.
      if (it == sim->end()) continue;
      // The type is tested first because get<double>() throws on a value that is not a number.
      if (!it->is_number() || it->get<double>() < f.min || it->get<double>() > f.max) {
        log.error(std::string("Ad settings: simulation \"") + f.name + "\" must be a number from " +
                  number(f.min) + " to " + number(f.max) + "; the default stays");
        continue;
      }
      s.simulation.*f.member = it->get<double>();
    }
  }
  // Done after the loop because one end may be set without the other: loadSecondsMin 5 with the
  // default maximum of 1.8 raises the maximum to 5.
  if (s.simulation.loadSecondsMax < s.simulation.loadSecondsMin) s.simulation.loadSecondsMax = s.simulation.loadSecondsMin;
  if (s.simulation.revenueMax < s.simulation.revenueMin) s.simulation.revenueMax = s.simulation.revenueMin;
  return s;
}

// The result follows the order of the id table, and each entry is a copy.
std::vector<std::pair<std::string, AdFormat>> AdSettings::units() const {
  std::vector<std::pair<std::string, AdFormat>> out;
  for (const IdField& f : kIdFields)
    if (!(this->*f.member).empty()) out.emplace_back(this->*f.member, f.format);
  return out;
}

std::string AdSettings::idNamed(const std::string& name) const {
  for (const IdField& f : kIdFields)
    if (name == f.name) return this->*f.member;
  return {};
}

}  // namespace hs
