// A scripted input timeline: events by frame, loaded from a JSON file for tests and replays; a recording
// builds one frame by frame and saves it in the same format (docs/input-timeline.md).
//
//   {"screen": {"width": 540, "height": 960},
//    "steps": [0.016, 0.021, 0.017, 0.016, 0.018],
//    "events": [
//     {"frame": 1, "type": "pointer_down", "x": 270, "y": 480},
//     {"frame": 3, "type": "pointer_up", "x": 270, "y": 480},
//     {"frame": 2, "type": "touch", "finger": 0, "phase": "began", "x": 10, "y": 20},
//     {"frame": 4, "type": "key_down", "key": "left"},
//     {"frame": 5, "type": "text", "text": "abc"}
//   ]}
//
// Frames count from 1 (the first frame of the run). Types: pointer_down, pointer_move, pointer_up, touch
// (phases began, moved, ended, canceled), key_down, key_up (keys left, right, up, down, backspace, return
// and the digits 1 to 4), text. Positions are screen pixels with the origin at the bottom left. "steps",
// when present, holds the time step of each recorded frame in seconds (frame N's is the Nth); a replay
// runs its frames on them. "screen", when present, is the size in pixels of the screen the positions
// belong to (a recording keeps the one it was made on); a replay on another screen scales them to its own,
// each axis on its own. Without it positions are taken as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputTypes.h"

namespace Engine {

// A malformed timeline; the message names the file, the entry and what is wrong.
class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InputScript {
 public:
  struct Entry {
    std::uint64_t Frame = 1;
    InputEvent Event;
  };
  struct ScreenSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const ScreenSize&) const = default;
  };

  // The largest width or height "screen" may give.
  static constexpr int MaxScreenSide = 65536;

  // The largest file Load reads.
  static constexpr std::size_t MaxFileBytes = 4 * 1024 * 1024;

  InputScript() = default;
  // Only a regular file of at most MaxFileBytes; throws InputScriptError naming the file and the reason.
  static InputScript Load(const std::filesystem::path& file);
  // `source` names the text in messages.
  static InputScript Parse(std::string_view text, std::string_view source);

  // Appends the next frame: its time step and its events.
  void AddFrame(double step, std::span<const InputEvent> events);
  // The text Parse reads back to an equal script, steps exact to the bit.
  std::string ToJson() const;
  // Writes through a temporary file and a rename (Files::WriteAtomic), so a FIFO or a device in the file's
  // place is refused. Throws std::runtime_error naming the file when it cannot be written.
  void Save(const std::filesystem::path& file) const;

  // The entries of `frame`, in file order.
  std::span<const Entry> EntriesOf(std::uint64_t frame) const;
  const std::vector<Entry>& Entries() const { return _entries; }
  // The last frame with an event, or 0.
  std::uint64_t LastFrame() const;
  // The recorded time steps, one per frame from frame 1; empty for a script written by hand.
  const std::vector<double>& Steps() const { return _steps; }
  // The screen the positions belong to; none when the timeline does not say.
  const std::optional<ScreenSize>& RecordedScreen() const { return _screen; }
  void SetRecordedScreen(ScreenSize screen) { _screen = screen; }

  // `event` with its position, if it has one, moved from the `from` screen onto the `to` screen.
  static InputEvent MapToScreen(InputEvent event, ScreenSize from, ScreenSize to);

 private:
  static InputScript FromJson(const nlohmann::json& root, const std::string& name);

  std::vector<Entry> _entries;
  std::vector<double> _steps;
  std::optional<ScreenSize> _screen;
};

}  // namespace Engine
