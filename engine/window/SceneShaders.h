// GLSL sources of the scene renderer, without their version line (Gl::GlslHeader, which GlProgram puts
// first): lit meshes (colour and main texture, emission, one directional light, fog) and unlit coloured
// geometry (strips, billboards, sprites, world texts, the background gradient), optionally textured.
#pragma once

namespace Engine::SceneShaders {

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

inline constexpr const char* LitVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vUv = aUv;
  vNormal = mat3(uModel) * aNormal;
  gl_Position = uViewProjection * world;
}
)";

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

inline constexpr const char* UnlitFragmentHead = R"(in vec4 vColor;
in vec2 vUv;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform int uTextured;
out vec4 fragColor;
)";

inline constexpr const char* UnlitFragmentBody = R"(
void main() {
  vec4 c = vColor;
  if (uTextured == 1) c *= texture(uTexture, vUv);
  // Untextured particles are soft round dots.
  if (uTextured == 2) c.a *= 1.0 - smoothstep(0.35, 0.5, length(vUv - vec2(0.5)));
  fragColor = vec4(mix(uFogColor, c.rgb, FogFactor(vWorld)), c.a);
}
)";

}  // namespace Engine::SceneShaders
