/*
 * Builds a display title from the running executable's path. The path is read once, through
 * /proc/self/exe, and cut to a fixed byte length. It is converted from the ANSI code set to UTF-8
 * when the code set is not UTF-8 and the path holds non-ASCII bytes. Folders and the last
 * extension are then stripped.
 */
#include "components/dialogs/application_title.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "components/text/ansi_code_page.h"

namespace {

// The length of the buffer the path was first read into, less its
// terminating zero.
constexpr std::size_t kMaxModulePathBytes = 255;
constexpr char kFolderSeparator = '/';
constexpr char kExtensionSeparator = '.';
constexpr const char* kExecutableLink = "/proc/self/exe";

bool HoldsNonAscii(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<std::uint8_t>(c) > 0x7F; });
}

std::string ReadExecutableLink() {
  std::array<char, 4096> buffer{};
  // readlink adds no terminating zero, so the returned length bounds the text; an error gives an
  // empty path.
  const ssize_t length = readlink(kExecutableLink, buffer.data(), buffer.size());
  if (length <= 0) return {};
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

}  // namespace

// Only the last dot of the last component counts: "/opt/app.d/tool.tar.gz" gives "tool.tar", while
// "/usr/bin/tool" gives "tool".
std::string ExtractFileNameOnly(std::string_view path) {
  const std::size_t separator = path.rfind(kFolderSeparator);
  std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
  const std::size_t dot = name.rfind(kExtensionSeparator);
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return std::string(name);
}

std::string TitleFromExecutablePath(std::string_view path, std::string_view codeSet) {
  // The cut is made before conversion, so the limit counts bytes of the original encoding.
  const std::string_view cut = path.substr(0, std::min(path.size(), kMaxModulePathBytes));
  if (!IsUTF8CodeSet(codeSet) && HoldsNonAscii(cut)) {
    return ExtractFileNameOnly(AnsiToUTF8(cut, codeSet));
  }
  return ExtractFileNameOnly(cut);
}

const std::string& ExecutablePath() {
  static const std::string path = ReadExecutableLink();
  return path;
}

std::string ExecutableTitle() { return TitleFromExecutablePath(ExecutablePath(), AnsiCodeSet()); }
