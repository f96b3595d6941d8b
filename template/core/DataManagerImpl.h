// The template's key/value store: one instance per named file <data dir>/<name>.data, loaded at
// construction and written whole (through a temporary file and a rename) when its owner asks. A file that
// cannot be opened is left as it is: the store starts empty and its saves fail. JSON has no NaN or
// infinity: SaveData writes such a number as null, in an error line naming the key, so that the key reads as
// absent next time while the value stays in memory for this run.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "template/core/IDataManager.h"
#include "template/core/Logger.h"

namespace ZNV::PrototypeTemplate {

class DataManagerImpl final : public IDataManager {
 public:
  static constexpr const char* Extension = ".data";
  // Where a damaged file is moved so that the store can start empty without losing it: <path>.corrupt,
  // then <path>.corrupt.1 and on; the oldest of MaxCorruptCopies is dropped for a new one.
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
  // Moves the file to the first free set-aside name; returns that name.
  static std::string SetAside(const std::string& path);
  // Starts empty with the damaged file set aside, in an error line saying why.
  void SetAsideDamaged(const std::string& path, const std::string& why);

  const std::string _fileName;
  std::map<std::string, Engine::Value> _datas;
  DataManagerSet _onDataSet;
};

}  // namespace ZNV::PrototypeTemplate
