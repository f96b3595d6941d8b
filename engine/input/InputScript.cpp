/*
 * Converts input timelines between JSON text and a list of entries sorted by frame. Load reads a
 * bounded regular file and hands its text to Parse, which parses it and passes the tree to
 * FromJson; the helpers before them check each entry and build its event, and malformed input ends
 * in an InputScriptError. In the other direction AddFrame appends recorded frames, and ToJson,
 * which Save calls, writes them in the form Parse reads. EntriesOf and LastFrame rely on the
 * entries being sorted by frame.
 */
#include "engine/input/InputScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>

#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/Files.h"
#include "engine/serialization/JsonReader.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

// Where an entry stands, for error messages. Index counts from 1: FromJson passes its loop index
// plus one.
struct Context {
  std::string Source;
  std::size_t Index;

  // Being noreturn lets callers use a value right after its check, and lets Key and Event end
  // without a return.
  [[noreturn]] void Fail(const std::string& what) const {
    throw InputScriptError("input file '" + Source + "': entry " + std::to_string(Index) + ": " + what);
  }
};

// The reference points into the parsed tree and lives only as long as it. A member that is present
// but null passes here and fails the caller's type check.
const Json& Member(const Context& c, const Json& entry, const char* name) {
  const auto it = entry.find(name);
  if (it == entry.end()) {
    c.Fail(std::string("missing \"") + name + "\"");
  }
  return *it;
}

// Whole and fractional numbers both pass. The value is examined as a double before it is narrowed:
// 1e39 is a finite double but exceeds the largest float, about 3.4e38, so it is refused.
float Coordinate(const Context& c, const Json& entry, const char* name) {
  const Json& v = Member(c, entry, name);
  // The type test has to come first, since get<double>() on a string would throw nlohmann's own
  // exception without the entry number.
  if (!v.is_number() || !std::isfinite(v.get<double>())) {
    c.Fail(std::string("\"") + name + "\" must be a number");
  }
  // Past the float range the conversion below is undefined.
  if (std::abs(v.get<double>()) > std::numeric_limits<float>::max()) {
    c.Fail(std::string("\"") + name + "\" must be a number a float can hold");
  }
  return v.get<float>();
}

Vector2 Position(const Context& c, const Json& entry) {
  return {Coordinate(c, entry, "x"), Coordinate(c, entry, "y")};
}

std::string Text(const Context& c, const Json& entry, const char* name) {
  const Json& v = Member(c, entry, name);
  if (!v.is_string()) {
    c.Fail(std::string("\"") + name + "\" must be a string");
  }
  return v.get<std::string>();
}

// Matches the whole name, case included, so "Left" is refused. KeyName holds the reverse mapping;
// a key added to only one of the two would not survive a save and a load.
KeyCode Key(const Context& c, const Json& entry) {
  const std::string name = Text(c, entry, "key");
  static const std::pair<const char*, KeyCode> keys[] = {
      {"left", KeyCode::LeftArrow},
      {"right", KeyCode::RightArrow},
      {"up", KeyCode::UpArrow},
      {"down", KeyCode::DownArrow},
      {"backspace", KeyCode::Backspace},
      {"return", KeyCode::Return},
      {"1", KeyCode::Alpha1},
      {"2", KeyCode::Alpha2},
      {"3", KeyCode::Alpha3},
      {"4", KeyCode::Alpha4},
  };
  for (const auto& [text, key] : keys) {
    if (name == text) {
      return key;
    }
  }
  c.Fail("unknown key \"" + name + "\" (expected left, right, up, down, backspace, return or 1 to 4)");
}

// Picks the event by "type" and reads just the members that type needs; extra ones, such as an "x"
// on a key_down, are ignored. ToEntry is its counterpart and has to use the same type and phase
// names.
InputEvent Event(const Context& c, const Json& entry) {
  using Kind = InputEvent::Kind;
  const std::string type = Text(c, entry, "type");
  if (type == "pointer_down") {
    return InputEvent::Pointer(Kind::PointerDown, Position(c, entry));
  }
  if (type == "pointer_move") {
    return InputEvent::Pointer(Kind::PointerMove, Position(c, entry));
  }
  if (type == "pointer_up") {
    return InputEvent::Pointer(Kind::PointerUp, Position(c, entry));
  }
  if (type == "key_down") {
    return InputEvent::KeyEvent(Kind::KeyDown, Key(c, entry));
  }
  if (type == "key_up") {
    return InputEvent::KeyEvent(Kind::KeyUp, Key(c, entry));
  }
  if (type == "text") {
    return InputEvent::Typed(Text(c, entry, "text"));
  }
  if (type == "touch") {
    const Json& finger = Member(c, entry, "finger");
    // Compared as 64-bit before the narrowing to int below, so a huge value cannot wrap into the
    // range. 1.0 is refused too, because nlohmann stores it as a float, not an integer.
    if (!finger.is_number_integer() || finger.get<std::int64_t>() < 0 || finger.get<std::int64_t>() > 1000) {
      c.Fail("\"finger\" must be a whole number from 0 to 1000");
    }
    const int id = finger.get<int>();
    const std::string phase = Text(c, entry, "phase");
    if (phase == "began") {
      return InputEvent::Finger(Kind::TouchDown, id, Position(c, entry));
    }
    if (phase == "moved") {
      return InputEvent::Finger(Kind::TouchMove, id, Position(c, entry));
    }
    if (phase == "ended") {
      return InputEvent::Finger(Kind::TouchUp, id, Position(c, entry));
    }
    if (phase == "canceled") {
      // A cancelled touch needs no "x" or "y"; ToEntry writes none for it either.
      return InputEvent::Finger(Kind::TouchCancel, id, {});
    }
    c.Fail("unknown touch phase \"" + phase + "\" (expected began, moved, ended or canceled)");
  }
  c.Fail("unknown type \"" + type +
         "\" (expected pointer_down, pointer_move, pointer_up, touch, key_down, key_up or text)");
}

}  // namespace

InputScript InputScript::Load(const std::filesystem::path& file) {
  const std::string name = file.string();
  auto fail = [&name](const std::string& why) -> InputScriptError {
    return InputScriptError("input file '" + name + "': " + why);
  };
  // Non-blocking, so that a FIFO or a device is refused below instead of holding the start up.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    throw fail(std::string("cannot be read: ") + std::strerror(errno));
  }
  // Closes the descriptor on every way out from here on, including the throws below.
  const std::unique_ptr<int, void (*)(int*)> closer(new int(fd), [](int* f) {
    ::close(*f);
    delete f;
  });
  // Asks about the open descriptor, not the path, so the file checked is the one read even if the
  // path is replaced meanwhile.
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    throw fail(std::string("cannot be read: ") + std::strerror(errno));
  }
  // A directory opens fine for reading, so it is turned away here as well.
  if (!S_ISREG(info.st_mode)) {
    throw fail("not a regular file");
  }
  if (static_cast<std::uintmax_t>(info.st_size) > MaxFileBytes) {
    throw fail("larger than " + std::to_string(MaxFileBytes) + " bytes");
  }
  std::string text;
  char buffer[16384];
  // One read may return less than the buffer holds, so the loop runs until 0 marks the end; a read
  // interrupted by a signal is tried again.
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      throw fail(std::string("cannot be read: ") + std::strerror(errno));
    }
    if (got == 0) {
      break;
    }
    // The file may grow after the check above.
    if (text.size() + static_cast<std::size_t>(got) > MaxFileBytes) {
      throw fail("larger than " + std::to_string(MaxFileBytes) + " bytes");
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return Parse(text, name);
}

InputScript InputScript::Parse(std::string_view text, std::string_view source) {
  const std::string name(source);
  // Runs before the parse, so text refused here never reaches nlohmann.
  try {
    JsonReader::CheckDepth(text);
  } catch (const JsonError& e) {
    throw InputScriptError("input file '" + name + "': not valid JSON: " + e.what());
  }
  Json root;
  try {
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    // nlohmann's text names the line and column; drop its "[json.exception...]" prefix.
    std::string what = e.what();
    if (const auto close = what.find("] ");
        what.starts_with("[json.exception") && close != std::string::npos) {
      what = what.substr(close + 2);
    }
    throw InputScriptError("input file '" + name + "': not valid JSON: " + what);
  }
  // Values out of a type's range surface as nlohmann exceptions of their own.
  try {
    // Errors raised through Context are not nlohmann exceptions, so they pass the handler below
    // with their entry number intact.
    return FromJson(root, name);
  } catch (const Json::exception& e) {
    throw InputScriptError("input file '" + name + "': " + e.what());
  }
}

InputScript InputScript::FromJson(const nlohmann::json& root, const std::string& name) {
  // The contains test must precede root["events"]: on a const object, operator[] with a missing
  // key is undefined.
  if (!root.is_object() || !root.contains("events") || !root["events"].is_array()) {
    throw InputScriptError("input file '" + name + "': expected an object with an \"events\" array");
  }
  InputScript script;
  if (const auto screen = root.find("screen"); screen != root.end()) {
    const auto side = [&](const char* member) {
      // A "screen" that is not an object counts as lacking the member, so it gets the same
      // message.
      const auto it = screen->is_object() ? screen->find(member) : screen->end();
      if (it == screen->end() || !it->is_number_integer() || it->get<std::int64_t>() < 1 ||
          it->get<std::int64_t>() > MaxScreenSide) {
        throw InputScriptError("input file '" + name + "': \"screen\" must be an object whose \"width\" and "
                               "\"height\" are whole numbers of pixels from 1 to " +
                               std::to_string(MaxScreenSide));
      }
      return it->get<int>();
    };
    script._screen = ScreenSize{side("width"), side("height")};
  }
  if (const auto steps = root.find("steps"); steps != root.end()) {
    if (!steps->is_array()) {
      throw InputScriptError("input file '" + name + "': \"steps\" must be an array of seconds");
    }
    // Steps are numbered from 1 in messages, as frames are. A step of 0 seconds is accepted.
    for (std::size_t i = 0; i < steps->size(); ++i) {
      const Json& step = (*steps)[i];
      if (!step.is_number() || !std::isfinite(step.get<double>()) || step.get<double>() < 0.0) {
        throw InputScriptError("input file '" + name + "': step " + std::to_string(i + 1) +
                               ": must be a number of seconds, 0 or more");
      }
      script._steps.push_back(step.get<double>());
    }
  }
  const Json& events = root["events"];
  for (std::size_t i = 0; i < events.size(); ++i) {
    const Context c{name, i + 1};
    const Json& entry = events[i];
    if (!entry.is_object()) {
      c.Fail("expected an object");
    }
    const Json& frame = Member(c, entry, "frame");
    // An unsigned value past the signed range turns negative here and is refused:
    // 18446744073709551615 reads as -1.
    if (!frame.is_number_integer() || frame.get<std::int64_t>() < 1) {
      c.Fail("\"frame\" must be a whole number of at least 1");
    }
    script._entries.push_back({frame.get<std::uint64_t>(), Event(c, entry)});
  }
  // A file may list frames in any order, while EntriesOf needs them ascending. Frames 1, 3, 2
  // become 1, 2, 3; the sort is stable, so a press and a release in the same frame keep their file
  // order.
  std::stable_sort(script._entries.begin(), script._entries.end(),
                   [](const Entry& a, const Entry& b) { return a.Frame < b.Frame; });
  return script;
}

namespace {

const char* KeyName(KeyCode key) {
  switch (key) {
    case KeyCode::LeftArrow:
      return "left";
    case KeyCode::RightArrow:
      return "right";
    case KeyCode::UpArrow:
      return "up";
    case KeyCode::DownArrow:
      return "down";
    case KeyCode::Backspace:
      return "backspace";
    case KeyCode::Return:
      return "return";
    case KeyCode::Alpha1:
      return "1";
    case KeyCode::Alpha2:
      return "2";
    case KeyCode::Alpha3:
      return "3";
    case KeyCode::Alpha4:
      return "4";
  }
  // Reached only by a value that has no case above.
  return "left";
}

Json ToEntry(std::uint64_t frame, const InputEvent& e) {
  using Kind = InputEvent::Kind;
  Json entry = {{"frame", frame}};
  const auto at = [&entry, &e] {
    // Json keeps these floats as doubles, which is exact, so Coordinate narrows them back to the
    // same values.
    entry["x"] = e.Position.x;
    entry["y"] = e.Position.y;
  };
  const auto touch = [&entry, &e](const char* phase) {
    entry["type"] = "touch";
    entry["finger"] = e.FingerId;
    entry["phase"] = phase;
  };
  switch (e.Type) {
    case Kind::PointerDown:
      entry["type"] = "pointer_down";
      at();
      break;
    case Kind::PointerMove:
      entry["type"] = "pointer_move";
      at();
      break;
    case Kind::PointerUp:
      entry["type"] = "pointer_up";
      at();
      break;
    case Kind::TouchDown:
      touch("began");
      at();
      break;
    case Kind::TouchMove:
      touch("moved");
      at();
      break;
    case Kind::TouchUp:
      touch("ended");
      at();
      break;
    case Kind::TouchCancel:
      touch("canceled");
      break;
    case Kind::KeyDown:
      entry["type"] = "key_down";
      entry["key"] = KeyName(e.Key);
      break;
    case Kind::KeyUp:
      entry["type"] = "key_up";
      entry["key"] = KeyName(e.Key);
      break;
    case Kind::Text:
      entry["type"] = "text";
      entry["text"] = e.Text;
      break;
  }
  return entry;
}

}  // namespace

// The frame number is the count of steps after the push, so a frame without events still has to be
// added to keep later numbers right. Three calls with two, zero and one events give entries at
// frames 1, 1 and 3. The entries stay sorted as long as none already present lies beyond the new
// frame.
void InputScript::AddFrame(double step, std::span<const InputEvent> events) {
  _steps.push_back(step);
  const std::uint64_t frame = _steps.size();
  for (const InputEvent& event : events) {
    _entries.push_back({frame, event});
  }
}

std::string InputScript::ToJson() const {
  Json events = Json::array();
  for (const Entry& entry : _entries) {
    events.push_back(ToEntry(entry.Frame, entry.Event));
  }
  // nlohmann writes doubles in their shortest form that reads back to the same bits.
  Json root = Json::object();
  // Left out when unset, so that a replay takes the positions unscaled.
  if (_screen) {
    root["screen"] = {{"width", _screen->Width}, {"height", _screen->Height}};
  }
  root["steps"] = _steps;
  root["events"] = std::move(events);
  return root.dump() + "\n";
}

// From 540x960 to 1080x960, (270, 480) becomes (540, 480), as each axis has its own factor. Keys,
// text and cancelled touches come back unchanged, and so does everything when the sizes are equal
// or a side of `from` is not positive, which also rules out dividing by zero.
InputEvent InputScript::MapToScreen(InputEvent event, ScreenSize from, ScreenSize to) {
  using Kind = InputEvent::Kind;
  const bool placed = event.Type == Kind::PointerDown || event.Type == Kind::PointerMove ||
                      event.Type == Kind::PointerUp || event.Type == Kind::TouchDown ||
                      event.Type == Kind::TouchMove || event.Type == Kind::TouchUp;
  if (placed && from != to && from.Width > 0 && from.Height > 0) {
    event.Position.x *= static_cast<float>(to.Width) / static_cast<float>(from.Width);
    event.Position.y *= static_cast<float>(to.Height) / static_cast<float>(from.Height);
  }
  return event;
}

// Only a FileError is reworded to name the recording; other exceptions pass through as they are.
void InputScript::Save(const std::filesystem::path& file) const {
  try {
    Files::WriteAtomic(file, ToJson());
  } catch (const FileError& e) {
    throw std::runtime_error("input recording '" + file.string() + "': cannot be written (" + e.what() + ")");
  }
}

// Two binary searches bound the run of equal frames. With frames 1, 2, 2, 4, asking for 2 finds
// positions 1 and 3, a span of two entries; asking for 3 finds position 3 twice, an empty span.
// The span looks into _entries, so a later AddFrame may leave it dangling.
std::span<const InputScript::Entry> InputScript::EntriesOf(std::uint64_t frame) const {
  const auto first = std::lower_bound(_entries.begin(), _entries.end(), frame,
                                      [](const Entry& e, std::uint64_t f) { return e.Frame < f; });
  const auto last = std::upper_bound(first, _entries.end(), frame,
                                     [](std::uint64_t f, const Entry& e) { return f < e.Frame; });
  return std::span<const Entry>(_entries).subspan(static_cast<std::size_t>(first - _entries.begin()),
                                                  static_cast<std::size_t>(last - first));
}

// The back entry has the highest frame because the list is sorted.
std::uint64_t InputScript::LastFrame() const {
  return _entries.empty() ? 0 : _entries.back().Frame;
}

}  // namespace Engine
