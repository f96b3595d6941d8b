// The stadium around the pitch: a grass apron, four stands of stepped concrete full of a crowd in varied
// colours, advertising boards along the touch lines and floodlight towers in the corners. The stands and
// their crowd are one mesh and the boards another (their colours come from small painted textures), so the
// whole stadium is a handful of draw calls. Built only when a window draws the scene: headless runs never
// see it and pay nothing for it.
#pragma once

namespace Engine {
class GameObject;
}

namespace Template::Game::Scripts::Scene::Stadium {

// The materials the ambience presets recolour: "Stands" (the stands and crowd's tint) and "FloodLamp".
void CreateSharedMaterials();
// Under `parent`; does nothing when no window draws the scene.
void Build(Engine::GameObject& parent);

// The inner edge of the stands: the far end behind the kickers, the end behind the goal and the two sides.
inline constexpr float FarEndX = -34.0f;
inline constexpr float NearEndX = 17.0f;
inline constexpr float SideZ = 24.0f;

}  // namespace Template::Game::Scripts::Scene::Stadium
