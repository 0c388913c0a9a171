#pragma once
// Message formatting for exception texts: the directives %s, %d and %%.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// One argument of Format: a text or an integer.
class FormatArg {
 public:
  FormatArg(std::string_view text) : value_(text) {}
  FormatArg(const char* text) : value_(std::string_view(text)) {}
  FormatArg(const std::string& text) : value_(std::string_view(text)) {}
  FormatArg(std::int64_t number) : value_(number) {}
  FormatArg(int number) : value_(static_cast<std::int64_t>(number)) {}

  const std::string_view* Text() const { return std::get_if<std::string_view>(&value_); }
  const std::int64_t* Number() const { return std::get_if<std::int64_t>(&value_); }

 private:
  std::variant<std::string_view, std::int64_t> value_;
};

// Copies format, replacing each directive "%[width][.precision]s|d" with the
// next argument: %s inserts the text in full (a precision cuts it), %d the
// number in decimal with at least precision digits (leading zeros), both
// padded on the left to width. "%%" is a percent sign. A directive without
// an argument of its kind is a programming error: std::invalid_argument.
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);

// An exception of class E whose message is Format(format, args).
template <class E>
E CreateFmt(std::string_view format, std::initializer_list<FormatArg> args) {
  return E(Format(format, args));
}
