/*
 * Turns a graph of save values into CBOR and back, and moves those bytes to and from the disk. On
 * the way out, ToJson copies the graph into a json tree, which is encoded and then swapped in for
 * the old file by a rename. On the way in there is no tree: ReadSaveFile checks the file's state
 * and size, then DecodeSave feeds the reader's events to GraphBuilder, which assembles the values
 * on its own stack. Typed reads of a value throw on a mismatch, while the file functions hand
 * failures back as text.
 */
#include "engine/store/SaveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace engine {
namespace {

using nlohmann::json;

// A save file is a few kilobytes; anything far bigger is not ours and is not read into memory.
constexpr std::uintmax_t kMaxSaveBytes = 64u << 20;

[[noreturn]] void WrongKind(const SaveValue& v, const char* wanted) {
  throw SaveFormatError(fmt::format("a {} where a {} was expected", v.kindName(), wanted));
}

// Declared ahead because the dictionary and value overloads call each other.
json ToJson(const SaveValue& v);

// Both maps are sorted by key, so equal dictionaries encode to equal bytes whatever order they
// were filled in. HoldsExactly relies on this to recognise an unchanged save.
json ToJson(const SaveDict& d) {
  json out = json::object();
  for (const auto& [k, v] : d) out[k] = ToJson(v);
  return out;
}

// A record is the one array in the graph: [type name, {fields}].
json ToJson(const SaveValue& v) {
  if (v.IsBool()) return v.AsBool();
  if (v.IsInt()) return v.AsInt();
  // Widening to double is exact, so the narrowing in number_float gives the same float back.
  if (v.IsFloat()) return double(v.AsFloat());
  if (v.IsString()) return v.AsString();
  if (v.IsDict()) return ToJson(v.AsDict());
  if (v.IsRecord()) return json::array({v.AsRecord().typeName, ToJson(v.AsRecord().fields)});
  return nullptr;
}

// Builds the graph straight from the reader's events, refusing anything outside it as soon as it
// shows. Returning false stops the reader, so deep nesting never recurses past the limit.
class GraphBuilder final : public nlohmann::json_sax<json> {
 public:
  // Stays unset until the outermost value is complete.
  std::optional<SaveValue> root;
  std::string error;

  bool null() override { return Put(SaveValue()); }
  bool boolean(bool b) override { return Put(SaveValue(b)); }
  bool number_integer(number_integer_t i) override {
    // Negative integers arrive here and the others in number_unsigned. -2147483648 is accepted,
    // -2147483649 is refused.
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
      return Fail(fmt::format("the integer {} does not fit 32 bits", i));
    return Put(SaveValue(std::int32_t(i)));
  }
  bool number_unsigned(number_unsigned_t u) override {
    // The limit is cast to the unsigned type so that both sides compare as unsigned: 2147483647
    // passes, 2147483648 does not.
    if (u > number_unsigned_t(std::numeric_limits<std::int32_t>::max()))
      return Fail(fmt::format("the integer {} does not fit 32 bits", u));
    return Put(SaveValue(std::int32_t(u)));
  }
  bool number_float(number_float_t d, const string_t&) override {
    // Infinities and NaN skip the range test and are kept, since a float can hold them. A finite
    // 1e39 is refused, because converting it to float would be undefined.
    if (std::isfinite(d) && std::abs(d) > double(std::numeric_limits<float>::max()))
      return Fail(fmt::format("the number {} does not fit a 32-bit float", d));
    return Put(SaveValue(float(d)));
  }
  bool string(string_t& s) override { return Put(SaveValue(std::move(s))); }
  bool binary(binary_t&) override { return Fail("a byte string, which a save file never holds"); }

  bool start_object(std::size_t) override {
    if (!Deeper()) return false;
    stack_.push_back({Frame::Dict, {}, {}, false, {}});
    return true;
  }
  bool key(string_t& k) override {
    // The key waits in its frame while the value is read. If that value is itself a container, its
    // frame sits on top and the key is still here once it is popped.
    stack_.back().key = std::move(k);
    stack_.back().haveKey = true;
    return true;
  }
  bool end_object() override {
    SaveDict d = std::move(stack_.back().dict);
    // The frame has to go before Put runs, so that Put sees the parent; otherwise the finished
    // dictionary would be stored into itself.
    stack_.pop_back();
    return Put(SaveValue(std::move(d)));
  }
  bool start_array(std::size_t n) override {
    if (!Deeper()) return false;
    // The maximum size marks a list whose length was not given up front. Such a list is let in,
    // and Put and end_array check its count instead.
    if (n != std::size_t(-1) && n != 2) return Fail(fmt::format("a list of {} items, not a typed record", n));
    stack_.push_back({Frame::Record, {}, {}, false, {}});
    return true;
  }
  bool end_array() override {
    Frame f = std::move(stack_.back());
    stack_.pop_back();
    if (f.items.size() != 2 || !f.items[0].IsString() || !f.items[1].IsDict())
      return Fail("a list that is not a typed record [type name, fields]");
    SaveRecord r{f.items[0].AsString(), std::move(f.items[1].AsDict())};
    return Put(SaveValue(std::move(r)));
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    if (error.empty()) error = e.what();
    return false;
  }

 private:
  // One container still being read. A Dict frame uses dict, key and haveKey; a Record frame uses
  // items.
  struct Frame {
    enum Kind { Dict, Record } kind;
    SaveDict dict;
    std::string key;
    bool haveKey;
    std::vector<SaveValue> items;
  };

  bool Fail(std::string reason) {
    if (error.empty()) error = std::move(reason);
    return false;
  }
  bool Deeper() {
    // The count is taken before the new frame is pushed, so 64 containers may be open and the 65th
    // is refused. A record takes two levels, one for its list and one for its fields.
    if (int(stack_.size()) >= kSaveMaxDepth) return Fail(fmt::format("nesting deeper than {} levels", kSaveMaxDepth));
    return true;
  }
  // Hands a finished value to the innermost open container, or makes it the root when none is
  // open.
  bool Put(SaveValue v) {
    if (stack_.empty()) {
      root = std::move(v);
      return true;
    }
    Frame& f = stack_.back();
    if (f.kind == Frame::Record) {
      if (f.items.size() >= 2) return Fail("a typed record with more than two parts");
      f.items.push_back(std::move(v));
      return true;
    }
    if (!f.haveKey) return Fail("a dictionary value without a key");
    // A key that occurs twice keeps its last value.
    f.dict.insert_or_assign(std::move(f.key), std::move(v));
    f.haveKey = false;
    return true;
  }

  std::vector<Frame> stack_;
};

// Reads errno when called, so it must run before any cleanup call that could change it.
std::string Errno(const char* what, const std::filesystem::path& p) {
  return fmt::format("cannot {} {}: {}", what, p.string(), std::strerror(errno));
}

}  // namespace

// --- values -------------------------------------------------------------------------------

const char* SaveValue::kindName() const {
  // Indexed by the variant's alternative, so the names must stay in the order of v_'s types: a
  // float is alternative 3 and gives "number".
  static constexpr const char* kNames[] = {"null", "bool", "integer", "number", "string", "dictionary", "record"};
  return kNames[v_.index()];
}

bool SaveValue::AsBool() const {
  if (!IsBool()) WrongKind(*this, "bool");
  return std::get<bool>(v_);
}
std::int32_t SaveValue::AsInt() const {
  // A float is refused even when it is whole; the leniency in AsFloat goes one way.
  if (!IsInt()) WrongKind(*this, "integer");
  return std::get<std::int32_t>(v_);
}
float SaveValue::AsFloat() const {
  // Above 16777216 a float cannot hold every integer: 16777217 reads as 16777216.
  if (IsInt()) return float(std::get<std::int32_t>(v_));  // a whole number written by hand reads as one
  if (!IsFloat()) WrongKind(*this, "number");
  return std::get<float>(v_);
}
const std::string& SaveValue::AsString() const {
  if (!IsString()) WrongKind(*this, "string");
  return std::get<std::string>(v_);
}
const SaveDict& SaveValue::AsDict() const {
  if (!IsDict()) WrongKind(*this, "dictionary");
  return std::get<SaveDict>(v_);
}
SaveDict& SaveValue::AsDict() {
  if (!IsDict()) WrongKind(*this, "dictionary");
  return std::get<SaveDict>(v_);
}
const SaveRecord& SaveValue::AsRecord() const {
  if (!IsRecord()) WrongKind(*this, "record");
  return std::get<SaveRecord>(v_);
}
const SaveRecord& SaveValue::AsRecord(std::string_view typeName) const {
  const SaveRecord& r = AsRecord();
  if (r.typeName != typeName) throw SaveFormatError(fmt::format("a {} record where a {} was expected", r.typeName, typeName));
  return r;
}
const SaveValue& SaveValue::operator[](std::string_view key) const {
  const SaveDict& d = AsDict();
  // SaveDict's comparator accepts a string_view directly, so the lookup builds no temporary
  // string.
  auto it = d.find(key);
  if (it == d.end()) throw SaveFormatError(fmt::format("no entry \"{}\"", key));
  return it->second;
}

// --- bytes --------------------------------------------------------------------------------

std::vector<std::uint8_t> EncodeSave(const SaveDict& dict) { return json::to_cbor(ToJson(dict)); }

std::optional<SaveDict> DecodeSave(const std::vector<std::uint8_t>& bytes, std::string* reason) {
  GraphBuilder builder;
  bool ok = false;
  try {
    // The last argument makes bytes left over after the top value an error.
    ok = json::sax_parse(bytes.begin(), bytes.end(), &builder, json::input_format_t::cbor, true);
  } catch (const std::exception& e) {  // the reader's own errors arrive through parse_error; this is a backstop
    if (builder.error.empty()) builder.error = e.what();
  }
  if (ok && builder.root && !builder.root->IsDict()) {
    builder.error = fmt::format("the top value is a {}, not a dictionary", builder.root->kindName());
    ok = false;
  }
  // Both tests matter: with trailing bytes the root is already set when the parse fails.
  if (!ok || !builder.root) {
    if (reason) *reason = builder.error.empty() ? "not a save file" : builder.error;
    return std::nullopt;
  }
  return std::move(builder.root->AsDict());
}

// --- files --------------------------------------------------------------------------------

SaveFileRead ReadSaveFile(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  SaveFileRead out;
  std::error_code ec;
  fs::file_status st = fs::status(file, ec);
  if (ec || !fs::exists(st)) {
    // A missing file also sets ec, so that code is singled out. Other errors, such as a denied
    // permission, count as an existing file, so the caller does not take an unreadable save for no
    // save.
    if (ec && ec != std::errc::no_such_file_or_directory) {
      out.exists = true;
      out.error = ec.message();
      return out;
    }
    out.dict.emplace();
    return out;
  }
  out.exists = true;
  // Checked before opening, since opening a pipe could block and the size of a directory says
  // nothing about its content.
  if (!fs::is_regular_file(st)) {
    out.error = "not a regular file";
    return out;
  }
  std::uintmax_t size = fs::file_size(file, ec);
  if (ec) {
    out.error = ec.message();
    return out;
  }
  if (size > kMaxSaveBytes) {
    out.error = fmt::format("{} bytes, far more than a save file holds", size);
    return out;
  }
  // Zero bytes are not valid CBOR, so DecodeSave would report this file as damaged.
  if (size == 0) {
    out.empty = true;
    out.dict.emplace();
    return out;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    out.error = std::strerror(errno);
    return out;
  }
  std::vector<std::uint8_t> bytes(size);
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size));
  // Catches a file that shrank after its size was taken.
  if (std::size_t(in.gcount()) != size) {
    out.error = "the file could not be read to its end";
    return out;
  }
  out.dict = DecodeSave(bytes, &out.error);
  return out;
}

namespace {

// True when `file` is a regular file holding exactly `bytes`. Only WriteSaveFile puts a file at
// that name, and only after flushing it, so such a file is already on the disk.
bool HoldsExactly(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::error_code ec;
  // Comparing sizes first avoids reading a file that cannot match. An error on the way counts as a
  // difference, which leads to a normal write.
  if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) != bytes.size() || ec)
    return false;
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> held(bytes.size());
  in.read(reinterpret_cast<char*>(held.data()), std::streamsize(held.size()));
  return in && std::size_t(in.gcount()) == held.size() && held == bytes;
}

}  // namespace

std::string WriteSaveFile(const std::filesystem::path& file, const SaveDict& dict) {
  namespace fs = std::filesystem;
  std::vector<std::uint8_t> bytes = EncodeSave(dict);
  // Leaving a scene saves whether or not anything changed; an unchanged save costs no write and
  // none of the three waits for the disk below.
  if (HoldsExactly(file, bytes)) return {};
  // A bare file name has an empty parent, which could not be opened for the folder flush at the
  // end. Keeping the temporary file in the same folder also keeps it on the same file system, as
  // rename requires.
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  fs::path temp = folder / (file.filename().string() + ".tmp");

  // Truncating clears whatever an interrupted save left under this name.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Errno("create", temp);
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A write may take part of the data: if 4096 of 5000 bytes go through, the next round offers
    // the remaining 904.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      std::string why = Errno("write", temp);
      ::close(fd);
      ::unlink(temp.c_str());
      return why;
    }
    done += std::size_t(n);
  }
  // The data must be on the disk before the rename; otherwise a power cut could leave the new name
  // pointing at incomplete content.
  if (::fsync(fd) != 0) {
    std::string why = Errno("flush", temp);
    ::close(fd);
    ::unlink(temp.c_str());
    return why;
  }
  // Closing can still report a delayed write error, so the old file is not replaced until it
  // succeeds.
  if (::close(fd) != 0) {
    std::string why = Errno("close", temp);
    ::unlink(temp.c_str());
    return why;
  }
  // Replaces the old file in one step; a failure up to and including this call leaves it
  // untouched.
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    std::string why = Errno("replace", file);
    ::unlink(temp.c_str());
    return why;
  }
  // The rename itself reaches the disk with the folder's entry.
  if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  // The folder flush does not affect the result: the new file is already in place, and a reason
  // returned here would tell the caller that the old one still is.
  return {};
}

}  // namespace engine
