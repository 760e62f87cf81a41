/*
 * Turns a RenderScene into OpenGL draws. render() has uploadInstances() sort the instances into
 * batches by layer and mesh and stream their matrices and colours into one buffer; at high quality
 * a depth pass may then fill the shadow map, and the colour pass and the sky follow, straight into
 * the window or by way of a scaled or multisampled target. uploadInstances() must run before
 * drawInstances() and shadowMatrix(), which read the batches and caster bounds it leaves in
 * members. Until init() succeeds, render() just clears the window.
 */
#include "desktop/Renderer3D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "desktop/PrimitiveMesh.h"
#include "desktop/SceneShaders.h"
#include "platform/log/Log.h"

namespace hs {

namespace {

// Decodes with a plain 2.2 power, the same curve the shaders use for albedo, so 0.5 becomes about
// 0.218. The clamp also keeps negative input away from pow, which would return NaN.
Vec3 toLinear(Vec3 srgb) {
  return {std::pow(std::clamp(srgb.x, 0.0f, 1.0f), 2.2f),
          std::pow(std::clamp(srgb.y, 0.0f, 1.0f), 2.2f),
          std::pow(std::clamp(srgb.z, 0.0f, 1.0f), 2.2f)};
}

// Half extents of each unit primitive, for the bounds the shadow map has to cover.
Vec3 halfExtents(PrimitiveKind kind) {
  // The default serves box and sphere, which both span 1 on each axis.
  switch (kind) {
    case PrimitiveKind::Capsule:
    case PrimitiveKind::Cylinder: return {0.5f, 1.0f, 0.5f};
    case PrimitiveKind::Plane: return {5.0f, 0.0f, 5.0f};
    default: return {0.5f, 0.5f, 0.5f};
  }
}

// Locations 0 and 1 hold the vertex's position and normal; 2 to 5 take the matrix columns and 6
// the colour. The layout numbers in the shaders have to agree.
constexpr GLuint kInstanceFirstAttribute = 2;
constexpr float kShadowReach = 45.0f;  // metres of town the sun's map covers around the camera
// The sampler uniform and bindTexture() must both get this unit.
constexpr int kShadowUnit = 1;

}  // namespace

Renderer3D::Renderer3D(Log& log) : log_(log) {}

Renderer3D::~Renderer3D() { shutdown(); }

bool Renderer3D::init() {
  // Releases what an earlier successful init() made, so a second call rebuilds from empty slots.
  shutdown();
  // GLSL wants #version ahead of any other code, and kInstanceInputs carries it, so the shader
  // body is appended and not put in front.
  const auto lit = [](std::string_view body) { return std::string(shaders::kInstanceInputs).append(body); };
  bool ok = meshProgram_.build(log_, "mesh", lit(shaders::kMeshVertex), shaders::kMeshFragment);
  // build() stands left of && so that the remaining programs are still tried after one has failed.
  ok = vertexLitProgram_.build(log_, "vertex-lit", lit(shaders::kVertexLitVertex), shaders::kVertexLitFragment) && ok;
  ok = depthProgram_.build(log_, "depth", shaders::kDepthVertex, shaders::kDepthFragment) && ok;
  ok = skyProgram_.build(log_, "sky", shaders::kSkyVertex, shaders::kSkyFragment) && ok;
  if (!ok) return false;

  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  windowDepth_ = windowHasDepth();
  glGenBuffers(1, &instanceBuffer_);
  // The core profile refuses to draw without a bound vertex array, even for the sky triangle,
  // whose corners come from gl_VertexID alone.
  glGenVertexArrays(1, &emptyVertexArray_);
  // A primitive's slot is the number of its kind, so these must be filled first and in enum order.
  // Models then start at slot 5, and no model can be taken for the Plane slot that the shadow pass
  // skips.
  meshes_.assign(kPrimitiveKindCount, GpuMesh{});
  for (int k = 0; k < kPrimitiveKindCount; ++k) {
    const PrimitiveMesh mesh = buildPrimitiveMesh(static_cast<PrimitiveKind>(k));
    upload(meshes_[static_cast<std::size_t>(k)], mesh.vertices, mesh.indices);
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  ready_ = true;
  return true;
}

void Renderer3D::upload(GpuMesh& gpu, const std::vector<MeshVertex>& vertices,
                        const std::vector<std::uint32_t>& indices) {
  glGenVertexArrays(1, &gpu.vertexArray);
  glGenBuffers(1, &gpu.vertices);
  glGenBuffers(1, &gpu.indices);
  // The vertex array records the attribute layout and index buffer set below, so drawing later
  // needs just this one bind.
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  gpu.indexCount = static_cast<GLsizei>(indices.size());
  // Divisor 1 advances these five attributes once per instance instead of once per vertex. Their
  // pointers are left to drawInstances(), because the offset differs for each batch.
  for (GLuint a = 0; a < 5; ++a) {
    glEnableVertexAttribArray(kInstanceFirstAttribute + a);
    glVertexAttribDivisor(kInstanceFirstAttribute + a, 1);
  }
  // Unbound before anything else, so that a later index buffer bind can't change this mesh.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

bool Renderer3D::windowHasDepth() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint type = GL_NONE;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  // With no depth attachment, asking for its size would be a GL error.
  if (type == GL_NONE) return false;
  GLint bits = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
  // A 16-bit window buffer counts as none, which sends the scene through a target.
  return bits >= 24;
}

// Returns an index into meshes_, or -1 for a kind outside the enum. A model is uploaded the first
// time it is seen and then found by its address, so a ModelMesh must stay in place and unchanged
// until shutdown(); edits made after the first draw would not show.
int Renderer3D::slotOf(const MeshInstance& instance) {
  if (!instance.mesh) {
    const int k = static_cast<int>(instance.kind);
    return k >= 0 && k < kPrimitiveKindCount ? k : -1;
  }
  if (auto it = modelSlots_.find(instance.mesh); it != modelSlots_.end()) return it->second;
  const ModelMesh& model = *instance.mesh;
  std::vector<MeshVertex> vertices(model.positions.size());
  // Normals are read by the position's index, so a model needs at least as many normals as
  // positions.
  for (std::size_t i = 0; i < vertices.size(); ++i) vertices[i] = {model.positions[i], model.normals[i]};
  const int slot = static_cast<int>(meshes_.size());
  meshes_.emplace_back();
  upload(meshes_.back(), vertices, model.indices);
  modelSlots_[instance.mesh] = slot;
  return slot;
}

void Renderer3D::shutdown() {
  // With nothing built this returns before any GL call, which makes repeated calls harmless.
  if (!ready_ && instanceBuffer_ == 0) return;
  for (GpuMesh& gpu : meshes_) {
    if (gpu.vertexArray != 0) glDeleteVertexArrays(1, &gpu.vertexArray);
    if (gpu.vertices != 0) glDeleteBuffers(1, &gpu.vertices);
    if (gpu.indices != 0) glDeleteBuffers(1, &gpu.indices);
    gpu = GpuMesh{};
  }
  meshes_.clear();
  // Cleared together with meshes_, since the stored slots index into it.
  modelSlots_.clear();
  if (instanceBuffer_ != 0) glDeleteBuffers(1, &instanceBuffer_);
  if (emptyVertexArray_ != 0) glDeleteVertexArrays(1, &emptyVertexArray_);
  instanceBuffer_ = emptyVertexArray_ = 0;
  meshProgram_.destroy();
  vertexLitProgram_.destroy();
  depthProgram_.destroy();
  skyProgram_.destroy();
  target_.destroy();
  shadowMap_.destroy();
  ready_ = false;
}

void Renderer3D::setQuality(int quality) {
  // Kept apart from quality_, so that one frame runs at a single level from start to end.
  pendingQuality_ = std::clamp(quality, kLowQuality, kHighQuality);
}

void Renderer3D::uploadInstances(const RenderScene& scene) {
  const std::size_t count = scene.instances.size();
  // Slots and keys are indexed by the instance's place in the scene, while drawOrder_ lists just
  // the drawable ones.
  instanceSlots_.resize(count);
  drawKeys_.resize(count);
  drawOrder_.clear();
  // Starts inside out, so the first box replaces both corners.
  Bounds bounds{Vec3(1e30f), Vec3(-1e30f)};
  for (std::size_t i = 0; i < count; ++i) {
    const MeshInstance& instance = scene.instances[i];
    const int slot = instanceSlots_[i] = slotOf(instance);
    if (slot < 0) continue;
    // The world box of a transformed box: |M3| applied to the half extents.
    Vec3 localCentre(0.0f);
    Vec3 half = halfExtents(instance.kind);
    if (instance.mesh) {
      // A model needn't be centred on its origin, so the middle of its bounds is transformed as
      // well.
      localCentre = (instance.mesh->boundsMin + instance.mesh->boundsMax) * 0.5f;
      half = (instance.mesh->boundsMax - instance.mesh->boundsMin) * 0.5f;
    }
    const Vec3 centre = Vec3(instance.model * Vec4(localCentre, 1.0f));
    // For example, a unit box turned 45 degrees about Y reaches 0.707 * 0.5 + 0.707 * 0.5 = 0.707
    // along X.
    const Vec3 reach = glm::abs(Vec3(instance.model[0])) * half.x +
                       glm::abs(Vec3(instance.model[1])) * half.y +
                       glm::abs(Vec3(instance.model[2])) * half.z;
    const Bounds box{centre - reach, centre + reach};
    bounds.min = glm::min(bounds.min, box.min);
    bounds.max = glm::max(bounds.max, box.max);
    // Keys depend on the camera's position, so the order is worked out anew each frame.
    drawKeys_[i] = drawKey(box, scene.camera.position);
    drawOrder_.push_back(static_cast<int>(i));
  }
  // Each layer by mesh, so a mesh is still one call per layer; the scene's own order breaks
  // ties, so equal keys draw the same way every frame.
  std::sort(drawOrder_.begin(), drawOrder_.end(), [&](int a, int b) {
    const DrawKey& ka = drawKeys_[static_cast<std::size_t>(a)];
    const DrawKey& kb = drawKeys_[static_cast<std::size_t>(b)];
    if (ka.layer != kb.layer) return ka.layer < kb.layer;
    const int sa = instanceSlots_[static_cast<std::size_t>(a)], sb = instanceSlots_[static_cast<std::size_t>(b)];
    // The slot outranks the order value, which therefore arranges instances only within one mesh's
    // run.
    if (sa != sb) return sa < sb;
    if (ka.order != kb.order) return ka.order < kb.order;
    return a < b;
  });
  staging_.resize(drawOrder_.size());
  batches_.clear();
  int previousLayer = -1;
  for (std::size_t k = 0; k < drawOrder_.size(); ++k) {
    const auto i = static_cast<std::size_t>(drawOrder_[k]);
    const MeshInstance& instance = scene.instances[i];
    staging_[k] = {instance.model, instance.colour};
    // A change of mesh or layer opens a new batch. Slots 0, 0, 3 in one layer and 3 in the next
    // give batches starting at 0, 2 and 3 with counts 2, 1 and 1.
    if (batches_.empty() || batches_.back().slot != instanceSlots_[i] || previousLayer != drawKeys_[i].layer) {
      batches_.push_back({instanceSlots_[i], static_cast<int>(k), 0});
      previousLayer = drawKeys_[i].layer;
    }
    ++batches_.back().count;
  }
  // Without instances the inside-out start box would give shadowMatrix() a clamp whose low end
  // lies above its high end.
  casterBounds_ = staging_.empty() ? Bounds{} : bounds;
  // Bound after the slotOf() calls, because upload() leaves no array buffer bound.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Orphaning the old storage lets the driver keep drawing last frame's while we fill this one.
  const auto bytes = static_cast<GLsizeiptr>(staging_.size() * sizeof(InstanceData));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, staging_.data());
  stats_.instances = static_cast<int>(staging_.size());
}

void Renderer3D::drawInstances(bool depthOnly) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (const Batch& batch : batches_) {
    // A flat plane casts nothing worth a shadow and only invites acne on itself.
    if (depthOnly && batch.slot == static_cast<int>(PrimitiveKind::Plane)) continue;
    const GpuMesh& gpu = meshes_[static_cast<std::size_t>(batch.slot)];
    glBindVertexArray(gpu.vertexArray);
    // This draw call has no parameter for a first instance, so the attribute pointers are moved
    // instead. An instance takes 80 bytes, so a batch starting at 3 begins at byte 240.
    const std::size_t base = static_cast<std::size_t>(batch.first) * sizeof(InstanceData);
    for (GLuint column = 0; column < 4; ++column) {
      glVertexAttribPointer(kInstanceFirstAttribute + column, 4, GL_FLOAT, GL_FALSE,
                            sizeof(InstanceData),
                            reinterpret_cast<const void*>(base + column * sizeof(Vec4)));
    }
    glVertexAttribPointer(kInstanceFirstAttribute + 4, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, colour)));
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
    ++stats_.drawCalls;
    if (!depthOnly) stats_.triangles += static_cast<long long>(gpu.indexCount / 3) * batch.count;
  }
  glBindVertexArray(0);
}

void Renderer3D::drawSky(const Mat4& viewProjection, Vec3 zenith, Vec3 horizon) {
  // At the far plane, behind everything: only the pixels still at the cleared depth pass.
  glEnable(GL_DEPTH_TEST);
  // The sky's depth equals the cleared value exactly, so GL_LESS would reject it everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  skyProgram_.use();
  skyProgram_.set("uInverseViewProjection", glm::inverse(viewProjection));
  skyProgram_.set("uZenith", zenith);
  skyProgram_.set("uHorizon", horizon);
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // The mask also governs glClear, so leaving it off would keep the next frame's depth from being
  // cleared.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  ++stats_.drawCalls;
}

Mat4 Renderer3D::shadowMatrix(const RenderScene& scene) const {
  const RenderCamera& camera = scene.camera;
  // Just X and Z are used below: a level view moves the focus 22.5 metres ahead, a view straight
  // down not at all.
  const Vec3 forward = camera.rotation * Vec3(0.0f, 0.0f, 1.0f);
  // Centre the map a little ahead of the camera, on the ground the camera sees most of.
  Vec3 focus = camera.position + Vec3(forward.x, 0.0f, forward.z) * (kShadowReach * 0.5f);
  // Brings the focus to the casters' heights: a camera 60 up over casters reaching 12 focuses at
  // 12.
  focus.y = std::clamp(focus.y, casterBounds_.min.y, casterBounds_.max.y);
  return ShadowMap::lightViewProjection(scene.light.direction, casterBounds_, focus, kShadowReach);
}

void Renderer3D::render(const RenderScene& scene, int width, int height) {
  stats_ = RenderStats{};
  // A window of zero height would otherwise divide by zero in the aspect ratio.
  width = std::max(width, 1);
  height = std::max(height, 1);
  const RenderCamera& camera = scene.camera;
  const Vec3 zenith = toLinear(Vec3(camera.clearColour));
  // Serves as both the sky's lower colour and the fog colour, so distant meshes fade into the sky
  // behind them.
  const Vec3 horizon = glm::mix(zenith, Vec3(0.93f, 0.92f, 0.88f), 0.55f);
  if (!ready_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(camera.clearColour.r, camera.clearColour.g, camera.clearColour.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  quality_ = pendingQuality_;

  const float scale = quality_ == kLowQuality ? 0.5f : 1.0f;
  // Rounded, so a width of 1281 at low quality gives 641.
  const int sceneWidth = std::max(1, static_cast<int>(std::lround(width * scale)));
  const int sceneHeight = std::max(1, static_cast<int>(std::lround(height * scale)));
  const int samples = quality_ == kHighQuality ? std::min(4, std::max(1, maxSamples_)) : 1;
  const bool shadows = quality_ == kHighQuality && shadowMap_.ensure();
  // A target the window's size and sampling would only be copied into the window afterwards.
  const bool direct = windowDepth_ && sceneWidth == width && sceneHeight == height && samples == 1;
  stats_.sceneWidth = sceneWidth;
  stats_.sceneHeight = sceneHeight;
  stats_.samples = samples;
  stats_.shadows = shadows;
  stats_.direct = direct;

  uploadInstances(scene);

  // Taken from the window and not the scaled target, whose rounding would slightly distort the
  // picture.
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const Mat4 view = glm::inverse(glm::translate(Mat4(1.0f), camera.position) *
                                 glm::mat4_cast(camera.rotation));
  // Left-handed because the camera looks along +Z, with depth from -1 to 1 as OpenGL clips by
  // default.
  const Mat4 projection = glm::perspectiveLH_NO(glm::radians(camera.fovYDegrees), aspect,
                                                camera.nearClip, camera.farClip);
  const Mat4 viewProjection = projection * view;
  const Mat4 lightViewProjection = shadows ? shadowMatrix(scene) : Mat4(1.0f);

  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes wind outwards in world space; the left-handed view shows those faces clockwise.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);

  if (shadows) {
    shadowMap_.bindForWriting();
    // Depth is not written while the test is off, and the previous frame ended with it off.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, more on steep faces, so that surfaces don't shadow
    // themselves.
    glPolygonOffset(1.5f, 3.0f);
    depthProgram_.use();
    depthProgram_.set("uLightViewProjection", lightViewProjection);
    drawInstances(true);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  if (direct) target_.destroy();
  // If the target can't be had, the scene is drawn into the window at full size.
  const bool offscreen = !direct && target_.ensure(sceneWidth, sceneHeight, samples);
  if (offscreen) {
    target_.bind();
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
  }
  glClearColor(camera.clearColour.r, camera.clearColour.g, camera.clearColour.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  const GlProgram& program = quality_ == kHighQuality ? meshProgram_ : vertexLitProgram_;
  program.use();
  program.set("uViewProjection", viewProjection);
  // Normalizing a zero direction would yield NaN, so the sun then stands straight overhead.
  const Vec3 toLight = glm::length(scene.light.direction) > 1e-6f
                           ? -glm::normalize(scene.light.direction)
                           : Vec3(0.0f, 1.0f, 0.0f);
  program.set("uToLight", toLight);
  program.set("uLightColour", toLinear(scene.light.colour) * std::max(scene.light.intensity, 0.0f));
  program.set("uAmbient", toLinear(scene.ambient));
  program.set("uCameraPosition", camera.position);
  program.set("uFogColour", horizon);
  // The shader squares distance times density: at the far clip that is 1.75, and 1 - exp(-3.06)
  // leaves about 95 percent fog, which hides the cut.
  program.set("uFogDensity", 1.75f / std::max(camera.farClip, 1.0f));
  // The vertex-lit shaders declare none of these uniforms.
  if (&program == &meshProgram_) {
    program.set("uLightViewProjection", lightViewProjection);
    program.set("uShadows", shadows ? 1 : 0);
    program.set("uShadowMap", kShadowUnit);
    program.set("uShadowTexel", Vec2(1.0f / ShadowMap::kSize));
    if (shadows) shadowMap_.bindTexture(kShadowUnit);
  }
  drawInstances(false);
  drawSky(viewProjection, zenith, horizon);

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  if (offscreen) target_.resolveTo(0, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
}

}  // namespace hs
