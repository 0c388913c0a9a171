/*
 * Reads layout text by recursive descent with one token of lookahead. The constructor loads the
 * first token into current_. Each rule checks current_ and calls Advance to consume it, and
 * ParseRoot requires the End token after the root object. Names and values are checked here
 * against the stream's limits: 255-byte short strings and the 16-bit integer range. Any failure
 * throws LayoutError naming the line of the token in hand.
 */
#include "layout_parser.h"

#include <charconv>
#include <cstddef>
#include <string>

#include "components/component_stream_format.h"
#include "components/text/utf8_codec.h"
#include "layout_lexer.h"

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The words object, end, True and False are read in any case.
bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

class LayoutParser {
 public:
  explicit LayoutParser(std::string_view text) : lexer_(text) { Advance(); }

  LayoutObject ParseRoot() {
    LayoutObject root = ParseObject();
    if (current_.kind != TokenKind::End) Fail("text after the end of the root object");
    return root;
  }

 private:
  void Advance() { current_ = lexer_.Next(); }

  [[noreturn]] void Fail(const std::string& message) const {
    throw LayoutError("line " + std::to_string(current_.line) + ": " + message);
  }

  bool AtWord(std::string_view word) const {
    return current_.kind == TokenKind::Name && SameWord(current_.text, word);
  }

  void Expect(TokenKind kind, const std::string& what) {
    if (current_.kind != kind) Fail("expected " + what);
    Advance();
  }

  // what: "component name", "class name" or "property name".
  std::string TakeName(const std::string& what, bool dotsAllowed) {
    // The keywords object and end cannot serve as names in any case, so "object A:\nend" fails
    // here with "expected a class name".
    if (current_.kind != TokenKind::Name || AtWord("object") || AtWord("end")) Fail("expected a " + what);
    std::string name = current_.text;
    // A property name may hold dots but may not end in one or have two in a row, so Font.Height
    // passes and X. fails. Component and class names may hold no dot at all. A name cannot start
    // with a dot, because a name token starts with a letter or underscore.
    const bool badDots = dotsAllowed ? name.back() == '.' || name.find("..") != std::string::npos
                                     : name.find('.') != std::string::npos;
    if (badDots) Fail("malformed " + what + " \"" + name + "\"");
    if (name.size() > kStreamMaxShortString) Fail(what + " longer than 255 bytes");
    Advance();
    return name;
  }

  // object Name: ClassName  properties  objects  end
  LayoutObject ParseObject() {
    if (!AtWord("object")) Fail("expected \"object\"");
    Advance();
    LayoutObject object;
    object.name = TakeName("component name", false);
    Expect(TokenKind::Colon, "':' after the component name");
    object.className = TakeName("class name", false);
    // Each pass of the loop consumes one property or one whole nested object. Reaching End first
    // means the object's end was missing.
    while (!AtWord("end")) {
      if (current_.kind == TokenKind::End) Fail("missing \"end\" of object " + object.name);
      if (AtWord("object")) {
        object.children.push_back(ParseObject());
      } else {
        // Once a child has been read, any further property fails, which keeps properties ahead of
        // nested objects.
        if (!object.children.empty()) Fail("property after a nested object in " + object.name);
        object.properties.push_back(ParseProperty());
      }
    }
    // Consumes the end keyword.
    Advance();
    return object;
  }

  LayoutProperty ParseProperty() {
    LayoutProperty property;
    property.name = TakeName("property name", true);
    Expect(TokenKind::Equals, "'=' after property " + property.name);
    property.value = ParseValue();
    return property;
  }

  LayoutValue ParseValue() {
    LayoutValue value;
    switch (current_.kind) {
      case TokenKind::Integer:
        value = ParseInteger(current_.text);
        break;
      case TokenKind::String:
        if (current_.text.size() > kStreamMaxShortString) Fail("string longer than 255 bytes");
        if (!IsValidUTF8(current_.text)) Fail("string is not valid UTF-8");
        value = current_.text;
        break;
      case TokenKind::Name:
        // A bare keyword where a value belongs, such as end right after =, fails with the line of
        // that keyword.
        if (AtWord("object") || AtWord("end")) Fail("expected a value");
        if (AtWord("True") || AtWord("False")) {
          // True and False, in any case, become booleans; any other name becomes an identifier.
          value.emplace<bool>(AtWord("True"));
        } else {
          // Dots are refused here, even though the lexer reads them into names.
          if (current_.text.find('.') != std::string::npos) Fail("malformed identifier " + current_.text);
          if (current_.text.size() > kStreamMaxShortString) Fail("identifier longer than 255 bytes");
          value = LayoutIdent{current_.text};
        }
        break;
      default:
        Fail("expected a value");
    }
    Advance();
    return value;
  }

  std::int32_t ParseInteger(const std::string& text) const {
    // from_chars does not accept a leading plus, so the plus is skipped; a minus stays for
    // from_chars to read.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), number);
    // Digits beyond int32, such as 99999999999, set the error, and a value inside int32 but beyond
    // 16 bits fails the bounds test; both give the same message.
    if (error != std::errc() || end != text.data() + text.size() || number < kStreamInt16Min ||
        number > kStreamInt16Max) {
      Fail("integer " + text + " outside -32768..32767");
    }
    return number;
  }

  LayoutLexer lexer_;
  Token current_;
};

}  // namespace

// A fresh parser is made for each call, so no state carries over between layouts.
LayoutObject ParseLayout(std::string_view text) { return LayoutParser(text).ParseRoot(); }
