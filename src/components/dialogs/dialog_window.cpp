#include "components/dialogs/dialog_window.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <utility>

#include "components/dialogs/error_text.h"
#include "components/text/qstring_conversion.h"

namespace {

// Below this the limit would leave no room for a word at all.
constexpr int kMinimumTextWidth = 100;
constexpr int kScreenShareDivisor = 2;
// For a platform that reports no screen.
constexpr int kTextWidthWithoutScreen = 600;
constexpr QChar kBlank = u' ';
constexpr QChar kLineBreak = u'\n';
// Measuring a text as a whole takes more than linear time in its length; a
// word this long is wider than any line a dialog gives it anyway, so it is
// measured only character by character as it is broken.
constexpr qsizetype kLongestMeasuredWord = 1000;
// Stands in the place of the characters a too long text leaves out.
constexpr const char* kLeftOutMark = "\n[... %1 characters left out ...]\n";
// Room for the title bar and borders that a window manager puts around a
// dialog; the platform tells their size only once the dialog is shown.
constexpr int kWindowFrameAllowance = 64;

std::vector<QWidget*> TopLevelWidgets() {
  const QWidgetList widgets = QApplication::topLevelWidgets();
  return {widgets.begin(), widgets.end()};
}

QWidget* ActiveWindow() { return QApplication::activeWindow(); }

PromptWindowHost& Host() {
  static PromptWindowHost host{TopLevelWidgets, ActiveWindow};
  return host;
}

}  // namespace

void SetPromptWindowHost(PromptWindowHost host) {
  Host().windows = host.windows ? std::move(host.windows) : TopLevelWidgets;
  Host().owner = host.owner ? std::move(host.owner) : ActiveWindow;
}

std::vector<QWidget*> PromptWindows() { return Host().windows(); }

QWidget* PromptOwnerWindow() { return Host().owner(); }

SavedApplicationState::SavedApplicationState(const QWidget* prompt)
    : focused_(QApplication::focusWidget()) {
  for (QWidget* window : PromptWindows()) {
    if (window == nullptr || window == prompt) continue;
    if (!window->isEnabled() || !window->isVisible()) continue;
    window->setEnabled(false);
    disabled_.emplace_back(window);
  }
}

SavedApplicationState::~SavedApplicationState() {
  for (const QPointer<QWidget>& window : disabled_) {
    if (window) window->setEnabled(true);
  }
  if (focused_) {
    focused_->activateWindow();
    focused_->setFocus(Qt::OtherFocusReason);
  }
}

namespace {

bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The offset just after the first count characters of text; its size when
// it holds fewer.
std::size_t AfterCharacters(std::string_view text, qsizetype count) {
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    if (StartsCharacter(text[i]) && count-- == 0) break;
  }
  return i;
}

// The offset where the last count characters of text begin; 0 when it holds
// fewer.
std::size_t BeforeLastCharacters(std::string_view text, qsizetype count) {
  std::size_t i = text.size();
  while (i > 0 && count > 0) {
    if (StartsCharacter(text[--i])) --count;
  }
  return i;
}

QString ConvertedForShow(std::string_view text) { return QStringFromUTF8(NormalizeLineBreaks(text)); }

}  // namespace

QString ShownDialogText(std::string_view text) {
  // The middle is cut from the UTF-8 text, so that only what is shown gets
  // converted.
  const std::size_t headEnd = AfterCharacters(text, kReadableDialogLength / 2);
  const std::size_t tailStart = BeforeLastCharacters(text, kReadableDialogLength / 2);
  if (tailStart <= headEnd) return ConvertedForShow(text);
  const std::string_view leftOut = text.substr(headEnd, tailStart - headEnd);
  const auto characters = std::count_if(leftOut.begin(), leftOut.end(), StartsCharacter);
  return ConvertedForShow(text.substr(0, headEnd)) +
         QString::fromLatin1(kLeftOutMark).arg(characters) +
         ConvertedForShow(text.substr(tailStart));
}

namespace {

// Fills lines greedily, each piece measured once, so that the time taken
// grows with the text's length alone.
class LineFiller {
 public:
  LineFiller(const QFont& font, int maxWidth)
      : metrics_(font), maxWidth_(maxWidth), blankWidth_(metrics_.horizontalAdvance(kBlank)) {}

  void AddLine(QStringView line) {
    qsizetype wordStart = 0;
    while (wordStart < line.size()) {
      qsizetype wordEnd = wordStart;
      while (wordEnd < line.size() && line[wordEnd] != kBlank) ++wordEnd;
      qsizetype blanksEnd = wordEnd;
      while (blanksEnd < line.size() && line[blanksEnd] == kBlank) ++blanksEnd;
      AddWord(line.mid(wordStart, wordEnd - wordStart), line.mid(wordEnd, blanksEnd - wordEnd));
      wordStart = blanksEnd;
    }
    EndLine();
  }

  QString Text() const { return lines_.join(kLineBreak); }

 private:
  // A word goes on the current line if it fits there, else starts a new
  // one; the blanks after it follow it whatever their width.
  void AddWord(QStringView word, QStringView blanks) {
    const qreal wordWidth = word.size() > kLongestMeasuredWord
                                ? maxWidth_ + 1
                                : metrics_.horizontalAdvance(word.toString());
    if (!line_.isEmpty() && lineWidth_ + wordWidth > maxWidth_) EndLine();
    if (wordWidth > maxWidth_) {
      AddWordInPieces(word);
    } else {
      line_ += word;
      lineWidth_ += wordWidth;
    }
    line_ += blanks;
    lineWidth_ += blanks.size() * blankWidth_;
  }

  // Breaks between characters as the word's width demands; every line takes
  // at least one character.
  void AddWordInPieces(QStringView word) {
    const QString whole = word.toString();
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, whole);
    qsizetype start = 0;
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
      const QString character = whole.mid(start, end - start);
      const qreal width = CharacterWidth(character);
      if (!line_.isEmpty() && lineWidth_ + width > maxWidth_) EndLine();
      line_ += character;
      lineWidth_ += width;
      start = end;
    }
  }

  // Measuring costs far more than looking up: a long word repeats its
  // characters.
  qreal CharacterWidth(const QString& character) {
    auto known = characterWidths_.constFind(character);
    if (known == characterWidths_.constEnd())
      known = characterWidths_.insert(character, metrics_.horizontalAdvance(character));
    return *known;
  }

  void EndLine() {
    lines_ << line_;
    line_.clear();
    lineWidth_ = 0;
  }

  QFontMetricsF metrics_;
  qreal maxWidth_;
  qreal blankWidth_;
  QHash<QString, qreal> characterWidths_;
  QStringList lines_;
  QString line_;
  qreal lineWidth_ = 0;
};

}  // namespace

QString WrapTextToWidth(const QString& text, const QFont& font, int maxWidth) {
  LineFiller filler(font, maxWidth);
  for (const QStringView line : QStringView(text).split(kLineBreak)) filler.AddLine(line);
  return filler.Text();
}

namespace {

// The height of the dialog without the label.
int HeightWithout(QWidget& dialog, QLabel& label) {
  label.setVisible(false);
  dialog.layout()->invalidate();
  const int height = dialog.layout()->totalMinimumSize().height();
  label.setVisible(true);
  dialog.layout()->invalidate();
  return height;
}

}  // namespace

void FitTextOnScreen(QWidget& dialog, QLabel& label) {
  const QScreen* screen = dialog.screen() != nullptr ? dialog.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr || dialog.layout() == nullptr) return;
  // The text comes broken into lines already: its extent is that of its lines.
  const QSize text = label.fontMetrics().size(0, label.text());
  const int room =
      screen->availableGeometry().height() - kWindowFrameAllowance - HeightWithout(dialog, label);
  if (text.height() <= room) return;

  auto* scroll = new QScrollArea(&dialog);
  scroll->setObjectName("textScroll");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scroll->setWidgetResizable(true);
  scroll->setBackgroundRole(QPalette::Window);
  delete dialog.layout()->replaceWidget(&label, scroll);
  scroll->setWidget(&label);
  const int scrollBarWidth = scroll->verticalScrollBar()->sizeHint().width();
  scroll->setFixedSize(text.width() + scrollBarWidth, std::max(room, label.fontMetrics().height()));
}

int DialogTextWidthLimit() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return kTextWidthWithoutScreen;
  return std::max(kMinimumTextWidth, screen->availableGeometry().width() / kScreenShareDivisor);
}
