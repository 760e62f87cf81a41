/*
 * Runs the game's frame and the life cycle of its objects. frame() sets the time once, then calls
 * the hooks through three lists of components, and leaves destroys and scene switches to the end,
 * when no list is being walked. A component gets into the lists by waking, being enabled, waiting
 * in the start queue and running start(). Hooks can enable, disable, create or destroy almost
 * anything, so the code sets its flags before calling them, checks Refs again afterwards and
 * blanks list entries instead of erasing them. Scenes own the root objects, and parents own their
 * children.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Assets.h"
#include "platform/engine/PhysicsBridge.h"
#include "platform/engine/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/services/UrlOpener.h"

namespace hs {

namespace {
// Tolerance for rounding in accumulated time: 0.0199995 s still counts as a full step of 0.02 s.
// Timed destroys use it too.
constexpr double kStepEpsilon = 1e-6;
constexpr int kMaxFixedSteps = 17;  // enough to cover a capped frame of 1/3 s at 0.02 s
}  // namespace

// scheduler_ is given time_, which works because time_ is declared before it. Both initial scenes
// carry build index -1, as neither comes from the build list. The failure handler looks the owner
// up by handle, so a component that is already gone just leaves the message without a name.
Engine::Engine(EngineServices services, uint64_t seed)
    : services_(services), seed_(seed), random_(seed), scheduler_(time_),
      active_(std::make_unique<Scene>("Untitled", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  // A fault in one routine costs that routine, never the game.
  scheduler_.setOnFailure([this](Handle owner, const std::string& what) {
    std::string whose = "A routine";
    if (auto* c = dynamic_cast<Component*>(ObjectRegistry::global().get(owner)))
      whose += " of " + c->type().name + " on '" + logValue(c->gameObject().name()) + "'";
    log().error(whose + " stopped on an error: " + logValue(what));
  });
}

// The first request for a name creates its generator; later ones continue the same sequence. Map
// nodes don't move, so a returned reference stays valid when other streams are added.
Random& Engine::random(std::string_view stream) {
  if (auto it = streams_.find(stream); it != streams_.end()) return it->second;
  // FNV-1a of the name, mixed into the seed through a SplitMix64 finaliser.
  uint64_t h = 0xcbf29ce484222325ULL;
  // The unsigned char keeps bytes from 0x80 up from being sign-extended, which would make the hash
  // depend on the platform's char.
  for (unsigned char ch : stream) h = (h ^ ch) * 0x100000001b3ULL;
  uint64_t z = seed_ ^ h;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  return streams_.emplace(std::string(stream), Random(z)).first->second;
}

// Scene objects go without hooks: the program is ending, not the scene.
Engine::~Engine() {
  // Left to member destruction, the update lists and queues would go before the scenes, and the
  // persistent scene before the active one. Here both scenes are freed while the rest of the
  // engine still stands.
  active_.reset();
  persistent_.reset();
}

// The whole frame, in order. Everything a component can rely on about "when" is decided here.
void Engine::frame(float realSeconds) {
  // A NaN frame (a clock that failed) counts as no time at all; clamp alone would pass it on.
  float real = std::isnan(realSeconds) ? 0.0f : std::clamp(realSeconds, 0.0f, Time::kMaxFrame);
  // Counted before any hook runs, so a load requested during this frame records this frame's
  // number. With a time scale of 0, deltaTime_ is 0 and no new fixed time builds up, but the frame
  // step and realtime_ go on.
  ++time_.frameCount_;
  time_.unscaledDeltaTime_ = real;
  time_.realtime_ += real;
  time_.deltaTime_ = real * time_.timeScale_;
  time_.time_ += time_.deltaTime_;

  // 1. Platform events: ad network, web completions, input.
  if (adEvents_) adEvents_(*this, real);
  input_.deliverPointers();
  if (onPlatformEvents) onPlatformEvents();
  for (const auto& poll : platformEventSources_) poll();
  // 2. Fixed steps with their physics-step hooks, the simulation, then contacts.
  runFixedSteps();
  // 3. First runs that are due.
  runStarts();
  // 4. Frame step.
  walk(updateList_, &Component::update);
  // 5. Routines and delayed calls that are due.
  scheduler_.runFrameWaits();
  // 6. Late frame step.
  walk(lateList_, &Component::lateUpdate);
  // 7. Rendering.
  if (onRender) onRender();
  // 8. End-of-frame routines.
  scheduler_.runEndOfFrame();
  // 9. Deferred destroys, then a pending scene switch.
  flushDestroys();
  switchScene();

  input_.endFrame();
  // Blank entries are squeezed out only here, because compacting moves components to other indexes
  // and would upset a walk in progress.
  if (listsDirty_) {
    compact(fixedList_, &Component::fixedSlot_);
    compact(updateList_, &Component::updateSlot_);
    compact(lateList_, &Component::lateSlot_);
    listsDirty_ = false;
  }
}

// Turns variable frame time into whole steps and carries the rest over: 0.05 s from an empty
// accumulator gives two steps of 0.02 s and leaves 0.01 s for the next frame.
void Engine::runFixedSteps() {
  fixedAccumulator_ += time_.deltaTime_;
  int steps = 0;
  while (fixedAccumulator_ + kStepEpsilon >= Time::kFixedStep && steps < kMaxFixedSteps) {
    time_.inFixedStep_ = true;
    walk(fixedList_, &Component::fixedUpdate);
    if (physics_) {
      // The order matters: the fixed hooks have already moved their objects, the sync comes before
      // the step, and events go out once the step is complete.
      physics_->syncTransforms();
      physics_->step(Time::kFixedStep);
      physics_->deliverEvents();
    }
    time_.inFixedStep_ = false;
    fixedAccumulator_ -= Time::kFixedStep;
    ++steps;
  }
  // Drops a backlog the cap couldn't work off. At time scale 2 a frame of 1/3 s adds about 0.667
  // s; 17 steps use 0.34 s, and the remaining 0.327 s is cut to 0.02 s, so slow frames can't pile
  // up ever more steps.
  if (steps == kMaxFixedSteps) fixedAccumulator_ = std::min(fixedAccumulator_, double(Time::kFixedStep));
}

// Swapping the queue out means that a component enabled by a start() here waits until the next
// frame. One started now joins the lists before the frame step, so its first update comes in this
// same frame.
void Engine::runStarts() {
  std::vector<Ref<Component>> due;
  due.swap(startQueue_);
  for (const auto& ref : due) {
    Component* c = ref.get();
    if (!c) continue;
    // Cleared before the checks, so a component skipped because it is disabled can be queued again
    // by its next enableComponent.
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    // An object already on its way out (a duplicate that removed itself) never first runs.
    bool leaving = false;
    // destroy() marks only the object it was given, so the parents have to be checked as well.
    for (const GameObject* o = &c->gameObject(); o && !leaving; o = o->parent()) leaving = o->destroyQueued();
    if (leaving) continue;
    // Set before the call: if start() disables and re-enables its own component, enableComponent
    // then goes to the lists and doesn't queue a second start.
    c->started_ = true;
    c->start();
    // start() may have disabled the component, or it may be gone. If it was already listed during
    // start(), its slots keep addToLists from adding it twice.
    if (ref.get() && c->isActiveAndEnabled()) addToLists(*c);
  }
}

void Engine::walk(std::vector<Component*>& list, void (Component::*hook)()) {
  // Entries added during the walk wait for the next one; removed ones read as empty.
  const std::size_t n = list.size();
  if (hook == &Component::update) {
    for (std::size_t i = 0; i < n; ++i)
      if (Component* c = list[i]) c->update();
  } else if (hook == &Component::lateUpdate) {
    for (std::size_t i = 0; i < n; ++i)
      if (Component* c = list[i]) c->lateUpdate();
  } else {
    for (std::size_t i = 0; i < n; ++i)
      if (Component* c = list[i]) c->fixedUpdate();
  }
}

// Keeps the order and rewrites each moved component's slot: [A, empty, B] becomes [A, B], and B's
// slot goes from 2 to 1. A stale slot would make removeFromLists blank some other component.
void Engine::compact(std::vector<Component*>& list, int32_t Component::*slot) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) continue;
    list[out] = list[i];
    list[out]->*slot = static_cast<int32_t>(out);
    ++out;
  }
  list.resize(out);
}

// A slot is the component's index in that list, and a negative one means it isn't there, which
// makes repeated calls harmless. Only lists whose hook bit the type has are touched.
void Engine::addToLists(Component& c) {
  uint32_t hooks = c.type_->hooks;
  if ((hooks & kHookFixedUpdate) && c.fixedSlot_ < 0) {
    c.fixedSlot_ = static_cast<int32_t>(fixedList_.size());
    fixedList_.push_back(&c);
  }
  if ((hooks & kHookUpdate) && c.updateSlot_ < 0) {
    c.updateSlot_ = static_cast<int32_t>(updateList_.size());
    updateList_.push_back(&c);
  }
  if ((hooks & kHookLateUpdate) && c.lateSlot_ < 0) {
    c.lateSlot_ = static_cast<int32_t>(lateList_.size());
    lateList_.push_back(&c);
  }
}

// Blanks the entry so that a running walk keeps its indexes and skips it. A component added again
// later gets a new slot at the end, so it loses its earlier place in the order.
void Engine::removeFromLists(Component& c) {
  auto drop = [&](std::vector<Component*>& list, int32_t& slot) {
    if (slot < 0) return;
    list[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    listsDirty_ = true;
  };
  drop(fixedList_, c.fixedSlot_);
  drop(updateList_, c.updateSlot_);
  drop(lateList_, c.lateSlot_);
}

// awake() runs once, even for a disabled component, as long as its object is activated. The flag
// is set first so that a nested activation can't wake it again, and the enabled state is read
// afterwards because awake() may have changed it.
void Engine::activateComponent(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
    if (c.enabled_ && c.owner_->activeInHierarchy()) enableComponent(c);
  } else if (c.enabled_) {
    enableComponent(c);
  }
}

// A component that never woke has nothing to undo. One that is awake but disabled gets no second
// onDisable, yet it may still own routines, so those are stopped.
void Engine::deactivateComponent(Component& c) {
  if (!c.awoken_) return;
  if (c.enabled_) {
    disableComponent(c, true);
  } else {
    scheduler_.stopAll(c.handle());
  }
}

void Engine::enableComponent(Component& c) {
  Ref<Component> self(&c);
  c.onEnable();
  // onEnable() may have switched the component off again or removed it; listing it then would run
  // hooks on something inactive.
  if (!self || !c.isActiveAndEnabled()) return;
  if (c.started_) {
    addToLists(c);
  } else if (!c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(self);
  }
}

// The component leaves the lists before onDisable() runs, so no further frame hook reaches it even
// in the walk under way. The caller decides whether its routines end; deactivating the object
// always ends them.
void Engine::disableComponent(Component& c, bool stopRoutines) {
  removeFromLists(c);
  c.onDisable();
  if (stopRoutines) scheduler_.stopAll(c.handle());
}

// An inactive parent makes the whole subtree inactive, whatever the children's own flags say.
void Engine::markInWorld(GameObject& o, bool parentActive) {
  o.inWorld_ = true;
  o.activeInHierarchy_ = parentActive && o.activeSelf_;
  for (auto& ch : o.children_) markInWorld(*ch, o.activeInHierarchy_);
}

void Engine::wakeTree(GameObject& o) {
  if (!o.activeInHierarchy_) return;
  // Sizes are read again on each pass because a wake can add components or children. Those already
  // woken by an earlier hook are passed over.
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    if (!o.activeInHierarchy_) return;  // an earlier wake switched the object off again
    Component& c = *o.components_[i];
    if (!c.awoken_) activateComponent(c);
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) wakeTree(*o.children_[i]);
}

// First every flag, then the hooks: an object that a wake activates wakes at that moment, and
// one that a wake deactivates is skipped.
void Engine::placeInWorld(GameObject& root) {
  markInWorld(root, !root.parent_ || root.parent_->activeInHierarchy_);
  wakeTree(root);
}

// All roots are marked before any hook runs, so that a wake in the first root can reach the last.
void Engine::placeSceneInWorld(Scene& scene) {
  // Refs are copied out because a wake may add, move or remove roots while the loop below runs.
  std::vector<Ref<GameObject>> roots;
  for (auto& r : scene.roots()) roots.emplace_back(r.get());
  for (auto& r : roots) markInWorld(*r, true);
  for (auto& r : roots)
    if (GameObject* o = r.get()) wakeTree(*o);
}

void Engine::openUrl(const std::string& url) {
  log().info("Opening " + logValue(url));
  if (urlOpener_) urlOpener_->open(url);
}

bool Engine::hasStoreApp() const { return urlOpener_ && urlOpener_->hasStoreApp(); }

void Engine::setQualityLevel(int level) { qualityLevel_ = std::clamp(level, 0, 2); }

// --- scenes

void Engine::requestLoad(const SceneEntry* entry, std::shared_ptr<AsyncLoad> async) {
  pendingLoads_.clear();
  pendingLoads_.push_back({entry, std::move(async), time_.frameCount_});
}

// An unknown scene is logged and refused without disturbing a load that is already pending.
bool Engine::requestKnown(const SceneEntry* entry, const std::string& asked, std::shared_ptr<AsyncLoad> async) {
  if (!entry) {
    log().error("Scene " + logValue(asked) + " couldn't be loaded: it is not in the build list");
    return false;
  }
  requestLoad(entry, std::move(async));
  return true;
}

bool Engine::loadScene(int buildIndex) {
  return requestKnown(services_.scenes.byIndex(buildIndex), "with build index " + std::to_string(buildIndex), nullptr);
}

bool Engine::loadScene(std::string_view name) {
  return requestKnown(services_.scenes.byName(name), "'" + std::string(name) + "'", nullptr);
}

// The caller and the pending entry share the operation, so progress and allowSceneActivation work
// in both directions. An unknown scene gives null.
std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncLoad>();
  return requestKnown(services_.scenes.byIndex(buildIndex), "with build index " + std::to_string(buildIndex), op)
             ? op
             : nullptr;
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncLoad>();
  return requestKnown(services_.scenes.byName(name), "'" + std::string(name) + "'", op) ? op : nullptr;
}

std::unique_ptr<Scene> Engine::buildScene(const SceneEntry& entry) {
  auto scene = std::make_unique<Scene>(entry.name, entry.buildIndex);
  SceneLoader loader(*this);
  if (!loader.loadScene(entry.file, *scene)) return nullptr;
  return scene;
}

// Replaces the active scene at a point where no component list is being walked. The new scene is
// built completely before the old one is touched, so a failed load leaves the game where it was.
void Engine::switchScene() {
  if (pendingLoads_.empty()) return;
  PendingLoad& load = pendingLoads_.front();
  if (load.async) {
    // An asynchronous load reads the scene while the current one runs on for at least a frame.
    if (time_.frameCount_ <= load.requestedFrame) {
      load.async->progress = 0.5f;
      return;
    }
    load.async->progress = 0.9f;
    if (!load.async->allowSceneActivation) return;
  }
  // A copy, because clearing the vector ends the entry that `load` refers to. Clearing before the
  // hooks run also lets them request the next load.
  PendingLoad taken = load;
  pendingLoads_.clear();
  std::unique_ptr<Scene> next = buildScene(*taken.entry);
  if (!next) return;  // the loader logged why; the current scene stays
  std::vector<GameObject*> roots;
  for (auto& r : active_->roots()) roots.push_back(r.get());
  // All roots are marked before the first teardown hook, so a hook that destroys another root
  // finds it already marked and queues nothing.
  for (GameObject* r : roots) r->destroyQueued_ = true;
  for (GameObject* r : roots) tearDown(*r);
  // Handles what the teardown hooks queued while the old scene still exists; the assignment below
  // then frees its remaining objects.
  flushDestroys();
  // Made active before its objects wake, so that whatever they create lands in the new scene.
  active_ = std::move(next);
  ++sceneLoads_;
  placeSceneInWorld(*active_);
  if (taken.async) {
    taken.async->progress = 1.0f;
    taken.async->isDone = true;
  }
}

bool Engine::loadSceneNow(std::string_view name) {
  if (!loadScene(name)) return false;
  switchScene();
  // The lookup ignores case, so the comparison uses the entry's own name and not the argument. The
  // entry can't be null here, since loadScene found it.
  return active_->name() == services_.scenes.byName(name)->name;
}

bool Engine::loadSceneNow(int buildIndex) {
  if (!loadScene(buildIndex)) return false;
  switchScene();
  return active_->buildIndex() == buildIndex;
}

// Scenes own only roots, so the object's whole tree moves, parents included. Nothing happens if
// that root is already persistent or belongs to no scene. Only ownership changes here, so pointers
// to the objects stay valid.
void Engine::keepAcrossScenes(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  if (root->rootOf_ == persistent_.get() || !root->rootOf_) return;
  std::unique_ptr<GameObject> taken = root->rootOf_->takeRoot(root);
  if (taken) persistent_->addRoot(std::move(taken));
}

// --- objects

GameObject* Engine::createObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = object.get();
  if (parent) {
    object->parent_ = parent;
    parent->children_.push_back(std::move(object));
  } else {
    active_->addRoot(std::move(object));
  }
  // Comes after attaching, because the active state is worked out from the parent: a child of an
  // inactive object starts inactive and doesn't wake.
  placeInWorld(*raw);
  return raw;
}

GameObject* Engine::instantiate(const TemplateRef& source, GameObject* parent) {
  return instantiate(source, Vec3(0.0f), Quat(1, 0, 0, 0), parent);
}

GameObject* Engine::instantiate(const TemplateRef& source, const Vec3& position, const Quat& rotation,
                                GameObject* parent) {
  if (!source) {
    log().error("The object you want to instantiate is null.");
    return nullptr;
  }
  SceneLoader loader(*this);
  std::unique_ptr<GameObject> copy = loader.buildTemplate(*source);
  if (!copy) return nullptr;
  GameObject* raw = copy.get();
  if (parent) {
    copy->parent_ = parent;
    parent->children_.push_back(std::move(copy));
  } else {
    active_->addRoot(std::move(copy));
  }
  // The pose is set before the tree wakes, so awake and enable hooks already see the final
  // position and rotation.
  raw->transform().setPosition(position);
  raw->transform().setRotation(rotation);
  placeInWorld(*raw);
  return raw;
}

// Immediate requests only queue the object, so it stays usable until flushDestroys. Delays run on
// scaled time and stand still while the time scale is 0. A delayed request doesn't mark the
// object, so an immediate one can still overtake it.
void Engine::destroy(GameObject* object, float delaySeconds) {
  if (!object) return;
  if (delaySeconds > 0.0f) {
    timedDestroys_.push_back({Ref<GameObject>(object), time_.time_ + delaySeconds});
    return;
  }
  if (object->destroyQueued_) return;
  object->destroyQueued_ = true;
  destroyQueue_.push_back(Ref<GameObject>(object));
}

void Engine::tearDown(GameObject& root) {
  std::vector<GameObject*> all;
  std::function<void(GameObject&)> collect = [&](GameObject& o) {
    all.push_back(&o);
    for (auto& ch : o.children_) collect(*ch);
  };
  collect(root);
  // The tree is listed once, parents before children, and held by Refs because hooks can change it
  // while the two passes run.
  std::vector<Ref<GameObject>> refs(all.begin(), all.end());
  // Disabled first, for the whole tree, then destroyed.
  for (auto& ref : refs) {
    GameObject* o = ref.get();
    if (!o || !o->activeInHierarchy_) continue;
    o->activeInHierarchy_ = false;
    for (std::size_t i = 0; i < o->components_.size(); ++i) deactivateComponent(*o->components_[i]);
  }
  for (auto& ref : refs) {
    GameObject* o = ref.get();
    if (!o) continue;
    o->inWorld_ = false;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      removeFromLists(c);
      // Only a component that woke gets onDestroy, and the flag limits that to one call.
      if (c.awoken_ && !c.destroyedCalled_) {
        c.destroyedCalled_ = true;
        c.onDestroy();
      }
      scheduler_.forget(c.handle());
    }
  }
}

// Moves due timed destroys into the queue, then works the queue off in rounds. After 64 rounds the
// rest waits for the next flush, so hooks that keep destroying new objects can't hang the frame.
void Engine::flushDestroys() {
  for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
    if (!it->object) {
      it = timedDestroys_.erase(it);
    } else if (time_.time_ + kStepEpsilon >= it->due) {
      // With no delay given, destroy() appends only to destroyQueue_, so the iterator into
      // timedDestroys_ stays valid.
      destroy(it->object.get());
      it = timedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  // A destroyed hook may destroy more; keep going until the queue is empty.
  for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
    std::vector<Ref<GameObject>> batch;
    batch.swap(destroyQueue_);
    for (auto& ref : batch) {
      GameObject* o = ref.get();
      // The object may have been freed along with a parent earlier in the same batch.
      if (!o) continue;
      if (o->inWorld_) tearDown(*o);
      if (GameObject* again = ref.get()) {
        std::unique_ptr<GameObject> gone = again->detach();
        // gone is freed here; its registry slots move on, so every reference reads as empty.
      }
    }
  }
}

// "Canvas/Menu/Play" looks for a root named "Canvas" and then for "Menu/Play" below it. If several
// roots share the name, the next one is tried when the rest of the path isn't found; the active
// scene comes before the persistent one.
GameObject* Engine::findByPath(std::string_view path) const {
  std::size_t slash = path.find('/');
  std::string rootName(path.substr(0, slash));
  for (const Scene* s : {active_.get(), persistent_.get()}) {
    for (const auto& r : s->roots()) {
      if (r->name() != rootName) continue;
      if (slash == std::string_view::npos) return r.get();
      if (GameObject* found = r->find(path.substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

// Visits an object before its children. The child count is read again each time, so children that
// fn appends are visited too.
void Engine::forEachObject(const std::function<void(GameObject&)>& fn) const {
  std::function<void(GameObject&)> visit = [&](GameObject& o) {
    fn(o);
    for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i));
  };
  for (const Scene* s : {active_.get(), persistent_.get()})
    for (const auto& r : s->roots()) visit(*r);
}

void Engine::forEachActive(const std::function<void(GameObject&)>& fn) const {
  std::function<void(GameObject&)> visit = [&](GameObject& o) {
    // Leaving at an inactive object skips its subtree, which is inactive as well.
    if (!o.activeInHierarchy()) return;
    fn(o);
    for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i));
  };
  for (const Scene* s : {active_.get(), persistent_.get()})
    for (const auto& r : s->roots()) visit(*r);
}

GameObject* Engine::find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    // Only the first object on that path is considered: if it is inactive the result is null, even
    // if another match is active.
    GameObject* o = findByPath(nameOrPath);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  GameObject* found = nullptr;
  // The walk can't be stopped early, so `found` keeps the first match in tree order and the later
  // ones are ignored.
  forEachActive([&](GameObject& o) {
    if (!found && o.name() == nameOrPath) found = &o;
  });
  return found;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  forEachActive([&](GameObject& o) {
    if (!found && o.tag() == tag) found = &o;
  });
  return found;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  forEachActive([&](GameObject& o) {
    if (o.tag() == tag) out.push_back(&o);
  });
  return out;
}

Component* Engine::findObjectOfType(const ComponentType& type) const {
  Component* found = nullptr;
  forEachActive([&](GameObject& o) {
    if (!found) found = o.getComponent(type);
  });
  return found;
}

}  // namespace hs
