#pragma once
// The binary component stream of a stored layout ("TPF0"), read into a
// tree that the form reader then applies.

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "numbers/exceptions.h"

// A stream that cannot be read: wrong signature, cut short, unknown tag.
class EReadError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "EReadError"; }
};

struct StreamIdent {
  std::string name;
  friend bool operator==(const StreamIdent&, const StreamIdent&) = default;
};

// Integer (8- or 16-bit in the stream), string (UTF-8 bytes), identifier
// (a method name such as an event handler), Boolean.
using StreamValue = std::variant<std::int32_t, std::string, StreamIdent, bool>;

struct StreamProperty {
  std::string name;  // may be dotted: "Font.Height"
  StreamValue value;
};

struct StreamComponent {
  std::string className;
  std::string name;
  std::vector<StreamProperty> properties;  // in stream order
  std::vector<StreamComponent> children;   // in stream order
};

// Throws EReadError for a damaged stream.
StreamComponent ReadComponentStream(std::span<const std::uint8_t> bytes);
