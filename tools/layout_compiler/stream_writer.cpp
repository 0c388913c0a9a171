#include "stream_writer.h"

#include <string>
#include <utility>
#include <variant>

#include "components/component_stream_format.h"

namespace {

class StreamWriter {
 public:
  std::vector<std::uint8_t> Write(const LayoutObject& root) {
    for (char c : kStreamSignature) Byte(static_cast<std::uint8_t>(c));
    Component(root);
    return std::move(bytes_);
  }

 private:
  void Byte(std::uint8_t byte) { bytes_.push_back(byte); }
  void Tag(StreamTag tag) { Byte(static_cast<std::uint8_t>(tag)); }

  void ShortString(const std::string& text) {
    if (text.empty() || text.size() > kStreamMaxShortString) {
      throw LayoutError("\"" + text + "\" cannot be stored: a name or string needs 1 to 255 bytes");
    }
    Byte(static_cast<std::uint8_t>(text.size()));
    for (char c : text) Byte(static_cast<std::uint8_t>(c));
  }

  void Component(const LayoutObject& object) {
    ShortString(object.className);
    ShortString(object.name);
    for (const LayoutProperty& property : object.properties) {
      ShortString(property.name);
      std::visit([this](const auto& value) { Value(value); }, property.value);
    }
    Byte(kStreamListEnd);
    for (const LayoutObject& child : object.children) Component(child);
    Byte(kStreamListEnd);
  }

  // The smallest integer form that holds the number.
  void Value(std::int32_t number) {
    if (number >= kStreamInt8Min && number <= kStreamInt8Max) {
      Tag(StreamTag::Int8);
      Byte(static_cast<std::uint8_t>(number));
    } else if (number >= kStreamInt16Min && number <= kStreamInt16Max) {
      Tag(StreamTag::Int16);
      const auto bits = static_cast<std::uint16_t>(number);
      Byte(static_cast<std::uint8_t>(bits & 0xFF));
      Byte(static_cast<std::uint8_t>(bits >> 8));
    } else {
      throw LayoutError("integer " + std::to_string(number) + " cannot be stored: outside -32768..32767");
    }
  }

  // An empty string is legal in the stream, unlike an empty name.
  void Value(const std::string& text) {
    Tag(StreamTag::String);
    if (text.size() > kStreamMaxShortString) {
      throw LayoutError("a string of " + std::to_string(text.size()) + " bytes cannot be stored: at most 255");
    }
    Byte(static_cast<std::uint8_t>(text.size()));
    for (char c : text) Byte(static_cast<std::uint8_t>(c));
  }

  void Value(const LayoutIdent& ident) {
    Tag(StreamTag::Ident);
    ShortString(ident.name);
  }

  void Value(bool flag) { Tag(flag ? StreamTag::True : StreamTag::False); }

  std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::vector<std::uint8_t> WriteComponentStream(const LayoutObject& root) { return StreamWriter().Write(root); }
