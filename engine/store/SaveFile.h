#pragma once
// The save file: one graph of values (dictionaries keyed by strings, booleans, 32-bit integers,
// 32-bit floats, strings and typed records) written as CBOR. A record carries its type name, so
// a vector reads back as a vector and not as any three numbers.
//
// Writing goes to a temporary file in the same folder, is flushed to the disk and then renamed
// over the old file: a crash or a full disk mid-save leaves the old file or the new one, never
// half of one. A file that already holds exactly the new bytes is left as it is. Reading never
// throws: a damaged file comes back as a reason. An empty file (a full disk, an outside tool)
// holds nothing to lose: it reads as no save, so the next save writes it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class SaveValue;
using SaveDict = std::map<std::string, SaveValue, std::less<>>;

struct SaveRecord {
  std::string typeName;
  SaveDict fields;
  bool operator==(const SaveRecord&) const = default;
};

class SaveValue {
 public:
  SaveValue() = default;  // null
  SaveValue(bool b) : v_(b) {}
  SaveValue(std::int32_t i) : v_(i) {}
  SaveValue(float f) : v_(f) {}
  SaveValue(std::string s) : v_(std::move(s)) {}
  SaveValue(const char* s) : v_(std::string(s)) {}
  SaveValue(SaveDict d) : v_(std::move(d)) {}
  SaveValue(SaveRecord r) : v_(std::move(r)) {}

  bool IsNull() const { return v_.index() == 0; }
  bool IsBool() const { return std::holds_alternative<bool>(v_); }
  bool IsInt() const { return std::holds_alternative<std::int32_t>(v_); }
  bool IsFloat() const { return std::holds_alternative<float>(v_); }
  bool IsString() const { return std::holds_alternative<std::string>(v_); }
  bool IsDict() const { return std::holds_alternative<SaveDict>(v_); }
  bool IsRecord() const { return std::holds_alternative<SaveRecord>(v_); }

  // Typed reads; a value of another kind throws SaveFormatError naming both kinds.
  bool AsBool() const;
  std::int32_t AsInt() const;
  float AsFloat() const;
  const std::string& AsString() const;
  const SaveDict& AsDict() const;
  SaveDict& AsDict();
  const SaveRecord& AsRecord() const;
  const SaveRecord& AsRecord(std::string_view typeName) const;  // and of that type

  // A member of a dictionary that must be there (throws SaveFormatError naming the key).
  const SaveValue& operator[](std::string_view key) const;

  const char* kindName() const;
  bool operator==(const SaveValue&) const = default;

 private:
  std::variant<std::monostate, bool, std::int32_t, float, std::string, SaveDict, SaveRecord> v_;
};

class SaveFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Bytes: the top value is a dictionary. Decode fails (with the reason) on anything that is not
// well-formed CBOR of the graph above, on nesting deeper than kMaxDepth and on trailing bytes.
inline constexpr int kSaveMaxDepth = 64;
std::vector<std::uint8_t> EncodeSave(const SaveDict& dict);
std::optional<SaveDict> DecodeSave(const std::vector<std::uint8_t>& bytes, std::string* reason);

struct SaveFileRead {
  bool exists = false;           // false: no file, `dict` is empty and `error` too
  bool empty = false;            // the file is there with no bytes: `dict` is empty, no error
  std::optional<SaveDict> dict;  // set when the file was read (or is missing)
  std::string error;             // why an existing file could not be read
};
SaveFileRead ReadSaveFile(const std::filesystem::path& file);

// Empty on success, otherwise the reason; the old file is untouched when it fails.
std::string WriteSaveFile(const std::filesystem::path& file, const SaveDict& dict);

}  // namespace engine
