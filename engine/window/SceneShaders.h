// GLSL sources of the scene renderer, without their version line (Gl::GlslHeader, which GlProgram puts
// first): lit meshes (colour and main texture, emission, one directional light, fog), unlit coloured
// geometry (strips, billboards, soft ground shadows, sprites, world texts), optionally textured, and the sky:
// a gradient by the height of the view ray.
#pragma once

namespace Engine::SceneShaders {

// Both fragment bodies use uFogColor and FogFactor without declaring them, so this text has to
// come before them in the assembled shader. Mode 1 is linear: with start 10 and end 50, a distance
// of 20 gives (50 - 20) / 40 = 0.75. The 1e-4 floor avoids a division by zero when start and end
// coincide. Any mode besides 1, 2 and 3 means no fog.
inline constexpr const char* FogFunction = R"(
uniform int uFogMode;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uFogDensity;
uniform vec3 uCameraPosition;
// 1 where the surface shows unfogged, 0 where only fog shows.
float FogFactor(vec3 world) {
  float d = distance(world, uCameraPosition);
  if (uFogMode == 1) return clamp((uFogEnd - d) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0);
  if (uFogMode == 2) return clamp(exp(-uFogDensity * d), 0.0, 1.0);
  if (uFogMode == 3) return clamp(exp(-(uFogDensity * d) * (uFogDensity * d)), 0.0, 1.0);
  return 1.0;
}
)";

// The out names and types must match the inputs of LitFragmentHead, or the program will not link.
// The world position is passed on for the fog distance.
inline constexpr const char* LitVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vUv = aUv;
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uViewProjection * world;
}
)";

// Declarations only; main is in LitFragmentBody, and FogFunction has to be joined in ahead of that
// body.
inline constexpr const char* LitFragmentHead = R"(in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
uniform sampler2D uTexture;
uniform int uTextured;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
)";

// Interpolation shortens normals, hence the normalize. uLightDirection points the way the light
// travels, so it is negated: light going straight down gives an upward face a diffuse of 1, and
// faces turned away keep only ambient and emission. Fog leaves alpha alone.
inline constexpr const char* LitFragmentBody = R"(
void main() {
  vec4 albedo = uColor;
  if (uTextured == 1) albedo *= texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec3 lit = albedo.rgb * (uAmbient + uLightColor * diffuse) + uEmission;
  fragColor = vec4(mix(uFogColor, lit, FogFactor(vWorld)), albedo.a);
}
)";

// There is no model matrix: positions must already be in world space.
inline constexpr const char* UnlitVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
out vec3 vWorld;
void main() {
  vColor = aColor;
  vUv = aUv;
  vWorld = aPosition;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// uTextured selects a mode from 0 to 3, not just on or off.
inline constexpr const char* UnlitFragmentHead = R"(in vec4 vColor;
in vec2 vUv;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform int uTextured;
out vec4 fragColor;
)";

// Modes 2 and 3 need UVs running from 0 to 1 across the quad, centred on 0.5. In mode 3 a point
// halfway to the rim has r = 0.5, so its alpha is scaled by 0.5 * 0.5 = 0.25.
inline constexpr const char* UnlitFragmentBody = R"(
void main() {
  vec4 c = vColor;
  if (uTextured == 1) c *= texture(uTexture, vUv);
  // Untextured particles are soft round dots.
  if (uTextured == 2) c.a *= 1.0 - smoothstep(0.35, 0.5, length(vUv - vec2(0.5)));
  // Ground shadows: dark in the middle, fading smoothly to nothing at the rim.
  if (uTextured == 3) {
    float r = length(vUv - vec2(0.5)) * 2.0;
    c.a *= (1.0 - smoothstep(0.0, 1.0, r)) * (1.0 - smoothstep(0.0, 1.0, r));
  }
  fragColor = vec4(mix(uFogColor, c.rgb, FogFactor(vWorld)), c.a);
}
)";

// A screen-covering triangle; the fragment works out its view ray from the camera's axes.
inline constexpr const char* SkyVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
out vec2 vScreen;
void main() {
  vScreen = aPosition.xy;
  gl_Position = vec4(aPosition.xy, 0.0, 1.0);
}
)";

// Rays below the horizon clamp to 0 and take the plain horizon colour. The exponent under 1 speeds
// up the change near the horizon: a ray.y of 0.25 already gives a t of about 0.47.
inline constexpr const char* SkyFragment = R"(
in vec2 vScreen;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uHalfExtent;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
  vec3 ray = normalize(uForward + vScreen.x * uHalfExtent.x * uRight + vScreen.y * uHalfExtent.y * uUp);
  // The horizon's colour in a band just above it, deepening to the zenith's higher up.
  float t = pow(clamp(ray.y, 0.0, 1.0), 0.55);
  fragColor = vec4(mix(uHorizon, uZenith, t), 1.0);
}
)";

}  // namespace Engine::SceneShaders
