/*
 * Owns a square depth texture with a framebuffer around it, and computes the matrix that fits the
 * light's view to it. Call ensure first, then bindForWriting to draw the casters, then bindTexture
 * so the lit pass can sample the result. The same lightViewProjection matrix has to serve both
 * passes, or the stored and compared depths do not match. That function is static and touches no
 * GL state, so it can run without a context.
 */
#include "desktop/ShadowMap.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace hs {

ShadowMap::~ShadowMap() { destroy(); }

bool ShadowMap::ensure() {
  // Only the framebuffer name is tested, so a failed set-up is not tried again until destroy has
  // run.
  if (framebuffer_ != 0) return valid_;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // OpenGL ES 3.0 has no border colour; the shader treats everything outside the map as lit, and
  // the border only settles the taps that straddle its edge.
  if (glFlavour() == GlFlavour::Es30) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float lit[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, lit);
  }
  // With comparison on, a shadow sampler returns the result of reference <= stored depth instead
  // of the depth itself. A border of 1.0 therefore passes for any reference up to 1 and reads as
  // lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // There is no colour attachment. Draw and read buffers that name a missing one can make the
  // framebuffer incomplete on desktop GL.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  valid_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return valid_;
}

void ShadowMap::bindForWriting() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, kSize, kSize);
}

void ShadowMap::bindTexture(int unit) const {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Unit 0 is made active again, so later texture binds do not replace the shadow map on its unit.
  glActiveTexture(GL_TEXTURE0);
}

void ShadowMap::destroy() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_ != 0) glDeleteTextures(1, &texture_);
  framebuffer_ = texture_ = 0;
  valid_ = false;
}

Mat4 ShadowMap::lightViewProjection(Vec3 direction, const Bounds& casters, Vec3 focus,
                                    float radius) {
  // A direction too short to normalise becomes straight down. Near the vertical the up vector
  // switches to z, because lookAt breaks down when up and direction are parallel.
  Vec3 dir = glm::length(direction) > 1e-6f ? glm::normalize(direction) : Vec3(0.0f, -1.0f, 0.0f);
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(0.0f, 1.0f, 0.0f);
  const Mat4 rotation = glm::lookAtLH(Vec3(0.0f), dir, up);

  // Snap the focus to the texel grid in the light's own plane.
  const float texel = 2.0f * radius / static_cast<float>(kSize);
  Vec3 lightFocus = Vec3(rotation * glm::vec4(focus, 1.0f));
  // With radius 32 a texel is 64 / 2048 = 0.03125 units, so x = 10.05 becomes 321 * 0.03125 =
  // 10.03125. Smaller camera moves then mostly leave the projection unchanged.
  lightFocus.x = std::floor(lightFocus.x / texel) * texel;
  lightFocus.y = std::floor(lightFocus.y / texel) * texel;

  // Depth covers every caster, even those outside the lit square, so tall ones still shade it.
  const Vec3 centre = (casters.min + casters.max) * 0.5f;
  // This is the radius of the sphere around the box, so it holds for any light direction. The
  // extra 1 keeps near and far apart even when the box is a single point.
  const float casterRadius = glm::length(casters.max - casters.min) * 0.5f + 1.0f;
  // The rotation has its eye at the origin, so a point's light-space depth is simply its dot
  // product with dir.
  const float centreDepth = glm::dot(centre, dir);
  const float nearDepth = centreDepth - casterRadius;
  const float farDepth = centreDepth + casterRadius;

  const Mat4 projection = glm::orthoLH_NO(lightFocus.x - radius, lightFocus.x + radius,
                                          lightFocus.y - radius, lightFocus.y + radius,
                                          nearDepth, farDepth);
  return projection * rotation;
}

}  // namespace hs
