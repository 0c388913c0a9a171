#include "components/widget_set.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "components/system.h"
#include "numbers/exceptions.h"
#include "widgets/key_repeat.h"
#include "widgets/lost_windows.h"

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

// The toolkit's own catalogue of texts (context menus and the like).
constexpr const char* kToolkitCatalogue = "qtbase";
QTranslator* toolkitTranslator = nullptr;

std::string ExecutableName() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("cube-volume") : path.filename().string();
}

// Ends the start in order, with a message on standard error.
[[noreturn]] void RefuseToStart(const std::string& reason) {
  std::fprintf(stderr, "%s: cannot start: %s\n", programName.c_str(), reason.c_str());
  // Keeps an exit code already chosen when this happens on the way out.
  Halt(ExitCode != 0 ? ExitCode : kRunErrorUnhandledException);
}

// Without a window system the widget set ends the process by a fatal
// message; this ends it in order instead, with a message that says why.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg && startingWidgetSet) {
    startingWidgetSet = false;
    RefuseToStart("no window system could be opened (is DISPLAY or WAYLAND_DISPLAY set?)");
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

// The toolkit scales every window by QT_SCALE_FACTOR when the variable reads
// as a number; a factor that is not a positive finite number leaves no
// window to show, and a negative one makes painting crash. Text that is no
// number is ignored by the toolkit itself.
void RefuseUnusableScaleFactor() {
  constexpr const char* kScaleFactorVariable = "QT_SCALE_FACTOR";
  const QString text = qEnvironmentVariable(kScaleFactorVariable);
  bool isNumber = false;
  const double factor = text.toDouble(&isNumber);
  if (!isNumber || (std::isfinite(factor) && factor > 0)) return;
  RefuseToStart(std::string(kScaleFactorVariable) + "=" + text.toStdString() +
                " is not a usable scale factor (it must be a positive number)");
}

// The locale that messages are to be in; the C locale when none is named.
QLocale MessagesLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* name = std::getenv(variable);
    if (name != nullptr && *name != '\0') return QLocale(QString::fromLocal8Bit(name));
  }
  return QLocale::c();
}

}  // namespace

void LoadToolkitTranslations() {
  if (toolkitTranslator != nullptr) {
    QCoreApplication::removeTranslator(toolkitTranslator);
    delete toolkitTranslator;
    toolkitTranslator = nullptr;
  }
  auto* translator = new QTranslator(widgetSet);
  if (translator->load(MessagesLocale(), kToolkitCatalogue, "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
    toolkitTranslator = translator;
  } else {
    delete translator;
  }
}

void CreateWidgetSet() {
  if (widgetSet != nullptr) return;
  programName = ExecutableName();
  RefuseUnusableScaleFactor();
  arguments[0] = programName.data();
  previousMessageHandler = qInstallMessageHandler(StartupMessageHandler);
  startingWidgetSet = true;
  widgetSet = new QApplication(argumentCount, arguments);
  startingWidgetSet = false;
  qInstallMessageHandler(previousMessageHandler);
  AskForPressOnlyKeyRepeat();
  WatchForLostWindows();
  UseMessageFontFace();
  LoadToolkitTranslations();
}

bool WidgetSetExists() { return widgetSet != nullptr; }

void DestroyWidgetSet() {
  toolkitTranslator = nullptr;  // deleted with the widget set
  delete widgetSet;
  widgetSet = nullptr;
}
