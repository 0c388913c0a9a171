/*
 * Serializes a layout object tree into bytes: a signature, then each component as its class name,
 * optional name, tagged property values, an end marker, its children in order, and a second end
 * marker. StreamWriter appends everything to one buffer that Write moves out, and
 * WriteComponentStream builds a fresh writer for each call. Any empty name, long string or
 * out-of-range integer throws LayoutError, and the partial buffer is discarded.
 */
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
    if (text.size() > kStreamMaxShortString) {
      // Only the first 20 characters are quoted, to keep the message short.
      throw LayoutError("\"" + text.substr(0, 20) + "...\" cannot be stored: longer than 255 bytes");
    }
    Byte(static_cast<std::uint8_t>(text.size()));
    for (char c : text) Byte(static_cast<std::uint8_t>(c));
  }

  // A zero length would read as the end of a list, so these names need one.
  void Name(const std::string& name, const char* what) {
    if (name.empty()) throw LayoutError(std::string("an empty ") + what + " cannot be stored");
    ShortString(name);
  }

  void Component(const LayoutObject& object) {
    Name(object.className, "class name");
    ShortString(object.name);  // a component may be unnamed
    for (const LayoutProperty& property : object.properties) {
      Name(property.name, "property name");
      // std::visit calls the Value overload that matches the type the property holds.
      std::visit([this](const auto& value) { Value(value); }, property.value);
    }
    // This marker closes the property list, and the marker after the children closes the child
    // list.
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
      // Low byte first: for 1000 written here, bits is 0x03E8, so the bytes are E8 then 03.
      Byte(static_cast<std::uint8_t>(bits & 0xFF));
      Byte(static_cast<std::uint8_t>(bits >> 8));
    } else {
      throw LayoutError("integer " + std::to_string(number) + " cannot be stored: outside -32768..32767");
    }
  }

  void Value(const std::string& text) {
    Tag(StreamTag::String);
    ShortString(text);
  }

  void Value(const LayoutIdent& ident) {
    Tag(StreamTag::Ident);
    Name(ident.name, "identifier");
  }

  void Value(bool flag) { Tag(flag ? StreamTag::True : StreamTag::False); }

  std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::vector<std::uint8_t> WriteComponentStream(const LayoutObject& root) { return StreamWriter().Write(root); }
