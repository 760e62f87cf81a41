// Scenario commands of the advertising module: the script plays the ad network (fills, failures,
// the end of the advert on screen) and checks what the network was asked and what it shows.
//
//   ads fill FORMAT [ID]        the oldest load in flight of FORMAT fills (or the unit ID does)
//   ads fail FORMAT CODE [ID]   it fails with the error code's symbolic name (NO_FILL, ...)
//   ads finish                  the advert on screen runs to its end: revenue, reward, closed
//   ads revenue | ads reward | ads click | ads close
//   ads displayfail [CODE]      the advert on screen fails to display
//   ads event FORMAT reward|revenue|click [ID]   the network reports it, whatever is on screen
//   expect ads-loads FORMAT N   load requests received for FORMAT since the game began
//   expect ads-shown FORMAT N   adverts of FORMAT put on screen
//   expect ad-visible FORMAT ID true/false   a banner or medium rectangle is on screen
//   expect ad-showing FORMAT|none            the full-screen advert up now
//   print ads                   the network's state

#include <ostream>
#include <string>

#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/engine/Runtime.h"
#include "scenario/ScenarioCommands.h"

namespace hs {

namespace {

ScriptedAdNetwork* scripted(ScenarioContext& c) {
  auto* net = dynamic_cast<ScriptedAdNetwork*>(c.runtime.ads.get());
  if (!net) c.fail("this game runs without the scripted ad network");
  return net;
}

bool format(ScenarioContext& c, const std::string& word, AdFormat& out) {
  if (auto f = parseAdFormat(word)) {
    out = *f;
    return true;
  }
  return c.fail("'" + word + "' is not an advert format (interstitial, rewarded, banner, mrec)");
}

// An ad unit by the name of its setting ("mrecAdUnitId") or by the id itself.
std::string unitId(const AdNetwork& net, const std::string& word) {
  std::string named = net.settings().idNamed(word);
  return named.empty() ? word : named;
}

// The unit a format's events come from unless the scenario names one: the main placement's.
std::string mainUnit(const AdSettings& s, AdFormat f) {
  switch (f) {
    case AdFormat::Interstitial: return s.interstitialAdUnitId;
    case AdFormat::Rewarded: return s.rewardedAdUnitId;
    case AdFormat::Banner: return s.bannerAdUnitId;
    case AdFormat::MRec: return s.mrecAdUnitId;
  }
  return {};
}

bool needs(ScenarioContext& c, const std::vector<std::string>& w, std::size_t n) {
  if (w.size() >= n) return true;
  return c.fail("'" + w[0] + " " + w[1] + "' needs " + std::to_string(n - 2) + " argument(s)");
}

bool adsCommand(ScenarioContext& c, const std::vector<std::string>& w) {
  if (w.size() < 2)
    return c.fail("'ads' needs a command: fill, fail, finish, revenue, reward, click, close, displayfail, event");
  ScriptedAdNetwork* net = scripted(c);
  if (!net) return false;
  const std::string& what = w[1];
  AdFormat f{};
  auto onScreen = [&]() -> bool {
    if (net->fullScreen()) return true;
    return c.fail("'ads " + what + "': no full-screen advert is up");
  };
  if (what == "fill" || what == "fail") {
    std::size_t idAt = what == "fill" ? 3 : 4;
    if (!needs(c, w, idAt) || !format(c, w[2], f)) return false;
    AdErrorCode code = AdErrorCode::NoFill;
    if (what == "fail") {
      auto parsed = parseAdErrorCode(w[3]);
      if (!parsed) return c.fail("'" + w[3] + "' is not an error code name (NO_FILL, NETWORK_TIMEOUT, ...)");
      code = *parsed;
    }
    if (w.size() > idAt) {
      std::string id = unitId(*net, w[idAt]);
      if (what == "fill") net->fill(id, f); else net->failLoad(id, f, code);
      return true;
    }
    bool done = what == "fill" ? net->fillPending(f) : net->failPending(f, code);
    return done || c.fail("'ads " + what + "': no " + std::string(adFormatName(f)) + " load is in flight");
  }
  if (what == "finish") return onScreen() && net->finish();
  if (what == "revenue") {
    if (!onScreen()) return false;
    net->reportFullScreenRevenue();
    return true;
  }
  if (what == "reward") {
    if (!onScreen()) return false;
    if (net->fullScreen()->format != AdFormat::Rewarded) return c.fail("'ads reward': the advert up is not rewarded");
    net->grantReward();
    return true;
  }
  if (what == "click") {
    if (!onScreen()) return false;
    net->click(net->fullScreen()->adUnitId, net->fullScreen()->format);
    return true;
  }
  if (what == "close") {
    if (!onScreen()) return false;
    net->closeFullScreen();
    return true;
  }
  if (what == "event") {
    // The network's own report, whatever is on screen: a handler's guards are what it tests.
    if (!needs(c, w, 4) || !format(c, w[2], f)) return false;
    if (w.size() > 5) return c.fail("'ads event' takes FORMAT reward|revenue|click [ID], not '" + w[5] + "' as well");
    std::string id = w.size() > 4 ? unitId(*net, w[4]) : mainUnit(net->settings(), f);
    if (id.empty()) return c.fail("'ads event': no " + std::string(adFormatName(f)) + " unit is configured; name one");
    if (w[3] == "reward") net->reportReward(id, f);
    else if (w[3] == "revenue") net->reportRevenue(id, f);
    else if (w[3] == "click") net->click(id, f);
    else return c.fail("'" + w[3] + "' is not an advert event (reward, revenue, click)");
    return true;
  }
  if (what == "displayfail") {
    if (!onScreen()) return false;
    AdErrorCode code = AdErrorCode::AdDisplayFailed;
    if (w.size() > 2) {
      auto parsed = parseAdErrorCode(w[2]);
      if (!parsed) return c.fail("'" + w[2] + "' is not an error code name");
      code = *parsed;
    }
    net->failDisplay(code);
    return true;
  }
  return c.fail("unknown ads command '" + what + "'");
}

bool expectCount(ScenarioContext& c, const std::vector<std::string>& w, bool loads) {
  AdNetwork* net = c.runtime.ads.get();
  AdFormat f{};
  if (!net) return c.fail("no ad network");
  if (!needs(c, w, 4) || !format(c, w[2], f)) return false;
  int found = loads ? net->loads(f) : net->shows(f);
  int wanted = std::stoi(w[3]);
  if (found == wanted) return true;
  return c.fail("expected " + w[3] + " " + std::string(adFormatName(f)) + (loads ? " loads" : " adverts shown") +
                ", found " + std::to_string(found));
}

bool expectVisible(ScenarioContext& c, const std::vector<std::string>& w) {
  AdNetwork* net = c.runtime.ads.get();
  AdFormat f{};
  if (!net) return c.fail("no ad network");
  if (!needs(c, w, 5) || !format(c, w[2], f)) return false;
  std::string id = unitId(*net, w[3]);
  bool found = net->isVisible(id) && net->unit(id)->format == f;
  bool wanted = w[4] == "true";
  if (found == wanted) return true;
  return c.fail("expected " + std::string(adFormatName(f)) + " " + w[3] + " visible " + w[4] + ", found " +
                (found ? "true" : "false"));
}

bool expectShowing(ScenarioContext& c, const std::vector<std::string>& w) {
  AdNetwork* net = c.runtime.ads.get();
  if (!net) return c.fail("no ad network");
  if (!needs(c, w, 3)) return false;
  std::string found = net->fullScreen() ? std::string(adFormatName(net->fullScreen()->format)) : "none";
  return found == w[2] || c.fail("expected " + w[2] + " on screen, found " + found);
}

bool printAds(ScenarioContext& c, const std::vector<std::string>&) {
  AdNetwork* net = c.runtime.ads.get();
  if (!net) return c.fail("no ad network");
  c.out << "ads: initialised " << (net->isInitialized() ? "yes" : "no") << ", on screen "
        << (net->fullScreen() ? adFormatName(net->fullScreen()->format) : "none");
  for (AdFormat f : kAllAdFormats)
    c.out << ", " << adFormatName(f) << " " << net->loads(f) << " loads " << net->shows(f) << " shown";
  c.out << "\n";
  return true;
}

}  // namespace

void addAdsCommands(ScenarioCommands& commands) {
  commands.add("ads", adsCommand);
  commands.add("expect ads-loads", [](ScenarioContext& c, const std::vector<std::string>& w) { return expectCount(c, w, true); });
  commands.add("expect ads-shown", [](ScenarioContext& c, const std::vector<std::string>& w) { return expectCount(c, w, false); });
  commands.add("expect ad-visible", expectVisible);
  commands.add("expect ad-showing", expectShowing);
  commands.add("print ads", printAds);
}

}  // namespace hs
