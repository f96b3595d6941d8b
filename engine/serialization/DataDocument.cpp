#include "engine/serialization/DataDocument.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_set>
#include <vector>

#include "engine/serialization/DataJsonScanner.h"
#include "engine/serialization/DataNode.h"
#include "engine/serialization/JsonReader.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

// Builds the tree from the parser's events. Containers are appended to only while they are the
// innermost open one, so the pointers on the stack stay valid; parent links are set once at the end.
class TreeBuilder final : public nlohmann::json_sax<Json> {
 public:
  TreeBuilder(const std::string& file, DataNode& root) : _file(file), _root(root) {}

  bool null() override {
    Add(DataKind::Null);
    return true;
  }
  bool boolean(bool value) override {
    Add(DataKind::Bool).Boolean = value;
    return true;
  }
  bool number_integer(number_integer_t value) override {
    DataNode& node = Add(DataKind::Number);
    node.Whole = node.FitsInteger = true;
    node.Integer = value;
    node.Number = static_cast<double>(value);
    return true;
  }
  bool number_unsigned(number_unsigned_t value) override {
    DataNode& node = Add(DataKind::Number);
    node.Whole = true;
    node.FitsInteger = value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    node.Integer = node.FitsInteger ? static_cast<std::int64_t>(value) : 0;
    node.Number = static_cast<double>(value);
    return true;
  }
  bool number_float(number_float_t value, const string_t&) override {
    Add(DataKind::Number).Number = value;
    return true;
  }
  bool string(string_t& value) override {
    Add(DataKind::String).Text = std::move(value);
    return true;
  }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override {
    _open.push_back(&Add(DataKind::Object));
    _keys.emplace_back();
    return true;
  }
  bool key(string_t& value) override {
    // Small objects look through the keys they have; a set of them is made only for large ones.
    const DataNode& object = *_open.back();
    std::unordered_set<std::string>& seen = _keys.back();
    bool repeated = false;
    if (object.Children.size() < KeysWithoutSet) {
      repeated = std::any_of(object.Children.begin(), object.Children.end(),
                             [&value](const DataNode& child) { return child.Key == value; });
    } else {
      if (seen.empty()) {
        for (const DataNode& child : object.Children) {
          seen.insert(child.Key);
        }
      }
      repeated = !seen.insert(value).second;
    }
    if (repeated) {
      throw DataError(_file, PathOf(_open), "repeats the key \"" + value + "\"");
    }
    _key = std::move(value);
    return true;
  }
  bool end_object() override {
    _open.pop_back();
    _keys.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    _open.push_back(&Add(DataKind::Array));
    return true;
  }
  bool end_array() override {
    _open.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    // Drop the library's "[json.exception.parse_error.101] " prefix; the rest names line and column.
    std::string what = e.what();
    if (const auto close = what.find("] ");
        what.starts_with("[json.exception") && close != std::string::npos) {
      what = what.substr(close + 2);
    }
    throw DataError(_file, "", "not valid JSON: " + what);
  }

 private:
  // The first value of the document becomes the root; any later one is appended to the innermost
  // open container.
  DataNode& Add(DataKind kind) {
    DataNode* node = &_root;
    if (!_open.empty()) {
      DataNode& parent = *_open.back();
      node = &parent.Children.emplace_back();
      node->Index = parent.Children.size() - 1;
      if (parent.Type == DataKind::Object) {
        node->Key = std::move(_key);
      }
    }
    node->Type = kind;
    return *node;
  }

  // Builds the path from the open stack because parent links don't exist yet. Starts at 1, since
  // the root adds no step: root, "steps", element 2 gives "/steps/2".
  static std::string PathOf(const std::vector<DataNode*>& open) {
    std::string path;
    for (std::size_t i = 1; i < open.size(); ++i) {
      AppendPathStep(path, *open[i - 1], *open[i]);
    }
    return path;
  }

  static constexpr std::size_t KeysWithoutSet = 16;

  const std::string& _file;
  DataNode& _root;
  std::vector<DataNode*> _open;
  std::vector<std::unordered_set<std::string>> _keys;
  std::string _key;
};

// Must wait until the tree is complete, as a growing Children vector moves its nodes and would
// leave earlier links dangling.
void Link(DataNode& node) {
  for (DataNode& child : node.Children) {
    child.Parent = &node;
    Link(child);
  }
}

// The first member nobody asked for, depth first in file order.
const DataNode* FirstUnread(const DataNode& node) {
  for (const DataNode& child : node.Children) {
    // Tests the member before going into it, so an unread object is reported itself rather than
    // something inside it. Array elements are never reported, only searched.
    if (node.Type == DataKind::Object && node.Opened && !child.Read) {
      return &child;
    }
    if (const DataNode* found = FirstUnread(child)) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace

DataDocument::DataDocument(std::shared_ptr<DataTree> tree) : _tree(std::move(tree)) {}

DataDocument DataDocument::Parse(std::string_view text, std::string file) {
  auto tree = std::make_shared<DataTree>();
  tree->File = std::move(file);
  // A text that nests too deep is refused as that, whatever else is wrong with it. The tree is built, linked
  // and destroyed recursively: the scanner gives up past the same depth, and the parser reads only a text
  // checked for it.
  const auto checkDepth = [&text, &tree] {
    try {
      JsonReader::CheckDepth(text);
    } catch (const JsonError& e) {
      throw DataError(tree->File, "", e.what());
    }
  };
  // Data files are read by the scanner; what it leaves to the general parser is read again from the start.
  bool scanned = false;
  {
    TreeBuilder builder(tree->File, tree->Root);
    try {
      scanned = ScanDataJson(text, builder, JsonReader::MaxDepth);
    } catch (const DataError&) {
      checkDepth();
      throw;
    }
  }
  if (!scanned) {
    checkDepth();
    tree->Root = DataNode();
    TreeBuilder builder(tree->File, tree->Root);
    Json::sax_parse(text.begin(), text.end(), &builder);
  }
  Link(tree->Root);
  return DataDocument(std::move(tree));
}

const std::string& DataDocument::File() const {
  return _tree->File;
}

DataValue DataDocument::Root() const {
  return DataValue(_tree, &_tree->Root);
}

void DataDocument::RejectUnreadKeys() const {
  const DataNode* unread = FirstUnread(_tree->Root);
  if (unread == nullptr) {
    return;
  }
  std::string expected;
  // An unread node is always a member of some object, never the root, so Parent is set. Asked
  // holds each key once, in the order first asked.
  for (const std::string& key : unread->Parent->Asked) {
    expected += (expected.empty() ? "" : ", ") + key;
  }
  const std::string message =
      "unknown key \"" + unread->Key + "\"" +
      (expected.empty() ? " (no keys are read here)" : " (expected one of: " + expected + ")");
  // The path is that of the enclosing object; the message itself names the key.
  throw DataError(_tree->File, DataValue(_tree, unread->Parent).Path(), message);
}

}  // namespace Engine
