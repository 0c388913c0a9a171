/*
 * Expands a message pattern from left to right. Format copies plain characters and turns "%%" into
 * one percent sign. For any other '%' it reads a directive with ReadDirective, expands it against
 * the next argument with Expand, and pads the result with spaces on the left up to the directive's
 * width. ReadCount and ReadDirective share one position in the pattern and move it forward.
 */
#include "numbers/format.h"

#include <charconv>
#include <stdexcept>

namespace {

// A directive's optional numbers; -1 when absent.
struct Directive {
  int width = -1;
  int precision = -1;
  char kind = 0;
};

// Returns -1 and leaves pos unchanged when from_chars reads no count at pos; otherwise moves pos
// past the digits, so "3.3d" read at 0 gives 3 with pos 1.
int ReadCount(std::string_view format, std::size_t& pos) {
  int count = 0;
  const char* begin = format.data() + pos;
  const auto [end, error] = std::from_chars(begin, format.data() + format.size(), count);
  if (error != std::errc()) return -1;
  pos += static_cast<std::size_t>(end - begin);
  return count;
}

// Reads the directive that starts after a '%' at pos; pos ends past it.
Directive ReadDirective(std::string_view format, std::size_t& pos) {
  Directive directive;
  directive.width = ReadCount(format, pos);
  if (pos < format.size() && format[pos] == '.') {
    ++pos;
    directive.precision = ReadCount(format, pos);
  }
  if (pos >= format.size()) throw std::invalid_argument("Format: unfinished directive");
  directive.kind = format[pos++];
  return directive;
}

// Zeros go between the sign and the digits: -7 with minDigits 3 gives "-007", and a minDigits of
// -1 adds none.
std::string DecimalDigits(std::int64_t number, int minDigits) {
  const bool negative = number < 0;
  // The magnitude as unsigned, so that the smallest int64 needs no negation.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(number)
                                     : static_cast<std::uint64_t>(number);
  std::string digits = std::to_string(magnitude);
  if (static_cast<int>(digits.size()) < minDigits) {
    digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
  }
  return negative ? "-" + digits : digits;
}

std::string Expand(const Directive& directive, const FormatArg& arg) {
  // A precision keeps at most that many bytes, so "%.2s" of "abc" gives "ab".
  if (directive.kind == 's' && arg.Text()) {
    std::string_view text = *arg.Text();
    if (directive.precision >= 0 && text.size() > static_cast<std::size_t>(directive.precision)) {
      text = text.substr(0, static_cast<std::size_t>(directive.precision));
    }
    return std::string(text);
  }
  if (directive.kind == 'd' && arg.Number()) {
    return DecimalDigits(*arg.Number(), directive.precision);
  }
  throw std::invalid_argument("Format: directive and argument do not match");
}

}  // namespace

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
  std::string result;
  const FormatArg* nextArg = args.begin();
  std::size_t pos = 0;
  while (pos < format.size()) {
    const char c = format[pos++];
    if (c != '%') {
      result += c;
      continue;
    }
    if (pos < format.size() && format[pos] == '%') {
      result += '%';
      ++pos;
      continue;
    }
    const Directive directive = ReadDirective(format, pos);
    // Arguments are taken in order, and any left over once the pattern ends are ignored.
    if (nextArg == args.end()) throw std::invalid_argument("Format: too few arguments");
    std::string expanded = Expand(directive, *nextArg++);
    // The width counts the minus sign: "%3.3d" of 5 gives "005" with no padding, and of -5 gives
    // "-005", already wider than 3.
    if (static_cast<int>(expanded.size()) < directive.width) {
      result.append(static_cast<std::size_t>(directive.width) - expanded.size(), ' ');
    }
    result += expanded;
  }
  return result;
}
