/*
 * Converts text in the environment's character set to UTF-8. The set's name is read once from the
 * environment's LC_CTYPE locale and kept. AnsiToUTF8 then takes one of three paths: a UTF-8 set
 * only has its ill-formed sequences replaced, any other set goes through iconv, and a set iconv
 * cannot open keeps its ASCII bytes alone. Each path writes U+FFFD for a byte or sequence it
 * cannot convert instead of failing.
 */
#include "components/text/ansi_code_page.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <string>

#include "components/text/utf8_codec.h"

namespace {

const iconv_t kIconvFailed = reinterpret_cast<iconv_t>(-1);  // what iconv_open returns on failure
// iconv returns this on failure and leaves the cause in errno.
constexpr std::size_t kIconvError = static_cast<std::size_t>(-1);
constexpr std::uint8_t kFirstNonAscii = 0x80;
// The character set of the C locale, for when no locale can be made at all.
constexpr const char* kAsciiCodeSet = "ANSI_X3.4-1968";

std::string CodeSetOf(locale_t locale) { return nl_langinfo_l(CODESET, locale); }

// Each ill-formed subpart and a truncated tail become one U+FFFD each. For example, "A\xE0\x80"
// gives A, then U+FFFD for E0, whose second byte must lie in A0 to BF, then U+FFFD for the stray
// 80.
std::string ReplaceMalformedUTF8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t position = 0;
  while (position < text.size()) {
    const UTF8Step step = DecodeUTF8(text, position);
    AppendUTF8(out, step.kind == UTF8Step::Scalar ? step.scalar : kReplacementCharacter);
    position += step.length;
  }
  return out;
}

// Each byte of 0x80 or above becomes one U+FFFD, so the output has as many characters as the input
// has bytes.
std::string KeepAsciiOnly(std::string_view text) {
  std::string out;
  for (const char byte : text) {
    if (static_cast<std::uint8_t>(byte) < kFirstNonAscii) {
      out.push_back(byte);
    } else {
      AppendUTF8(out, kReplacementCharacter);
    }
  }
  return out;
}

// Owns one iconv descriptor from the given set to UTF-8. Copying is deleted so the descriptor is
// closed once. A failed open leaves handle_ at kIconvFailed, which callers check through IsOpen
// before calling Convert.
class IconvToUTF8 {
 public:
  explicit IconvToUTF8(const std::string& codeSet)
      : handle_(iconv_open("UTF-8", codeSet.c_str())) {}
  ~IconvToUTF8() {
    if (IsOpen()) iconv_close(handle_);
  }
  IconvToUTF8(const IconvToUTF8&) = delete;
  IconvToUTF8& operator=(const IconvToUTF8&) = delete;

  bool IsOpen() const { return handle_ != kIconvFailed; }

  std::string Convert(std::string_view text) {
    std::string out;
    std::string input(text);  // iconv wants a mutable input pointer
    char* in = input.data();
    std::size_t inLeft = input.size();
    char buffer[256];
    // Each pass appends what iconv wrote into the 256-byte buffer. E2BIG only means the buffer
    // filled, and the loop goes round with an empty one.
    while (inLeft > 0) {
      char* outPointer = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t result = iconv(handle_, &in, &inLeft, &outPointer, &outLeft);
      // errno is read at once, before out.append can change it.
      const int error = errno;
      out.append(buffer, static_cast<std::size_t>(outPointer - buffer));
      if (result != kIconvError || error == E2BIG) continue;
      // An unmapped or incomplete byte: replace it and go on after it.
      AppendUTF8(out, kReplacementCharacter);
      // Only the one offending byte is skipped, so the bytes after it are tried again.
      ++in;
      --inLeft;
      // Resets the descriptor's shift state after the skipped byte.
      iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t handle_;
};

}  // namespace

std::string ReadEnvironmentCodeSet() {
  // The empty name takes the locale from LC_ALL, LC_CTYPE or LANG. It fails when these name a
  // locale that cannot be made.
  locale_t environment = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (environment == static_cast<locale_t>(nullptr)) {
    environment = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
  }
  if (environment == static_cast<locale_t>(nullptr)) return kAsciiCodeSet;
  std::string codeSet = CodeSetOf(environment);
  // Freed only after CodeSetOf has copied the name, since the locale owns the text that
  // nl_langinfo_l returns.
  freelocale(environment);
  return codeSet;
}

const std::string& AnsiCodeSet() {
  // Read on the first call only, so later changes to the environment do not change the result.
  static const std::string codeSet = ReadEnvironmentCodeSet();
  return codeSet;
}

// Ignores case, hyphens and underscores, so "utf-8", "UTF8" and "Utf_8" match while "UTF-16" does
// not.
bool IsUTF8CodeSet(std::string_view codeSet) {
  std::string letters;
  for (const char c : codeSet) {
    if (c != '-' && c != '_')
      letters.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  return letters == "UTF8";
}

std::string AnsiToUTF8(std::string_view text, std::string_view codeSet) {
  if (IsUTF8CodeSet(codeSet)) return ReplaceMalformedUTF8(text);
  // A converter is opened for each call and closed when it goes out of scope.
  IconvToUTF8 converter{std::string(codeSet)};
  if (!converter.IsOpen()) return KeepAsciiOnly(text);
  return converter.Convert(text);
}

std::string AnsiToUTF8(std::string_view text) { return AnsiToUTF8(text, AnsiCodeSet()); }
