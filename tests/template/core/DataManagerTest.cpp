/*
 * Checks a key-value store that keeps its values in memory and in one JSON file per store name.
 * Constructing a store loads its file, SetData and RemoveData change the map in memory, and
 * SaveData writes the map out, so a test prepares the file before it builds the store and builds a
 * second store to see what was saved. The readers that turn a stored value into an int, float or
 * bool are checked both directly and on loaded values. The later tests damage or block the file
 * and check three things together: what the store holds, what is left on disk and which log line
 * was written.
 */
#include "template/core/DataManagerImpl.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "template/core/StoredValues.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FailureOf.h"

namespace {

using Engine::LogType;
using Engine::Value;
using ZNV::Kit::BaseKit::Utils::PreconditionException;
using namespace ZNV::PrototypeTemplate;

class DataManagerTest : public TestSupport::EngineTest {
 protected:
  // Log lines quote this path as text, so the tests build their expected messages from it.
  std::string FileOf(const std::string& name) { return (DataDir / (name + ".data")).string(); }
  std::string Read(const std::string& name) { return Engine::Files::ReadAll(FileOf(name)); }
  // Must run before the store is constructed, since the file is loaded there; text written later
  // would not reach that store.
  void Write(const std::string& name, const std::string& text) {
    Engine::Files::WriteAtomic(FileOf(name), text);
  }
};

TEST_F(DataManagerTest, NoFileMeansAnEmptyStoreAndNoFile) {
  DataManagerImpl store("Save");
  EXPECT_FALSE(store.HasData("anything"));
  EXPECT_FALSE(Engine::Files::Exists(FileOf("Save")));
  // With nothing on disk this neither throws nor logs an error; it writes the plain line checked
  // next.
  store.DeleteSave();
  EXPECT_TRUE(
      Log.Contains(LogType::Plain, "<color=#18E6F1FF>[ZNV][DataManager] No save file to delete</color>"));
  EXPECT_EQ(store.Path(), DataDir.Path().string() + "/Save.data");
}

TEST_F(DataManagerTest, ValuesComeBackWithTheReadersTypes) {
  {
    DataManagerImpl store("protoTimeManager_data");
    store.SetData("total_app_time", 12.5f);
    store.SetData("total_played_time", 3.0f);
    store.SaveData();
  }
  // The whole number keeps its ".0" in the file. That is what makes it load as a floating value
  // below, where a bare 3 would load as an integer.
  EXPECT_EQ(Read("protoTimeManager_data"), R"({"total_app_time":12.5,"total_played_time":3.0})");
  EXPECT_TRUE(Log.Contains(LogType::Plain, "<color=#18E6F1FF>[ZNV][DataManager] File saved at " +
                                               FileOf("protoTimeManager_data") + "</color>"));

  DataManagerImpl again("protoTimeManager_data");
  EXPECT_TRUE(Log.ContainsSubstring(LogType::Plain, "File loaded at " + FileOf("protoTimeManager_data")));
  // The value was set as a float but comes back as a double, because JSON text does not record the
  // width. Code that needs a float goes through ToFloat.
  EXPECT_EQ(again.GetData("total_app_time"), Value{12.5});
  EXPECT_EQ(again.GetData("total_played_time"), Value{3.0});
  EXPECT_EQ(DataReaders::ToFloat(again.GetData("total_played_time")), 3.0f);
}

TEST_F(DataManagerTest, IntegersBooleansAndStringsRoundTrip) {
  {
    DataManagerImpl store("Save");
    store.SetData("a", 3);
    store.SetData("on", true);
    store.SetData("name", std::string("é\"x"));
    store.SaveData();
  }
  DataManagerImpl again("Save");
  // An int comes back as a 64-bit integer, so comparing it with Value{3} would compare another
  // kind; ToInt hides the difference.
  EXPECT_EQ(again.GetData("a"), Value{std::int64_t{3}});
  EXPECT_EQ(DataReaders::ToInt(again.GetData("a")), 3);
  EXPECT_TRUE(DataReaders::ToBool(again.GetData("on")));
  EXPECT_EQ(again.GetData("name"), Value{std::string("é\"x")});
}

TEST_F(DataManagerTest, ReadersConvertAcrossKinds) {
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Truncation would give 3 for the
  // second, and rounding halves up would give 3 for the first.
  EXPECT_EQ(DataReaders::ToInt(Value{2.5}), 2);
  EXPECT_EQ(DataReaders::ToInt(Value{3.5f}), 4);
  // Any number can be read as a bool by comparing it with zero, so 2 is true and 0.0 is false, but
  // text is refused even when it spells a number or "true".
  EXPECT_TRUE(DataReaders::ToBool(Value{std::int64_t{2}}));
  EXPECT_FALSE(DataReaders::ToBool(Value{0.0}));
  EXPECT_EQ(DataReaders::ToFloat(Value{std::int64_t{7}}), 7.0f);
  EXPECT_THROW(DataReaders::ToInt(Value{std::string("3")}), std::invalid_argument);
  EXPECT_THROW(DataReaders::ToBool(Value{std::string("true")}), std::invalid_argument);
}

TEST_F(DataManagerTest, NumberReadersRefuseWhatIsNotANumber) {
  // The second member is the kind's name as it appears in the message. Both bools are listed so
  // that neither is taken for 1 or 0.
  const std::pair<Value, const char*> cases[] = {
      {Value{true}, "bool"},
      {Value{false}, "bool"},
      {Value{std::string("3")}, "string"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TestSupport::FailureOf([&] { (void)DataReaders::ToInt(c.first); }),
              std::string("Cannot read a ") + c.second + " value as an int");
    EXPECT_EQ(TestSupport::FailureOf([&] { (void)DataReaders::ToFloat(c.first); }),
              std::string("Cannot read a ") + c.second + " value as a float");
  }
  // The same refusal has to hold for a bool that came from a file, not just for one built in code.
  Write("Save", R"({"Level":true})");
  DataManagerImpl store("Save");
  EXPECT_THROW((void)DataReaders::ToInt(store.GetData("Level")), std::invalid_argument);
  // A float cannot hold these: the conversion would be undefined.
  for (const double outside : {1e300, -3.5e38}) {
    // The largest float is about 3.4028e38, so -3.5e38 is just outside and 1e300 far outside,
    // while 3.4e38 below still fits and must convert.
    EXPECT_EQ(TestSupport::FailureOf([&] { (void)DataReaders::ToFloat(Value{outside}); }),
              "Cannot read a double value as a float")
        << outside;
  }
  EXPECT_EQ(DataReaders::ToFloat(Value{3.4e38}), 3.4e38f);
}

TEST_F(DataManagerTest, AStoredIntIsZeroWithoutAStoreOrAKeyOrForAnotherKind) {
  // The three keys cover an integer, a floating value that is whole and a bool; the first two can
  // be read as an int, the third cannot.
  Write("Save", R"({"Level":7,"Best":2.0,"On":true})");
  DataManagerImpl store("Save");
  EXPECT_EQ(StoredValues::Int(&store, "Level"), 7);
  EXPECT_EQ(StoredValues::Int(&store, "Best"), 2);
  EXPECT_EQ(StoredValues::Int(&store, "Missing"), 0);
  EXPECT_EQ(StoredValues::Int(nullptr, "Level"), 0);
  // Here the reader's refusal is turned into 0 plus an error line, so a caller of
  // StoredValues::Int gets a usable number where ToInt would throw.
  EXPECT_EQ(StoredValues::Int(&store, "On"), 0);
  EXPECT_TRUE(Log.ContainsSubstring(
      Engine::LogType::Error, "Key \"On\" holds true: Cannot read a bool value as an int; it counts as 0"));
}

TEST_F(DataManagerTest, SetDataReplacesAndAlwaysRaises) {
  DataManagerImpl store("Save");
  std::vector<std::string> seen;
  int token = 0;
  // The address of the local serves as the subscriber's identity; its value is never used.
  store.OnDataSet().Subscribe(&token, [&](const std::string& key, const Value& v) {
    seen.push_back(key + "=" + std::to_string(DataReaders::ToInt(v)));
  });
  store.SetData("k", 1);
  store.SetData("k", 1);
  store.SetData("k", 2);
  // Setting 1 twice raises twice: the event reports each call, not each change, so listeners must
  // cope with repeats.
  EXPECT_EQ(seen, (std::vector<std::string>{"k=1", "k=1", "k=2"}));
  EXPECT_EQ(store.GetData("k"), Value{2});
  // SetData alone leaves the disk untouched; values reach the file when SaveData is called.
  EXPECT_FALSE(Engine::Files::Exists(FileOf("Save")));
}

TEST_F(DataManagerTest, EveryListenerGetsTheValueThatWasSet) {
  // The first listener changes the store under the second: it removes the key, or sets it again.
  const std::pair<const char*, std::function<void(DataManagerImpl&)>> firstListeners[] = {
      {"removes", [](DataManagerImpl& store) { store.RemoveData("k"); }},
      {"sets again", [](DataManagerImpl& store) { store.SetData("k", 99); }},
  };
  for (const auto& [name, change] : firstListeners) {
    DataManagerImpl store("Save");
    std::vector<int> secondSaw;
    int first = 0;
    int second = 0;
    // Without this flag the "sets again" listener would call itself through its own SetData
    // without end.
    bool changing = false;
    store.OnDataSet().Subscribe(&first, [&, change = change](const std::string&, const Value&) {
      if (!changing) {
        changing = true;
        change(store);
      }
    });
    store.OnDataSet().Subscribe(
        &second, [&](const std::string&, const Value& v) { secondSaw.push_back(DataReaders::ToInt(v)); });
    store.SetData("k", 1);
    // In the second case the inner SetData runs to its end first, so the second listener sees 99
    // and then the outer 1. In the first case it still sees 1 although the key is already gone, so
    // the value handed to listeners must not depend on the map entry staying in place.
    const std::vector<int> expected =
        std::string(name) == "removes" ? std::vector<int>{1} : std::vector<int>{99, 1};
    EXPECT_EQ(secondSaw, expected) << name;
  }
}

TEST_F(DataManagerTest, MissingKeysFailWithTheStoreName) {
  DataManagerImpl store("Save");
  EXPECT_EQ(TestSupport::FailureOf([&] { (void)store.GetData("x"); }),
            "The SaveDataManager does not contains this key. Use HasData() method before calling GetData()");
  EXPECT_EQ(TestSupport::FailureOf([&] { store.RemoveData("x"); }),
            "The SaveDataManager does not contains this key");
  // An empty Value is refused before it reaches the map, so the key stays absent and every value
  // set this way is a real one.
  EXPECT_THROW(store.SetData("x", Value{}), PreconditionException);
  EXPECT_FALSE(store.HasData("x"));
}

TEST_F(DataManagerTest, NullInTheFileIsAbsentButRemovable) {
  // A null can enter the map through the file, though SetData refuses it. HasData and GetData then
  // treat the key as missing, while RemoveData still finds the entry.
  Write("Save", R"({"k":null,"n":1})");
  DataManagerImpl store("Save");
  EXPECT_FALSE(store.HasData("k"));
  EXPECT_THROW((void)store.GetData("k"), std::out_of_range);
  EXPECT_NO_THROW(store.RemoveData("k"));
  EXPECT_TRUE(store.HasData("n"));
}

TEST_F(DataManagerTest, DeleteSaveKeepsTheValuesForTheNextSave) {
  DataManagerImpl store("haptics_data");
  store.SetData("haptics_on", true);
  store.SaveData();
  store.DeleteSave();
  EXPECT_FALSE(Engine::Files::Exists(FileOf("haptics_data")));
  EXPECT_TRUE(Log.ContainsSubstring(LogType::Plain, "File deleted at " + FileOf("haptics_data")));
  // Deleting concerns the file alone. The map is kept, so the next SaveData brings the same file
  // back without any SetData.
  EXPECT_TRUE(store.HasData("haptics_on"));
  store.SaveData();
  EXPECT_EQ(Read("haptics_data"), R"({"haptics_on":true})");
}

TEST_F(DataManagerTest, AnUnparsableFileIsMovedAsideAndTheStoreStartsEmpty) {
  // Nesting too deep to parse safely takes the same way as any other damage.
  const std::string deep = std::string(70000, '[') + std::string(70000, ']');
  // The suffixes rise because each round leaves its damaged file behind. The texts fail in
  // different ways: cut short, valid JSON whose top level is not an object, bytes that are not
  // text, and deep nesting both at the top and inside a key.
  const std::pair<std::string, std::string> cases[] = {{"{\"Level\":", ".corrupt"},
                                                       {"[1,2]", ".corrupt.1"},
                                                       {"\xff\xfe", ".corrupt.2"},
                                                       {deep, ".corrupt.3"},
                                                       {"{\"Level\":" + deep + "}", ".corrupt.4"}};
  for (const auto& [text, aside] : cases) {
    Log.Clear();
    Write("Save", text);
    DataManagerImpl store("Save");
    EXPECT_FALSE(store.HasData("Level"));
    EXPECT_FALSE(Engine::Files::Exists(FileOf("Save")));
    // The moved file must hold the bytes exactly as they were, since it is the last copy of what
    // the player had.
    EXPECT_EQ(Engine::Files::ReadAll(FileOf("Save") + aside), text);
    ASSERT_EQ(Log.Count(LogType::Error), 1u) << text;
    const std::string line = Log.Lines(LogType::Error)[0];
    EXPECT_TRUE(line.starts_with("[ZNV][DataManager] File at " + FileOf("Save") + " could not be loaded ("))
        << line;
    EXPECT_NE(line.find("moved to " + FileOf("Save") + aside + ", starting empty"), std::string::npos)
        << line;
    // The name is free again after the move, so the store must be able to save as usual.
    store.SetData("Level", 0);
    store.SaveData();
    EXPECT_EQ(Read("Save"), R"({"Level":0})");
  }
}

TEST_F(DataManagerTest, OneUnreadableValueIsAbsentAndEveryOtherKeyIsRead) {
  // 1e400 is well-formed JSON but beyond a double, whose largest value is about 1.8e308. Only that
  // key is given up, with good keys both before and after it.
  const std::string text = R"({"Level":5,"note":1e400,"Level_Level_level":2,"on":true})";
  Write("Save", text);
  DataManagerImpl store("Save");
  EXPECT_EQ(DataReaders::ToInt(store.GetData("Level")), 5);
  EXPECT_EQ(DataReaders::ToInt(store.GetData("Level_Level_level")), 2);
  EXPECT_TRUE(DataReaders::ToBool(store.GetData("on")));
  EXPECT_FALSE(store.HasData("note"));
  ASSERT_EQ(Log.Count(LogType::Error), 1u);
  EXPECT_EQ(Log.Lines(LogType::Error)[0],
            "[ZNV][DataManager] Key \"note\" of " + FileOf("Save") +
                " cannot be read (number overflow parsing '1e400'); it is absent, the other keys are read; a "
                "copy of the file as read is at " +
                FileOf("Save") + ".corrupt");
  EXPECT_TRUE(Log.ContainsSubstring(LogType::Plain, "File loaded at " + FileOf("Save")));
  // The file stays until the next save, which leaves the unreadable value out; the copy keeps it.
  EXPECT_EQ(Read("Save"), text);
  EXPECT_EQ(Engine::Files::ReadAll(FileOf("Save") + ".corrupt"), text);
  // The copy was made while loading, before this save overwrites the file, so the unreadable text
  // survives.
  store.SaveData();
  EXPECT_EQ(Read("Save"), R"({"Level":5,"Level_Level_level":2,"on":true})");
}

TEST_F(DataManagerTest, AFilePastTheReadLimitIsMovedAsideUnreadAndTheStoreStartsEmpty) {
  Write("Save", R"({"Level":1})");
  // One byte past the limit is the smallest size that must be refused. Growing the file this way
  // avoids building a text of that length in memory.
  std::filesystem::resize_file(FileOf("Save"), Engine::Files::MaxReadBytes + 1);
  // The optional lets the constructor run inside the no-throw check while the store stays alive
  // for the checks after it.
  std::optional<DataManagerImpl> store;
  ASSERT_NO_THROW(store.emplace("Save"));
  EXPECT_FALSE(store->HasData("Level"));
  EXPECT_EQ(std::filesystem::file_size(FileOf("Save") + ".corrupt"), Engine::Files::MaxReadBytes + 1);
  EXPECT_TRUE(Log.ContainsSubstring(LogType::Error, "larger than"));
}

TEST_F(DataManagerTest, AFileThatCannotBeOpenedIsLeftAsItIsAndSavesToItFail) {
  // One way of making the path unopenable. NeedsUnprivileged marks a case that works only when
  // permissions bind the user running the tests.
  struct Case {
    const char* Name;
    std::function<void(const std::filesystem::path&)> Make;
    bool NeedsUnprivileged;
  };
  const Case cases[] = {
      {"a directory in its place",
       [](const auto& path) {
         std::filesystem::create_directory(path);
         std::ofstream(path / "inside", std::ios::binary) << "kept";
       },
       false},
      {"no read permission",
       [](const auto& path) {
         std::ofstream(path, std::ios::binary) << R"({"Level":7})";
         // Leaves write permission without read, so the file exists and could be written, yet its
         // content cannot be loaded.
         std::filesystem::permissions(path, std::filesystem::perms::owner_write);
       },
       true},
  };
  for (const Case& c : cases) {
    // Root can read the file whatever its permission bits say, so this case would load normally
    // and prove nothing.
    if (c.NeedsUnprivileged && ::geteuid() == 0) {
      continue;
    }
    Log.Clear();
    const std::filesystem::path path = FileOf("Save");
    c.Make(path);
    // Remembered so the check after the failed save can tell that a directory is still a directory
    // and a file still a file.
    const auto type = std::filesystem::status(path).type();
    DataManagerImpl store("Save");
    EXPECT_FALSE(store.HasData("Level")) << c.Name;
    ASSERT_EQ(Log.Count(LogType::Error), 1u) << c.Name;
    const std::string line = Log.Lines(LogType::Error)[0];
    EXPECT_TRUE(line.starts_with("[ZNV][DataManager] File at " + path.string() + " cannot be opened ("))
        << line;
    EXPECT_TRUE(line.ends_with("); it is left as it is, starting empty, and saves to it will fail")) << line;
    // Unlike a damaged file, one that cannot be opened may be perfectly good, so it is not moved
    // aside.
    EXPECT_FALSE(std::filesystem::exists(path.string() + DataManagerImpl::CorruptSuffix)) << c.Name;

    Log.Clear();
    store.SetData("Level", 1);
    // The save must fail as well. Otherwise a store that started empty would replace content it
    // never got to read.
    EXPECT_THROW(store.SaveData(), Engine::FileUnopenable) << c.Name;
    ASSERT_EQ(Log.Count(LogType::Error), 1u) << c.Name;
    EXPECT_TRUE(Log.Lines(LogType::Error)[0].starts_with("[ZNV][DataManager] File at " + path.string() +
                                                         " was not saved: cannot replace "))
        << Log.Lines(LogType::Error)[0];
    EXPECT_EQ(std::filesystem::status(path).type(), type) << c.Name;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    // Both cases use the same path, so it has to be free for the next one; the directory holds a
    // file, hence the recursive removal.
    std::filesystem::remove_all(path);
  }
}

TEST_F(DataManagerTest, KeepsTheLastFiveDamagedFilesDroppingTheOldest) {
  const std::string names[] = {".corrupt", ".corrupt.1", ".corrupt.2", ".corrupt.3", ".corrupt.4"};
  for (int run = 1; run <= 7; ++run) {
    Log.Clear();
    Write("Save", "{damaged " + std::to_string(run));
    DataManagerImpl store("Save");
    // Runs 1 to 5 take the next free name. From run 6 on, the oldest is dropped, the rest move
    // down one and the newest takes the last name: min(6, 5) - 1 is 4, which is ".corrupt.4".
    const std::string aside = names[std::min(run, 5) - 1];
    ASSERT_EQ(Log.Count(LogType::Error), 1u);
    EXPECT_NE(Log.Lines(LogType::Error)[0].find("moved to " + FileOf("Save") + aside + ","),
              std::string::npos)
        << run;
  }
  // Runs 1 and 2 were dropped; the others keep their order.
  for (int index = 0; index < 5; ++index) {
    // After seven runs, index 0 holds run 3 and index 4 holds run 7, so a lower suffix means an
    // older file.
    EXPECT_EQ(Engine::Files::ReadAll(FileOf("Save") + names[index]), "{damaged " + std::to_string(index + 3));
  }
  EXPECT_FALSE(Engine::Files::Exists(FileOf("Save") + ".corrupt.5"));
}

TEST_F(DataManagerTest, TextThatIsNotUtf8IsSavedReadably) {
  {
    DataManagerImpl store("Save");
    // Neither 0xFF nor the pair 0xC0 0xAF is valid UTF-8, one in a key and one in a value, and
    // JSON text has to be UTF-8.
    store.SetData("name\xFF", std::string("v\xC0\xAF"));
    store.SetData("Level", 4);
    store.SaveData();
  }
  Log.Clear();
  DataManagerImpl again("Save");
  EXPECT_EQ(Log.Count(LogType::Error), 0u);
  // Each bad byte becomes one U+FFFD, so the two-byte value comes back with two of them. The key
  // changes too and must be looked up under its new spelling.
  EXPECT_EQ(again.GetData("name\uFFFD"), Value{std::string("v\uFFFD\uFFFD")});
  EXPECT_EQ(DataReaders::ToInt(again.GetData("Level")), 4);
}

TEST_F(DataManagerTest, AFailedSaveLeavesTheOldFileAndTheMap) {
  // A name that fits a file but leaves no room for the temporary file's suffix makes the write fail, even
  // for root.
  const std::string name(245, 'S');
  // Written directly because WriteAtomic would need the same temporary file that cannot be created
  // here. The name with ".data" is 250 bytes, within the usual limit of 255.
  std::ofstream(FileOf(name), std::ios::binary) << R"({"Level":1})";
  DataManagerImpl store(name);
  ASSERT_EQ(DataReaders::ToInt(store.GetData("Level")), 1);
  Log.Clear();
  store.SetData("Level", 2);
  EXPECT_THROW(store.SaveData(), Engine::FileError);
  EXPECT_EQ(Read(name), R"({"Level":1})");
  // The new value stays in memory after the failure, so the map and the file now differ and a
  // later save could still write it.
  EXPECT_EQ(store.GetData("Level"), Value{2});
  // This failure is reported by the exception alone; the store adds no log line, unlike the
  // unopenable file above.
  EXPECT_TRUE(Log.Entries().empty());
}

}  // namespace
