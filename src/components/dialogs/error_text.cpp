/*
 * Builds the text shown in an error dialog and a title taken from the running program's path. The
 * path is read once from the /proc/self/exe link and kept for the life of the process. The title
 * is cut to 255 bytes and stripped of folders and extension. It is converted from the locale's
 * code set only when the locale is not UTF-8 and the path is not valid UTF-8. A message that is
 * not valid UTF-8 is converted from the given code set, ended with a full stop and followed by the
 * ignore and kill advice.
 */
#include "components/dialogs/error_text.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "components/text/ansi_code_page.h"
#include "components/text/utf_conversion.h"
#include "components/text/utf8_codec.h"

namespace {

// The length of the buffer the path was first read into, less its
// terminating zero.
constexpr std::size_t kMaxModulePathBytes = 255;
constexpr char kFolderSeparator = '/';
constexpr char kExtensionSeparator = '.';
constexpr const char* kExecutableLink = "/proc/self/exe";

constexpr char kFullStop = '.';
constexpr std::string_view kAfterMessage = "\r\r";
constexpr std::string_view kIgnoreAdvice = "Press OK to ignore and risk data corruption.";
constexpr std::string_view kBetweenAdvice = "\r";
constexpr std::string_view kKillAdvice = "Press Cancel to kill the program.";

constexpr char kCR = '\r';
constexpr char kLF = '\n';

bool HoldsNonAscii(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<std::uint8_t>(c) > 0x7F; });
}

// Empty text counts as well-formed; any decoded step other than a Scalar rejects the whole text.
bool IsWellFormedUTF8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const UTF8Step step = DecodeUTF8(text, i);
    if (step.kind != UTF8Step::Scalar) return false;
    i += step.length;
  }
  return true;
}

std::string ReadExecutableLink() {
  std::array<char, 4096> buffer{};
  const ssize_t length = readlink(kExecutableLink, buffer.data(), buffer.size());
  // readlink returns -1 on failure and writes no terminating zero, so only the returned length is
  // copied; failure or an empty result gives an empty path.
  if (length <= 0) return {};
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

constexpr bool IsBreak(char c) { return c == kCR || c == kLF; }

}  // namespace

std::string ExtractFileNameOnly(std::string_view path) {
  const std::size_t separator = path.rfind(kFolderSeparator);
  // With no separator the whole path is the name; "/usr/bin/app.sh" becomes "app.sh" and then
  // "app", "archive.tar.gz" keeps "archive.tar", and ".hidden" becomes empty.
  std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
  const std::size_t dot = name.rfind(kExtensionSeparator);
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return std::string(name);
}

std::string TitleFromExecutablePath(std::string_view path, std::string_view codeSet) {
  const std::string_view cut = path.substr(0, std::min(path.size(), kMaxModulePathBytes));
  // File names are bytes, by convention UTF-8: a path in UTF-8 is taken as
  // such whatever the locale, and only another is read in the locale's set.
  if (!IsUTF8CodeSet(codeSet) && HoldsNonAscii(cut) && !IsWellFormedUTF8(path)) {
    // All three tests must hold for conversion; the UTF-8 test runs on the whole path, so a
    // multibyte sequence split by the 255-byte cut does not by itself trigger conversion.
    return ExtractFileNameOnly(AnsiToUTF8(cut, codeSet));
  }
  return ExtractFileNameOnly(cut);
}

const std::string& ExecutablePath() {
  // The function-local static is read on the first call only; if the link could not be read, the
  // path stays empty for every later call.
  static const std::string path = ReadExecutableLink();
  return path;
}

std::string ExecutableTitle() { return TitleFromExecutablePath(ExecutablePath(), AnsiCodeSet()); }

std::string ErrorDialogMessage(std::string_view message, std::string_view codeSet) {
  // A non-negative result sends the whole message through AnsiToUTF8; otherwise the bytes are kept
  // as they are.
  std::string shown =
      FindInvalidUTF8Character(message) >= 0 ? AnsiToUTF8(message, codeSet) : std::string(message);
  // "Disk full" becomes "Disk full.", "Done." is unchanged, "Failed!" becomes "Failed!.", and an
  // empty message stays empty with no full stop.
  if (!shown.empty() && shown.back() != kFullStop) shown.push_back(kFullStop);
  return shown;
}

std::string ErrorDialogText(std::string_view message, std::string_view codeSet) {
  std::string text = ErrorDialogMessage(message, codeSet);
  // The result is the message, two CRs, the ignore advice, one CR, then the kill advice.
  text.append(kAfterMessage).append(kIgnoreAdvice).append(kBetweenAdvice).append(kKillAdvice);
  return text;
}

std::string ErrorDialogText(std::string_view message) {
  return ErrorDialogText(message, AnsiCodeSet());
}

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
