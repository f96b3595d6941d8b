// The playground's scene: a meadow with a path, trees and rocks, three cubes (dragged sideways, steered
// by a drag, moved by the arrow keys), shadow and sun sprites, and a UI panel whose buttons (and the keys
// 1 to 4) switch between the ambiences of the preset assets/ambience/playground.json.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace Playground {

inline constexpr const char* PresetName = "playground";
inline constexpr const char* SceneName = "Playground";

// The ground's light tiles in a soft checker, 512 × 512: lighter where (x / 64 + y / 64) is even, with a
// grain of 3 × 3 pixels (Engine::Grain); the ambience's colour tints them.
std::shared_ptr<Engine::Texture> MeadowTiles();
// The path's rounded stones with darker joints, 256 × 256, in eight courses of four stones, every other
// course shifted by half a stone.
std::shared_ptr<Engine::Texture> PathStones();

enum class TexturePixels { Painted, None };

// Registers the shared materials and textures the preset names with the running engine. With
// TexturePixels::None the textures are named handles of the same size without pixels: enough to read
// the preset, or for a run that never draws (headless), and 5 MB of paintings cheaper.
void RegisterAssets(TexturePixels pixels);
// The tags of the preset's ambiences in order; throws Engine::FileError or Engine::DataError for a
// missing or malformed preset. Needs a running engine.
std::vector<std::string> AmbienceTags();
// Builds the scene in a new active scene, its textures (the registered ones and the sprites') painted or
// not as `pixels` says, and activates `ambience` (a tag the preset has), or the ambience the preset links
// to the scene.
void Build(const std::optional<std::string>& ambience, TexturePixels pixels);

}  // namespace Playground
