#pragma once
// A stored layout as its text form describes it: one object with its
// properties and its nested objects, all in source order.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct LayoutIdent {
  std::string name;
  friend bool operator==(const LayoutIdent&, const LayoutIdent&) = default;
};

using LayoutValue = std::variant<std::int32_t, std::string, LayoutIdent, bool>;

struct LayoutProperty {
  std::string name;
  LayoutValue value;
};

struct LayoutObject {
  std::string className;
  std::string name;
  std::vector<LayoutProperty> properties;
  std::vector<LayoutObject> children;
};

// Bad layout text; the message names the line.
class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
