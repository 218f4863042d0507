/*
 * Parses JSON text into one shared document and hands out light nodes that each carry a pointer
 * into it and the path walked so far. Indexing extends the path, and the As readers check kind and
 * range before converting, so a failure can name the exact field. Each node shares ownership of
 * the document, so it stays usable after the root node is gone. The document is not changed after
 * parsing, which keeps the node pointers valid.
 */
#include "engine/assets/Json.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

using nlohmann::json;

struct JsonNode::Document {
  std::string file;
  json root;
};

namespace {
// The header stores nodes as const void* so that it need not include nlohmann; each pointer given
// here must come from a json value.
const json& J(const void* p) { return *static_cast<const json*>(p); }

const char* KindOf(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "an array";
    case json::value_t::string: return "a string";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number";
    default: return "something else";
  }
}
}  // namespace

AssetError::AssetError(std::string file, std::string path, std::string reason)
    : std::runtime_error(fmt::format("{}: {}: {}", file, path.empty() ? "(top level)" : path, reason)),
      file_(std::move(file)),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

JsonNode::JsonNode(std::shared_ptr<const Document> doc, const void* node, std::string path)
    : node_(node), doc_(std::move(doc)), path_(std::move(path)) {}

JsonNode JsonNode::ParseFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AssetError(file.string(), "", "cannot open the file");
  std::stringstream buffer;
  // An empty file leaves the buffer empty, and Parse then reports it as invalid JSON.
  buffer << in.rdbuf();
  return Parse(buffer.str(), file.string());
}

JsonNode JsonNode::Parse(std::string_view text, std::string fileName) {
  auto doc = std::make_shared<Document>();
  doc->file = std::move(fileName);
  try {
    doc->root = json::parse(text);
  } catch (const json::parse_error& e) {
    throw AssetError(doc->file, "", fmt::format("not valid JSON (byte {}): {}", e.byte, e.what()));
  } catch (const json::exception& e) {  // a number too big for any type, and the like
    throw AssetError(doc->file, "", fmt::format("not usable JSON: {}", e.what()));
  }
  // Taken before doc is moved, since the order in which arguments are evaluated is not fixed. The
  // document lives on the heap, so the address survives the move.
  const void* root = &doc->root;
  return JsonNode(std::move(doc), root, "");
}

const std::string& JsonNode::file() const { return doc_->file; }
void JsonNode::Fail(const std::string& reason) const { throw AssetError(doc_->file, path_, reason); }

bool JsonNode::IsNull() const { return J(node_).is_null(); }
bool JsonNode::IsObject() const { return J(node_).is_object(); }
bool JsonNode::IsArray() const { return J(node_).is_array(); }
bool JsonNode::IsString() const { return J(node_).is_string(); }
bool JsonNode::IsNumber() const { return J(node_).is_number(); }
bool JsonNode::Has(std::string_view key) const { return IsObject() && J(node_).contains(key); }

std::vector<std::string> JsonNode::Keys() const {
  std::vector<std::string> keys;
  // Anything but an object gives an empty list. The keys come sorted, because nlohmann's default
  // object is an ordered map.
  if (IsObject())
    for (auto it = J(node_).begin(); it != J(node_).end(); ++it) keys.push_back(it.key());
  return keys;
}

JsonNode JsonNode::operator[](std::string_view key) const {
  // Below "horseData", the key "health" gives "horseData.health"; at the top level the key stands
  // alone.
  std::string path = path_.empty() ? std::string(key) : fmt::format("{}.{}", path_, key);
  // The wrong kind is this node's fault and is reported at its own path, while a missing member is
  // reported at the path it would have had.
  if (!IsObject()) Fail(fmt::format("expected an object with field '{}', found {}", key, KindOf(J(node_))));
  auto it = J(node_).find(key);
  if (it == J(node_).end()) throw AssetError(doc_->file, path, "missing field");
  return JsonNode(doc_, &*it, std::move(path));
}

JsonNode JsonNode::operator[](std::size_t index) const {
  // Index 3 of "stalls" gives "stalls[3]", and a further key "x" gives "stalls[3].x".
  std::string path = fmt::format("{}[{}]", path_, index);
  if (!IsArray()) Fail(fmt::format("expected an array, found {}", KindOf(J(node_))));
  if (index >= J(node_).size()) throw AssetError(doc_->file, path, "missing element");
  return JsonNode(doc_, &J(node_)[index], std::move(path));
}

// Strings, numbers, booleans and null count as 0.
std::size_t JsonNode::size() const { return J(node_).is_structured() ? J(node_).size() : 0; }

std::vector<JsonNode> JsonNode::Elements() const {
  if (!IsArray()) Fail(fmt::format("expected an array, found {}", KindOf(J(node_))));
  std::vector<JsonNode> out;
  for (std::size_t i = 0; i < J(node_).size(); ++i) out.push_back((*this)[i]);
  return out;
}

int JsonNode::AsInt() const {
  const json& j = J(node_);
  if (j.is_number_integer() || j.is_number_unsigned()) {
    auto v = j.get<long long>();
    // Tested as unsigned first, because a huge value can turn negative in a long long:
    // 18446744073709551615 would become -1 and pass the range check below.
    if (j.is_number_unsigned() && j.get<unsigned long long>() > unsigned(std::numeric_limits<int>::max()))
      Fail("integer out of range");
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Fail("integer out of range");
    return int(v);
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // A whole number written as a float is accepted, so 3.0 gives 3 while 3.5 falls through to the
    // error. The 2e9 limit lies inside int's range, which keeps the cast defined.
    if (d == std::floor(d) && std::abs(d) < 2e9) return int(d);
  }
  Fail(fmt::format("expected an integer, found {}", KindOf(j)));
}

float JsonNode::AsFloat() const {
  const json& j = J(node_);
  if (!j.is_number()) Fail(fmt::format("expected a number, found {}", KindOf(j)));
  double d = j.get<double>();
  // Checked as a double before narrowing: 1e39 is a fine double but exceeds the largest float,
  // about 3.4e38.
  if (!std::isfinite(d) || std::abs(d) > double(std::numeric_limits<float>::max())) Fail("number out of range");
  return float(d);
}

bool JsonNode::AsBool() const {
  const json& j = J(node_);
  if (!j.is_boolean()) Fail(fmt::format("expected true or false, found {}", KindOf(j)));
  return j.get<bool>();
}

std::string JsonNode::AsString() const {
  const json& j = J(node_);
  if (!j.is_string()) Fail(fmt::format("expected a string, found {}", KindOf(j)));
  return j.get<std::string>();
}

float JsonNode::GetPositiveFloat(std::string_view key) const {
  float v = GetFloat(key);
  // Tests the narrowed float, so a tiny value such as 1e-50, which rounds to 0, is refused too.
  // Failing on the member puts its own path in the error.
  if (!(v > 0.0f)) (*this)[key].Fail("must be greater than 0");
  return v;
}

Vec2 JsonNode::AsVec2() const {
  // The kind is checked as well as the size, since an object with 2 members also has size 2.
  if (!IsArray() || size() != 2) Fail("expected an array of 2 numbers");
  return {(*this)[0].AsFloat(), (*this)[1].AsFloat()};
}

Vec3 JsonNode::AsVec3() const {
  if (!IsArray() || size() != 3) Fail("expected an array of 3 numbers");
  return {(*this)[0].AsFloat(), (*this)[1].AsFloat(), (*this)[2].AsFloat()};
}

std::string JsonQuote(std::string_view text) {
  std::string out = "\"";
  // Read as unsigned so that UTF-8 bytes from 0x80 up are not taken for negative values below
  // 0x20; they are copied unchanged.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) out += fmt::format("\\u{:04x}", c);
        else out += char(c);
    }
  }
  return out + "\"";
}

}  // namespace engine
