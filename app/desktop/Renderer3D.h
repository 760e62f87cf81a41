#pragma once
// Draws a RenderScene: instanced primitives lit by the sun and a sky/ground ambient, with fog
// towards the horizon. Three quality levels:
//   0 low     half-resolution scene scaled up, no shadows, lit per vertex
//   1 medium  full resolution straight into the window, no shadows, lit per vertex
//   2 high    full resolution, 4x multisampling, filtered sun shadows, lit per pixel
// Needs the window's GL context to be current for its whole life.

#include <array>
#include <unordered_map>
#include <vector>

#include "desktop/DrawOrder.h"
#include "desktop/GlApi.h"
#include "desktop/GlProgram.h"
#include "desktop/PrimitiveMesh.h"
#include "desktop/RenderScene.h"
#include "desktop/SceneTarget.h"
#include "desktop/ShadowMap.h"

namespace hs {

class Log;

struct RenderStats {
  int instances = 0;
  long long triangles = 0;  // drawn in the colour pass
  int drawCalls = 0;
  int sceneWidth = 0;   // the resolution the 3D pass ran at
  int sceneHeight = 0;
  int samples = 1;
  bool shadows = false;
  bool direct = false;  // drawn straight into the window's buffer, with no target to copy out of
};

class Renderer3D {
public:
  static constexpr int kLowQuality = 0;
  static constexpr int kMediumQuality = 1;
  static constexpr int kHighQuality = 2;

  explicit Renderer3D(Log& log);
  ~Renderer3D();
  Renderer3D(const Renderer3D&) = delete;
  Renderer3D& operator=(const Renderer3D&) = delete;

  // Builds the shaders and meshes; false (and the renderer draws only the clear colour) when
  // the driver refuses them.
  bool init();
  void shutdown();

  // Clamped to 0..2; takes effect on the next render().
  void setQuality(int quality);
  int quality() const { return pendingQuality_; }

  // Renders into the window's framebuffer, `width` x `height` drawable pixels, leaving it bound
  // with depth testing off so a UI can be drawn over it.
  void render(const RenderScene& scene, int width, int height);
  const RenderStats& stats() const { return stats_; }

private:
  struct InstanceData {
    Mat4 model;
    Vec4 colour;
  };
  // A run of instances of one mesh, drawn by one call.
  struct Batch {
    int slot = 0;
    int first = 0;
    int count = 0;
  };
  struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
  };

  int slotOf(const MeshInstance& instance);
  void upload(GpuMesh& gpu, const std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices);
  void uploadInstances(const RenderScene& scene);
  bool windowHasDepth();
  void drawInstances(bool depthOnly);
  void drawSky(const Mat4& viewProjection, Vec3 zenith, Vec3 horizon);
  Mat4 shadowMatrix(const RenderScene& scene) const;

  Log& log_;
  bool ready_ = false;
  int pendingQuality_ = kMediumQuality;
  int quality_ = kMediumQuality;
  int maxSamples_ = 1;
  bool windowDepth_ = false;  // the window's own buffer has a depth buffer to draw the scene with
  GlProgram meshProgram_;
  GlProgram vertexLitProgram_;
  GlProgram depthProgram_;
  GlProgram skyProgram_;
  // The primitives' meshes first (by kind), then each model's in the order first drawn.
  std::vector<GpuMesh> meshes_;
  std::unordered_map<const ModelMesh*, int> modelSlots_;
  GLuint instanceBuffer_ = 0;
  GLuint emptyVertexArray_ = 0;
  SceneTarget target_;
  ShadowMap shadowMap_;
  // Instances in drawing order, in runs of one mesh, rebuilt each frame into the same storage.
  std::vector<InstanceData> staging_;
  std::vector<int> instanceSlots_;
  std::vector<DrawKey> drawKeys_;
  std::vector<int> drawOrder_;
  std::vector<Batch> batches_;
  Bounds casterBounds_;
  RenderStats stats_;
};

}  // namespace hs
