#pragma once
// GLSL of the 3D passes. Lighting happens in linear space; colours arrive as sRGB and leave
// gamma-encoded, so the UI drawn afterwards can blend in sRGB as designers picked its colours.

#include <string_view>

namespace hs::shaders {

// What every lit pass reads of an instance: the model matrix's columns at 2..5 and the colour at
// 6, and the normal carried through the model (the cofactor matrix carries normals through
// non-uniform scale without an inverse). The lit vertex shaders below follow it.
inline constexpr std::string_view kInstanceInputs = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColour;
mat4 instanceModel() { return mat4(aModel0, aModel1, aModel2, aModel3); }
vec3 instanceNormal(mat4 model) {
  mat3 m = mat3(model);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float handedness = dot(m[0], cross(m[1], m[2])) < 0.0 ? -1.0 : 1.0;
  return cofactor * aNormal * handedness;
}
)";

inline constexpr std::string_view kMeshVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vAlbedo;
out vec4 vLightClip;
void main() {
  mat4 model = instanceModel();
  vec4 world = model * vec4(aPosition, 1.0);
  vNormal = instanceNormal(model);
  vWorld = world.xyz;
  vAlbedo = pow(clamp(aColour.rgb, 0.0, 1.0), vec3(2.2));
  vLightClip = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr std::string_view kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec3 vAlbedo;
in vec4 vLightClip;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColour;
uniform float uFogDensity;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
out vec4 fragColour;

float sunVisibility(float facing) {
  if (uShadows == 0) return 1.0;
  vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
  if (p.z >= 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0)))) return 1.0;
  // Steeper surfaces need more bias; the hardware compare filters each tap bilinearly, so a
  // 3x3 grid of taps gives soft edges.
  float bias = mix(0.0025, 0.0008, facing);
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y) {
    for (int x = -1; x <= 1; ++x) {
      lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - bias));
    }
  }
  return lit / 9.0;
}

void main() {
  vec3 n = normalize(vNormal);
  float facing = max(dot(n, uToLight), 0.0);
  float sun = facing * sunVisibility(facing);
  // Sky from above, warm bounce from the ground below.
  vec3 hemisphere = mix(vec3(0.62, 0.56, 0.50), vec3(1.05, 1.08, 1.16), n.y * 0.5 + 0.5);
  vec3 colour = vAlbedo * (uAmbient * hemisphere + uLightColour * sun);
  // A gentle shoulder keeps sunlit whites from clipping flat.
  colour = colour / (1.0 + 0.18 * colour);
  float d = length(vWorld - uCameraPosition) * uFogDensity;
  colour = mix(colour, uFogColour, 1.0 - exp(-d * d));
  fragColour = vec4(pow(colour, vec3(1.0 / 2.2)), 1.0);
}
)";

// The low and medium levels light each vertex instead of each pixel: a software rasteriser pays
// for every instruction of the fragment shader on every pixel, and the town's faces are flat, so
// the light is the same at the corners as inside. Only the fog changes across a face (the ground
// is one face a hundred metres wide), so the fragments keep it and the gamma encoding after it.
inline constexpr std::string_view kVertexLitVertex = R"(
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uFogDensity;
out vec3 vColour;
out vec3 vFogRay;
void main() {
  mat4 model = instanceModel();
  vec4 world = model * vec4(aPosition, 1.0);
  vec3 n = normalize(instanceNormal(model));
  float sun = max(dot(n, uToLight), 0.0);
  vec3 hemisphere = mix(vec3(0.62, 0.56, 0.50), vec3(1.05, 1.08, 1.16), n.y * 0.5 + 0.5);
  vec3 albedo = pow(clamp(aColour.rgb, 0.0, 1.0), vec3(2.2));
  vec3 colour = albedo * (uAmbient * hemisphere + uLightColour * sun);
  vColour = colour / (1.0 + 0.18 * colour);
  // Scaled so that its squared length is the fog's exponent: affine in the position, so it
  // interpolates exactly.
  vFogRay = (world.xyz - uCameraPosition) * uFogDensity;
  gl_Position = uViewProjection * world;
}
)";

// The gamma encoding is a fit of x^(1/2.2) on square roots, within a quarter of an 8-bit step of it:
// a root is one instruction, a power a logarithm and an exponential.
inline constexpr std::string_view kVertexLitFragment = R"(#version 330 core
in vec3 vColour;
in vec3 vFogRay;
uniform vec3 uFogColour;
out vec4 fragColour;
void main() {
  vec3 colour = max(mix(vColour, uFogColour, 1.0 - exp(-dot(vFogRay, vFogRay))), vec3(0.0));
  vec3 r1 = sqrt(colour);
  vec3 r2 = sqrt(r1);
  vec3 r3 = sqrt(r2);
  fragColour = vec4(0.94431018 * r1 + 0.12913904 * r2 - 0.02058258 * r3 - 0.05371990 * colour, 1.0);
}
)";

inline constexpr std::string_view kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

inline constexpr std::string_view kDepthFragment = R"(#version 330 core
void main() {}
)";

// A full-screen triangle that paints the sky from the view ray: horizon haze below, the
// camera's clear colour overhead. It is drawn after the meshes at the far plane, so only the
// pixels nothing covers run its fragments. The ray between the near and the far plane is affine
// in the screen position, so the corners' rays interpolate exactly.
inline constexpr std::string_view kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr std::string_view kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 fragColour;
void main() {
  vec3 ray = normalize(vRay);
  vec3 colour = mix(uHorizon, uZenith, smoothstep(0.0, 0.45, ray.y));
  colour *= mix(0.92, 1.0, smoothstep(-0.2, 0.0, ray.y));
  fragColour = vec4(pow(colour, vec3(1.0 / 2.2)), 1.0);
}
)";

}  // namespace hs::shaders
