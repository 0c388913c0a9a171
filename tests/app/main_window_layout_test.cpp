/*
 * Checks the window as the stored layout builds it: title, frame position and size, each control's
 * place, parent and owner, texts and tab order. It also covers font and self-sizing rules, the
 * edits' context-menu language under the locale variables, the background colour and behaviour on
 * resize. The fixture's real handler stays in place, but none of these tests clicks.
 */
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <memory>
#include <QPalette>
#include <QPushButton>

#include "components/screen.h"
#include "main_window_fixture.h"

namespace {

using MainWindowLayout = MainWindowTest;

// One expected placement. A width of -1 leaves the width unchecked, which is used for the label
// because it sizes itself.
struct Placement {
  const char* name;
  const TControl* control;
  int left, top, width;
};

// Controls are placed relative to the client area, while the window is checked by its frame's
// top-left. Button1's height of 42 is checked on its own. Screen must hold this form alone.
TEST_F(MainWindowLayout, TheStoredLayoutPlacesTheWindowAndItsControls) {
  EXPECT_EQ(Form1->Name(), "Form1");
  EXPECT_EQ(Form1->LibVersion, "0.9.30.4");
  EXPECT_EQ(Form1->Handle()->windowTitle(), QString::fromUtf8("Объем куба"));
  EXPECT_EQ(Form1->Handle()->frameGeometry().topLeft(), QPoint(275, 250));
  EXPECT_EQ(Form1->Handle()->size(), QSize(456, 240));
  EXPECT_EQ(Application->FMainForm, Form1);
  const Placement placements[] = {
      {"Label1", Form1->Label1, 11, 32, -1},
      {"Edit1", Form1->Edit1, 253, 32, 85},
      {"Button1", Form1->Button1, 74, 88, 311},
      {"Edit2", Form1->Edit2, 184, 144, 102},
  };
  for (const Placement& p : placements) {
    const QRect geometry = p.control->Handle()->geometry();
    EXPECT_EQ(geometry.topLeft(), QPoint(p.left, p.top)) << p.name;
    if (p.width >= 0) {
      EXPECT_EQ(geometry.width(), p.width) << p.name;
    }
    EXPECT_EQ(p.control->Parent(), Form1) << p.name;
    EXPECT_EQ(p.control->Owner(), Form1) << p.name;
  }
  EXPECT_EQ(Form1->Button1->Handle()->height(), 42);
  EXPECT_EQ(Form1->Label1->Caption(), "Введите строну куба, см");
  EXPECT_EQ(Form1->Button1->Caption(), "Вычислить объем куба, см3");
  EXPECT_EQ(Form1->Edit1->Text(), "");
  EXPECT_EQ(Form1->Edit2->Text(), "");
  EXPECT_EQ(Form1->Edit1->MaxLength(), 0);
  EXPECT_EQ(Form1->TabList(), (std::vector<TWinControl*>{Form1->Edit1, Form1->Button1, Form1->Edit2}));
  ASSERT_EQ(Screen->Forms().size(), 1u);
  EXPECT_EQ(Screen->Forms()[0], Form1);
}

// An edit is its font's single-line text height, measured on "Fj", plus 8. The label is its
// caption's size, with mnemonics processed, plus one pixel each way; an empty caption therefore
// gives 1 by 1.
TEST_F(MainWindowLayout, ControlsUseTheDefaultFaceAt21PixelsAndSizeThemselves) {
  const QString face = QApplication::font().family();
  const std::vector<const TControl*> controls = {Form1->Label1, Form1->Edit1, Form1->Button1, Form1->Edit2};
  for (const TControl* control : controls) {
    EXPECT_EQ(control->Handle()->font().pixelSize(), 21) << control->Name();
    EXPECT_EQ(control->Handle()->font().family(), face) << control->Name();
  }
  for (const TEdit* edit : {Form1->Edit1, Form1->Edit2}) {
    const int textHeight = QFontMetrics(edit->Handle()->font()).size(Qt::TextSingleLine, "Fj").height();
    EXPECT_EQ(edit->Handle()->height(), textHeight + 8) << edit->Name();
  }
  const QSize caption = QFontMetrics(Form1->Label1->Handle()->font())
                            .size(Qt::TextSingleLine | Qt::TextShowMnemonic,
                                  QString::fromUtf8("Введите строну куба, см"));
  EXPECT_EQ(Form1->Label1->Handle()->size(), caption + QSize(1, 1));
}

// The message face has the metrics the stored sizes were made with: the
// whole prompt stands left of Edit1 and the edits keep their stored height.
TEST_F(MainWindowLayout, TheMessageFaceGivesTheDesignedSizes) {
  const QWidget* label = Form1->Label1->Handle();
  // The fixed sizes below hold only for this face's metrics, so a missing face stops the test here
  // rather than failing every size.
  ASSERT_TRUE(QFontInfo(label->font()).family().startsWith("Nimbus Sans"))
      << "the message face is missing: " << QFontInfo(label->font()).family().toStdString();
  // By the rules of the previous test, 241 by 31 is a 240 by 30 caption plus 1, and the edits' 38
  // is that 30 line height plus 8.
  EXPECT_EQ(label->size(), QSize(241, 31));
  EXPECT_LE(label->geometry().x() + label->width(), Form1->Edit1->Handle()->x());
  EXPECT_EQ(Form1->Edit1->Handle()->height(), 38);
  EXPECT_EQ(Form1->Edit2->Handle()->height(), 38);
  const auto* button = static_cast<const QPushButton*>(Form1->Button1->Handle());
  // A button at least as large as its size hint shows its whole caption.
  EXPECT_LE(button->sizeHint().width(), button->width());
  EXPECT_LE(button->sizeHint().height(), button->height());
}

// The cases show the order of precedence: LC_ALL over LC_MESSAGES over LANG. A "C" value, every
// variable empty, or an unknown language all give the toolkit's English. The scope restores the
// environment and the texts at the end of each iteration, and the text after a tab (the shortcut)
// is cut off before comparing.
TEST_F(MainWindowLayout, TheEditsContextMenuSpeaksTheLanguageOfTheMessagesLocale) {
  const struct {
    const char* all;
    const char* messages;
    const char* lang;
    const char* undo;
  } cases[] = {
      {"", "", "ru_RU.UTF-8", "&Отменить действие"},
      {"", "de_DE.UTF-8", "ru_RU.UTF-8", "&Rückgängig"},
      {"fr_FR.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8", "&Annuler"},
      {"C", "de_DE.UTF-8", "ru_RU.UTF-8", "&Undo"},
      {"", "", "", "&Undo"},
      {"", "", "xx_YY.UTF-8", "&Undo"},  // no such language: the toolkit's own English
  };
  auto* edit = static_cast<QLineEdit*>(Form1->Edit1->Handle());
  for (const auto& c : cases) {
    MessagesLocaleScope locale(c.all, c.messages, c.lang);
    const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().front()->text().section('\t', 0, 0), QString::fromUtf8(c.undo))
        << c.all << "|" << c.messages << "|" << c.lang;
  }
}

TEST_F(MainWindowLayout, TheClientAreaHasTheButtonFaceColour) {
  const QWidget* window = Form1->Handle();
  EXPECT_TRUE(window->autoFillBackground());
  // The window paints its own background in the application palette's Button colour.
  EXPECT_EQ(window->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
}

TEST_F(MainWindowLayout, ResizingKeepsEveryControlWhereItWas) {
  std::vector<QRect> before;
  for (const TControl* control : Form1->Controls()) before.push_back(control->Handle()->geometry());
  Form1->Handle()->resize(900, 700);
  Form1->Handle()->showMaximized();
  // The resize and maximise take effect only after the events are processed, and only then are the
  // geometries read again.
  QCoreApplication::processEvents();
  std::vector<QRect> after;
  for (const TControl* control : Form1->Controls()) after.push_back(control->Handle()->geometry());
  EXPECT_EQ(after, before);
}

TEST_F(MainWindowLayout, AnEmptyLabelCaptionGivesOneByOne) {
  Form1->Label1->SetCaption("");
  EXPECT_EQ(Form1->Label1->Handle()->size(), QSize(1, 1));
}

}  // namespace
