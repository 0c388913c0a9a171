/*
 * Parses a binary component stream into a tree of StreamComponent records. A signature is followed
 * by the root component, which holds a class name, a name, a property list and a child list, with
 * each list closed by an end byte. Every read checks the bytes left and throws EReadError with the
 * current offset, so a truncated stream or one with trailing bytes yields no tree at all. Nesting
 * depth is capped to bound the recursion.
 */
#include "components/component_stream.h"

#include <string>
#include <string_view>

#include "components/component_stream_format.h"

namespace {

// Deeper nesting than any layout needs; a bound keeps a hostile stream from
// exhausting the stack.
constexpr int kMaxNestingDepth = 64;

class StreamReader {
 public:
  explicit StreamReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  StreamComponent ReadRoot() {
    ReadSignature();
    // The root counts as depth 1; any bytes left after it are an error, reported with their count.
    StreamComponent root = ReadComponent(1);
    if (pos_ != bytes_.size()) {
      Fail(std::to_string(bytes_.size() - pos_) + " bytes follow the end of the root component");
    }
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw EReadError("Invalid component stream at offset " + std::to_string(pos_) + ": " + what);
  }

  std::uint8_t ReadByte(const char* what) {
    if (pos_ >= bytes_.size()) Fail(std::string("the stream ends before ") + what);
    return bytes_[pos_++];
  }

  std::string ReadBytes(std::size_t count, const char* what) {
    // pos_ never passes the size, so the remaining count cannot wrap; a count of zero always
    // succeeds.
    if (bytes_.size() - pos_ < count) Fail(std::string("the stream ends inside ") + what);
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), count);
    pos_ += count;
    return text;
  }

  // The length is one byte, so such strings hold at most 255 bytes; a length of zero gives an
  // empty string.
  std::string ReadShortString(const char* what) {
    const std::uint8_t length = ReadByte(what);
    return ReadBytes(length, what);
  }

  void ReadSignature() {
    if (bytes_.size() < kStreamSignature.size() ||
        std::string_view(reinterpret_cast<const char*>(bytes_.data()), kStreamSignature.size()) !=
            kStreamSignature) {
      Fail("the signature \"TPF0\" is missing");
    }
    pos_ = kStreamSignature.size();
  }

  // Each child level adds one, so with the root at 1, a component at depth 65 fails; an empty name
  // is accepted, but an empty class name is not.
  StreamComponent ReadComponent(int depth) {
    if (depth > kMaxNestingDepth) Fail("components nested deeper than " + std::to_string(kMaxNestingDepth));
    StreamComponent component;
    component.className = ReadShortString("a class name");
    if (component.className.empty()) Fail("a component has an empty class name");
    component.name = ReadShortString("a component name");
    // A zero length where a name would begin ends each list.
    while (PeekListItem("the end of a property list")) component.properties.push_back(ReadProperty());
    while (PeekListItem("the end of a child list")) component.children.push_back(ReadComponent(depth + 1));
    return component;
  }

  // True when another item follows; consumes the list's end byte otherwise.
  bool PeekListItem(const char* what) {
    if (pos_ >= bytes_.size()) Fail(std::string("the stream ends before ") + what);
    if (bytes_[pos_] != kStreamListEnd) return true;
    ++pos_;
    return false;
  }

  StreamProperty ReadProperty() {
    StreamProperty property;
    property.name = ReadShortString("a property name");
    property.value = ReadValue(property.name);
    return property;
  }

  StreamValue ReadValue(const std::string& propertyName) {
    const std::size_t tagOffset = pos_;
    switch (static_cast<StreamTag>(ReadByte("a value"))) {
      case StreamTag::Int8:
        return static_cast<std::int32_t>(static_cast<std::int8_t>(ReadByte("an 8-bit integer")));
      case StreamTag::Int16: {
        // Little-endian and sign-extended: bytes 0xFE 0xFF give 0xFFFE, which is -2; Int8 likewise
        // turns 0xFF into -1.
        const std::string bytes = ReadBytes(2, "a 16-bit integer");
        const auto bits = static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[0]) |
                                                     static_cast<std::uint8_t>(bytes[1]) << 8);
        return static_cast<std::int32_t>(static_cast<std::int16_t>(bits));
      }
      case StreamTag::String:
        return ReadShortString("a string");
      case StreamTag::Ident:
        return StreamIdent{ReadShortString("an identifier")};
      case StreamTag::False:
        return false;
      case StreamTag::True:
        return true;
    }
    // Moving back to the tag makes the error report the tag's offset rather than the byte after
    // it.
    pos_ = tagOffset;
    Fail("unknown value type " + std::to_string(bytes_[tagOffset]) + " of property \"" + propertyName + "\"");
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace

StreamComponent ReadComponentStream(std::span<const std::uint8_t> bytes) {
  return StreamReader(bytes).ReadRoot();
}
