#include "components/dialogs/error_text.h"

#include "components/text/ansi_code_page.h"
#include "components/text/utf_conversion.h"

namespace {

constexpr char kFullStop = '.';
constexpr std::string_view kAfterMessage = "\r\r";
constexpr std::string_view kIgnoreAdvice = "Press OK to ignore and risk data corruption.";
constexpr std::string_view kBetweenAdvice = "\r";
constexpr std::string_view kKillAdvice = "Press Cancel to kill the program.";

}  // namespace

std::string ErrorDialogMessage(std::string_view message, std::string_view codeSet) {
  std::string shown =
      FindInvalidUTF8Character(message) >= 0 ? AnsiToUTF8(message, codeSet) : std::string(message);
  if (!shown.empty() && shown.back() != kFullStop) shown.push_back(kFullStop);
  return shown;
}

std::string ErrorDialogText(std::string_view message, std::string_view codeSet) {
  std::string text = ErrorDialogMessage(message, codeSet);
  text.append(kAfterMessage).append(kIgnoreAdvice).append(kBetweenAdvice).append(kKillAdvice);
  return text;
}

std::string ErrorDialogText(std::string_view message) {
  return ErrorDialogText(message, AnsiCodeSet());
}
