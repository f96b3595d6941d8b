// The template's key/value store: one instance per named file <data dir>/<name>.data, loaded at
// construction and written whole (through a temporary file and a rename) when its owner asks. A file that
// cannot be opened is left as it is: the store starts empty and its saves fail. A file that is not one JSON
// object is moved aside and the store starts empty; in one that is, a member that cannot be read (such as a
// number past the range of a double) is absent, in an error line, and the others are read. JSON has no NaN or
// infinity: SaveData writes such a number as null, in an error line naming the key, so that the key reads as
// absent next time while the value stays in memory for this run.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/JsonReader.h"
#include "template/core/IDataManager.h"
#include "template/core/Logger.h"

namespace ZNV::PrototypeTemplate {

class DataManagerImpl final : public IDataManager {
 public:
  static constexpr const char* Extension = ".data";
  // Where a damaged file is moved so that the store can start empty without losing it, and where a copy of
  // a file with unreadable members is kept: <path>.corrupt, then <path>.corrupt.1 and on; the oldest of
  // MaxCorruptCopies is dropped for a new one.
  static constexpr const char* CorruptSuffix = ".corrupt";
  static constexpr int MaxCorruptCopies = 5;
  static const LoggerSettings LogSettings;

  explicit DataManagerImpl(std::string fileName);

  DataManagerSet& OnDataSet() override { return _onDataSet; }
  bool HasData(const std::string& key) const override;
  const Engine::Value& GetData(const std::string& key) const override;
  void SetData(const std::string& key, Engine::Value data) override;
  void RemoveData(const std::string& key) override;
  void SaveData() override;
  void DeleteSave() override;

  const std::string& FileName() const { return _fileName; }
  // <persistent data directory>/<file name>.data
  std::string Path() const;

 private:
  void Load();
  // The first free set-aside name of `path`, made free by dropping the oldest copy when all are taken.
  static std::string FreeSetAsideName(const std::string& path);
  // Starts empty with the damaged file set aside, in an error line saying why.
  void SetAsideDamaged(const std::string& path, const std::string& why);
  // One error line per member that could not be read, after keeping a copy of the file's text aside.
  static void CopyAsideUnreadable(const std::string& path, std::string_view text,
                                  const std::vector<Engine::JsonReader::UnreadableMember>& unreadable);

  const std::string _fileName;
  std::map<std::string, Engine::Value> _datas;
  DataManagerSet _onDataSet;
};

}  // namespace ZNV::PrototypeTemplate
