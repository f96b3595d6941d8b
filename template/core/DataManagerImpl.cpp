#include "template/core/DataManagerImpl.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/serialization/JsonReader.h"
#include "engine/serialization/JsonWriter.h"

namespace ZNV::PrototypeTemplate {

using Kit::BaseKit::Utils::Precondition;

const LoggerSettings DataManagerImpl::LogSettings{"DataManager", Engine::Color::FromBytes(24, 230, 241, 255)};

// The name must be set before Load runs, since Path builds the file name from it.
DataManagerImpl::DataManagerImpl(std::string fileName) : _fileName(std::move(fileName)) {
  Load();
}

std::string DataManagerImpl::Path() const {
  return Engine::Application::PersistentDataPath().string() + "/" + _fileName + Extension;
}

std::string DataManagerImpl::FreeSetAsideName(const std::string& path) {
  const auto copy = [&path](int index) {
    std::string name = path + CorruptSuffix;
    if (index > 0) {
      name += '.';
      name += std::to_string(index);
    }
    return name;
  };
  int free = 0;
  while (free < MaxCorruptCopies && Engine::Files::Exists(copy(free))) {
    ++free;
  }
  if (free == MaxCorruptCopies) {
    // All kept: the oldest goes, the others move down one name.
    Engine::Files::Delete(copy(0));
    for (int index = 1; index < MaxCorruptCopies; ++index) {
      Engine::Files::Move(copy(index), copy(index - 1));
    }
    free = MaxCorruptCopies - 1;
  }
  return copy(free);
}

void DataManagerImpl::Load() {
  const std::string path = Path();
  std::optional<std::string> text;
  try {
    text = Engine::Files::ReadIfPresent(path);
  } catch (const Engine::FileUnopenable& e) {
    // Not damaged: what is there stays, and saves to it fail rather than replace it.
    Logger::Log("File at " + path + " cannot be opened (" + e.what() +
                    "); it is left as it is, starting empty, and saves to it will fail",
                LogLevel::Error, &LogSettings);
    return;
  } catch (const Engine::FileError& e) {
    // Read but not taken (too large): damaged like a file that does not parse.
    SetAsideDamaged(path, e.what());
    return;
  }
  if (!text) {
    return;
  }
  Engine::JsonReader::ObjectRead read;
  try {
    read = Engine::JsonReader::ReadObject(*text);
  } catch (const Engine::JsonError& e) {
    SetAsideDamaged(path, e.what());
    return;
  }
  for (auto& [key, value] : read.Readable) {
    _datas.insert_or_assign(std::move(key), std::move(value));
  }
  if (!read.Unreadable.empty()) {
    CopyAsideUnreadable(path, *text, read.Unreadable);
  }
  Logger::Log("File loaded at " + path, LogLevel::Verbose, &LogSettings);
}

void DataManagerImpl::CopyAsideUnreadable(
    const std::string& path, std::string_view text,
    const std::vector<Engine::JsonReader::UnreadableMember>& unreadable) {
  // The file stays where it is, for the keys that were read; its next save leaves the others out, so a copy
  // of it as read is kept for inspection.
  std::string where;
  try {
    const std::string copy = FreeSetAsideName(path);
    Engine::Files::WriteAtomic(copy, text);
    where = "a copy of the file as read is at " + copy;
  } catch (const std::exception& copyError) {
    where = std::string("no copy of the file could be made (") + copyError.what() + ")";
  }
  for (const auto& member : unreadable) {
    std::string key;
    Engine::JsonWriter::AppendEscaped(key, member.Key);
    Logger::Log("Key " + key + " of " + path + " cannot be read (" + member.Why +
                    "); it is absent, the other keys are read; " + where,
                LogLevel::Error, &LogSettings);
  }
}

void DataManagerImpl::SetAsideDamaged(const std::string& path, const std::string& why) {
  // A damaged file must not keep the game from starting: keep it aside and start empty.
  _datas.clear();
  std::string where;
  try {
    const std::string aside = FreeSetAsideName(path);
    Engine::Files::Move(path, aside);
    where = "moved to " + aside;
  } catch (const std::exception& moveError) {
    where = std::string("left in place (") + moveError.what() + ")";
  }
  Logger::Log("File at " + path + " could not be loaded (" + why + "); " + where + ", starting empty",
              LogLevel::Error, &LogSettings);
}

// A stored null counts as absent, as in GetData, because a loaded file may contain nulls.
bool DataManagerImpl::HasData(const std::string& key) const {
  const auto it = _datas.find(key);
  return it != _datas.end() && !Engine::IsNull(it->second);
}

const Engine::Value& DataManagerImpl::GetData(const std::string& key) const {
  const auto it = _datas.find(key);
  if (it == _datas.end() || Engine::IsNull(it->second)) {
    throw std::out_of_range(
        "The " + _fileName +
        "DataManager does not contains this key. Use HasData() method before calling GetData()");
  }
  // The reference leads into the map, so copy the value before removing or replacing this key.
  return it->second;
}

void DataManagerImpl::SetData(const std::string& key, Engine::Value data) {
  if (Engine::IsNull(data)) {
    Precondition::CheckNotNull(nullptr);
  }
  // Listeners get their own copy: one of them may remove or set the key again before the next is called.
  const Engine::Value set = data;
  _datas.insert_or_assign(key, std::move(data));
  // Raised after the map is updated, so a listener that calls GetData for the key already finds
  // the new value.
  _onDataSet.Raise(key, set);
}

void DataManagerImpl::RemoveData(const std::string& key) {
  // Unlike HasData, this treats a stored null as present and erases it. Listeners of _onDataSet
  // are not told.
  if (_datas.erase(key) == 0) {
    throw std::out_of_range("The " + _fileName + "DataManager does not contains this key");
  }
}

void DataManagerImpl::SaveData() {
  const std::string path = Path();
  Engine::JsonWriter writer;
  writer.BeginObject();
  // JSON has no NaN or infinity: such a number is written as null and said so once the file is saved.
  std::vector<std::string> notWritable;
  for (const auto& [key, value] : _datas) {
    if (const std::optional<double> number = Engine::ToDouble(value); number && !std::isfinite(*number)) {
      notWritable.push_back("Key \"" + key + "\" of " + path + " holds " + std::to_string(*number) +
                            ", which JSON cannot hold: written as null, so it reads as absent");
    }
    writer.Key(key).Write(value);
  }
  writer.EndObject();
  try {
    Engine::Files::WriteAtomic(path, writer.Text());
  } catch (const Engine::FileUnopenable& e) {
    Logger::Log("File at " + path + " was not saved: " + e.what(), LogLevel::Error, &LogSettings);
    throw;
  }
  for (const std::string& line : notWritable) {
    Logger::Log(line, LogLevel::Error, &LogSettings);
  }
  Logger::Log("File saved at " + path, LogLevel::Verbose, &LogSettings);
}

void DataManagerImpl::DeleteSave() {
  const std::string path = Path();
  // A missing file is only logged, so deleting twice is allowed.
  if (Engine::Files::Delete(path)) {
    Logger::Log("File deleted at " + path, LogLevel::Verbose, &LogSettings);
  } else {
    Logger::Log("No save file to delete", LogLevel::Verbose, &LogSettings);
  }
}

}  // namespace ZNV::PrototypeTemplate
