#include "components/dialogs/line_breaks.h"

namespace {
constexpr char kCR = '\r';
constexpr char kLF = '\n';

constexpr bool IsBreak(char c) { return c == kCR || c == kLF; }
}  // namespace

std::string NormalizeLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!IsBreak(c)) {
      out.push_back(c);
      continue;
    }
    out.push_back(kLF);
    // A CR LF or LF CR pair is one break; a repeated CR or LF is another.
    if (i + 1 < text.size() && IsBreak(text[i + 1]) && text[i + 1] != c) ++i;
  }
  return out;
}
