// The game's fixed keys.
#pragma once

namespace Template::Game::Scripts::Managers {

struct GameConstants {
  // Travels as the app key of every event.
  static constexpr const char* PrototypeKey = "tarn_hollow";
  static constexpr const char* IosStoreId = "1673490552";
  // The save store: <persistent data path>/Save.data.
  static constexpr const char* SaveKey = "Save";
  // Save key of the real level index.
  static constexpr const char* LevelKey = "Level";
};

}  // namespace Template::Game::Scripts::Managers
