/*
 * Turns layout text into tokens one at a time, on demand. Next skips spaces, tabs, carriage
 * returns and newlines, counting each newline into line_. It then picks a reader by the first
 * character: a letter or underscore starts a name, a digit or sign starts an integer, and a quote
 * starts a string. Every error throws LayoutError naming the current line.
 */
#include "layout_lexer.h"

#include "layout_model.h"

namespace {

constexpr char kQuote = '\'';

bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Dots join the parts of a nested property name: "Font.Height".
bool IsNamePart(char c) { return IsNameStart(c) || IsDigit(c) || c == '.'; }

}  // namespace

void LayoutLexer::Fail(const std::string& message) const {
  throw LayoutError("line " + std::to_string(line_) + ": " + message);
}

void LayoutLexer::SkipSpace() {
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (c == '\n') {
      ++line_;
    } else if (c != ' ' && c != '\t' && c != '\r') {
      return;
    }
    ++pos_;
  }
}

Token LayoutLexer::Next() {
  SkipSpace();
  if (pos_ == text_.size()) return Token{TokenKind::End, "", line_};
  const char c = text_[pos_];
  if (IsNameStart(c)) return ReadName();
  // A lone sign also comes here, so that ReadInteger can report it.
  if (IsDigit(c) || c == '-' || c == '+') return ReadInteger();
  if (c == kQuote) return ReadString();
  if (c == '=' || c == ':') {
    ++pos_;
    return Token{c == '=' ? TokenKind::Equals : TokenKind::Colon, std::string(1, c), line_};
  }
  Fail("unexpected character '" + std::string(1, c) + "'");
}

Token LayoutLexer::ReadName() {
  const std::size_t start = pos_;
  while (pos_ < text_.size() && IsNamePart(text_[pos_])) ++pos_;
  return Token{TokenKind::Name, std::string(text_.substr(start, pos_ - start)), line_};
}

Token LayoutLexer::ReadInteger() {
  const std::size_t start = pos_;
  if (text_[pos_] == '-' || text_[pos_] == '+') ++pos_;
  const std::size_t digits = pos_;
  while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
  if (pos_ == digits) Fail("a sign must be followed by digits");
  // A digit run followed by a letter, digit or dot, such as 12abc, is refused rather than split
  // into two tokens.
  if (pos_ < text_.size() && IsNamePart(text_[pos_])) Fail("a number must not run into a name");
  return Token{TokenKind::Integer, std::string(text_.substr(start, pos_ - start)), line_};
}

Token LayoutLexer::ReadString() {
  ++pos_;  // the opening quote
  std::string bytes;
  for (;;) {
    // A newline or the end of the text before the closing quote fails. So a string never spans
    // lines, and its token's line is the line of the opening quote.
    if (pos_ == text_.size() || text_[pos_] == '\n') Fail("a string is not closed on its line");
    const char c = text_[pos_++];
    if (c != kQuote) {
      bytes += c;
    } else if (pos_ < text_.size() && text_[pos_] == kQuote) {
      bytes += kQuote;  // a doubled quote stands for one
      ++pos_;
    } else {
      return Token{TokenKind::String, bytes, line_};
    }
  }
}
