#include "components/widget_set.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "components/dialogs/error_text.h"
#include "components/system.h"
#include "numbers/exceptions.h"
#include "widgets/lost_windows.h"

// After the Qt headers: the X11 headers define macros that clash with them.
#include <X11/XKBlib.h>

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

// For an executable whose path cannot be read.
constexpr const char* kFallbackProgramName = "cube-volume";

std::string ExecutableName() {
  const std::string& path = ExecutablePath();
  return path.empty() ? kFallbackProgramName : path.substr(path.rfind('/') + 1);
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

// Asks the X server to repeat a held key as presses alone. Without this it
// sends a release before every repeated press, and the widget set can tell
// such a release from a real one only by a race it sometimes loses: a held
// Enter would then click the button more than once. No effect elsewhere.
void AskForPressOnlyKeyRepeat() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->display() == nullptr) return;
  Bool supported = False;
  XkbSetDetectableAutoRepeat(x11->display(), True, &supported);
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
