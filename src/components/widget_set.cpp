#include "components/widget_set.h"

#include <QApplication>
#include <QFontDatabase>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "components/system.h"
#include "numbers/exceptions.h"
#include "widgets/key_repeat.h"

namespace {

QApplication* widgetSet = nullptr;
bool startingWidgetSet = false;
QtMessageHandler previousMessageHandler = nullptr;

// The widget set reads no argument of the command line: it is given the
// program's name alone, which also names its windows' class.
std::string programName;
char* arguments[2] = {nullptr, nullptr};
int argumentCount = 1;

// Stands in for the desktop's message font: Helvetica's metrics, with which
// the stored layout's sizes were made, and Cyrillic letters.
constexpr const char* kMessageFontFace = "Nimbus Sans";

std::string ExecutableName() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("cube-volume") : path.filename().string();
}

// Without a window system the widget set ends the process by a fatal
// message; this ends it in order instead, with a message that says why.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg && startingWidgetSet) {
    startingWidgetSet = false;
    std::fprintf(stderr,
                 "%s: cannot start: no window system could be opened"
                 " (is DISPLAY or WAYLAND_DISPLAY set?)\n",
                 programName.c_str());
    // Keeps an exit code already chosen when this happens on the way out.
    Halt(ExitCode != 0 ? ExitCode : kRunErrorUnhandledException);
  }
  if (previousMessageHandler != nullptr) {
    previousMessageHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

// Where the face is missing, the platform's default font stays: a face
// the font system chose in its place would have unknown metrics.
void UseMessageFontFace() {
  if (!QFontDatabase::hasFamily(kMessageFontFace)) return;
  QFont font = QApplication::font();
  font.setFamily(kMessageFontFace);
  QApplication::setFont(font);
}

}  // namespace

void CreateWidgetSet() {
  if (widgetSet != nullptr) return;
  programName = ExecutableName();
  arguments[0] = programName.data();
  previousMessageHandler = qInstallMessageHandler(StartupMessageHandler);
  startingWidgetSet = true;
  widgetSet = new QApplication(argumentCount, arguments);
  startingWidgetSet = false;
  qInstallMessageHandler(previousMessageHandler);
  AskForPressOnlyKeyRepeat();
  UseMessageFontFace();
}

bool WidgetSetExists() { return widgetSet != nullptr; }

void DestroyWidgetSet() {
  delete widgetSet;
  widgetSet = nullptr;
}
