#pragma once
// Splits layout text into tokens, each with the line it starts on.

#include <cstddef>
#include <string>
#include <string_view>

enum class TokenKind { Name, Integer, String, Equals, Colon, End };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;  // a name, the digits of an integer, a string's bytes
  int line = 1;
};

class LayoutLexer {
 public:
  explicit LayoutLexer(std::string_view text) : text_(text) {}
  // The next token; TokenKind::End at the end of the text. Throws
  // LayoutError for a character that begins no token.
  Token Next();

 private:
  void SkipSpace();
  Token ReadName();
  Token ReadInteger();
  Token ReadString();
  [[noreturn]] void Fail(const std::string& message) const;

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};
