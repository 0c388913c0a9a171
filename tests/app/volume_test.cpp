// The volume calculation through the real window: the side is typed into
// Edit1 with key events, the button is pressed with Space while it has the
// focus, and Edit2 is read back.

#include <QClipboard>
#include <QLineEdit>
#include <string>

#include <cstdint>
#include <vector>

#include "components/dialogs/message_box.h"
#include "components/text/qstring_conversion.h"
#include "main_window_fixture.h"
#include "numbers/format_settings.h"
#include "numbers/fpu.h"

namespace {

// The exception flags and the error summary of the x87 status word.
constexpr std::uint16_t kX87PendingFaultBits = 0x00BF;

}  // namespace

namespace {

class VolumeTest : public MainWindowTest {
 protected:
  void SetUp() override {
    savedSettings_ = DefaultFormatSettings;
    UseSeparators('.', ',');
    MainWindowTest::SetUp();
  }

  void TearDown() override {
    MainWindowTest::TearDown();
    DefaultFormatSettings = savedSettings_;
  }

  static void UseSeparators(char decimal, char thousands) {
    DefaultFormatSettings.DecimalSeparator = decimal;
    DefaultFormatSettings.ThousandSeparator = thousands;
  }

  // Replaces Edit1's text by typing, as the user would.
  static void TypeSide(const std::string& text) {
    Form1->Edit1->SetFocus();
    QWidget* edit = Form1->Edit1->Handle();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar character : QStringFromUTF8(text)) TypeCharacter(edit, character);
  }

  // QTest's own typing knows only ASCII keys; a key event that carries the
  // character types any other the way an input method does.
  static void TypeCharacter(QWidget* edit, QChar character) {
    if (character.unicode() < 0x80) {
      QTest::keyClick(edit, character.toLatin1());
      return;
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(edit, &release);
  }

  // Tab to the button, then Space: one click.
  void PressButton() {
    ClickKey(Qt::Key_Tab);
    ASSERT_TRUE(HasFocus(Form1->Button1));
    ClickKey(Qt::Key_Space);
  }

  std::string VolumeOf(const std::string& side) {
    TypeSide(side);
    PressButton();
    return Form1->Edit2->Text();
  }

 private:
  TFormatSettings savedSettings_;
};

TEST_F(VolumeTest, ShowsTheCubeOfTheTypedSide) {
  const struct {
    const char* side;
    const char* volume;
  } cases[] = {
      {"2", "8"},
      {"1.5", "3.375"},
      {"-1.5", "-3.375"},
      {"+3", "27"},
      {" 7 ", "343"},
      {".5", "0.125"},
      {"5.", "125"},
      {"12345", "1881365963625"},
      {"50000", "125000000000000"},
      {"0.1", "0.001"},
      {"123.456", "1881640.29520282"},
      // Extended intermediates: Double ones would give 398545265354.071.
      {"7359.12", "398545265354.07"},
      {"1e20", "1E60"},
      {"0.01", "1E-6"},
      {"-0", "0"},  // a negative zero volume is shown without its sign
      {"5e-104", "1.25000000000001E-310"},  // a subnormal volume
      {"1e-110", "0"},
      {"-1e-110", "0"},
      {"1e-310", "0"},  // a subnormal side
      {"5.6e102", "1.75616E308"},
      {"-5.6e102", "-1.75616E308"},
      {"5.6438e102", "1.79769017819672E308"},
      // The largest side whose cube fits, in both signs.
      {"5.643803094122361e102", "1.79769313486232E308"},
      {"-5.643803094122361e102", "-1.79769313486232E308"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VolumeOf(c.side), c.volume) << "side " << c.side;
  }
  EXPECT_EQ(clicks, static_cast<int>(std::size(cases)));
}

TEST_F(VolumeTest, ACommaLocaleShowsTheSameDigitsWithAComma) {
  UseSeparators(',', '\xA0');
  EXPECT_EQ(VolumeOf("1,5"), "3,375");
  EXPECT_EQ(VolumeOf("-2,5"), "-15,625");
  EXPECT_EQ(VolumeOf("123,456"), "1881640,29520282");
}

TEST_F(VolumeTest, EveryRoadToTheClickComputes) {
  TypeSide("2");
  QTest::mouseClick(Form1->Button1->Handle(), Qt::LeftButton);
  EXPECT_EQ(Form1->Edit2->Text(), "8");
  TypeSide("3");
  ClickKey(Qt::Key_Tab);
  ClickKey(Qt::Key_Return);
  EXPECT_EQ(Form1->Edit2->Text(), "27");
  EXPECT_EQ(clicks, 2);
}

TEST_F(VolumeTest, AResultEqualToTheShownTextChangesNothing) {
  int changes = 0;
  Form1->Edit2->OnChange = [&](TObject*) { ++changes; };
  EXPECT_EQ(VolumeOf("2"), "8");
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(Form1->Edit2->Modified());

  Form1->Edit2->SetModified(true);
  ClickKey(Qt::Key_Space);  // the same side, the same volume
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(Form1->Edit2->Modified());
}

TEST_F(VolumeTest, AClickReplacesWhatTheUserTypedIntoTheResultField) {
  Form1->Edit2->SetFocus();
  QTest::keyClicks(Form1->Edit2->Handle(), "my notes");
  EXPECT_TRUE(Form1->Edit2->Modified());
  EXPECT_EQ(VolumeOf("2"), "8");
  EXPECT_FALSE(Form1->Edit2->Modified());
}

TEST_F(VolumeTest, AVolumeWiderThanItsFieldIsShownFromItsFirstDigit) {
  auto* field = static_cast<QLineEdit*>(Form1->Edit2->Handle());
  for (const char* side : {"7359.12", "12345", "5.6438e102"}) {
    const std::string volume = VolumeOf(side);
    ASSERT_GT(field->fontMetrics().horizontalAdvance(QStringFromUTF8(volume)), field->width()) << volume;
    EXPECT_EQ(field->cursorPosition(), 0) << volume;
    field->repaint();
    const QPoint fieldStart(field->contentsRect().left() + 1, field->height() / 2);
    EXPECT_EQ(field->cursorPositionAt(fieldStart), 0) << volume;
  }
}

TEST_F(VolumeTest, TheSideIsReadOnceAndLeftAsTyped) {
  EXPECT_EQ(VolumeOf(" 7 "), "343");
  EXPECT_EQ(Form1->Edit1->Text(), " 7 ");
}

}  // namespace

namespace {

// Records the error dialogs' texts and answers each with OK.
class VolumeFailureTest : public VolumeTest {
 protected:
  void SetUp() override {
    VolumeTest::SetUp();
    recorded_ = &messages;
    MessageBoxFunction = RecordAndAnswerOK;
  }

  void TearDown() override {
    recorded_ = nullptr;
    VolumeTest::TearDown();
  }

  // The dialog's first line: the exception's message with its full stop.
  std::string LastMessage() const {
    if (messages.empty()) return "(no dialog)";
    return messages.back().substr(0, messages.back().find('\r'));
  }

  std::vector<std::string> messages;

 private:
  static int RecordAndAnswerOK(const char* text, const char*, std::int32_t) {
    recorded_->push_back(text);
    return mrOK;
  }

  static inline std::vector<std::string>* recorded_ = nullptr;
};

TEST_F(VolumeFailureTest, FailuresShowTheirMessageAndLeaveTheResultField) {
  const struct {
    const char* side;
    const char* message;
  } cases[] = {
      // The side's cube, or the side itself, beyond the Double range.
      {"5.643803094122362e102", "Floating point overflow."},
      {"-5.643803094122362e102", "Floating point overflow."},
      {"5.6439e102", "Floating point overflow."},
      {"1e309", "Floating point overflow."},
      {"-1e309", "Floating point overflow."},
      // The conversion's own scaling overflows.
      {"1e5000", "Floating point overflow."},
      {"abc", "\"abc\" is an invalid float."},
      {"", "\"\" is an invalid float."},
      {"1e", "\"1e\" is an invalid float."},
      {" 1 5 ", "\" 1 5 \" is an invalid float."},
      {"1,000", "\"1,000\" is an invalid float."},
      {"50%", "\"50%\" is an invalid float."},
      // Cyrillic reaches the conversion as UTF-8 and is named as typed.
      {"\xD0\xB0\xD0\xB1\xD0\xB2", "\"\xD0\xB0\xD0\xB1\xD0\xB2\" is an invalid float."},
  };
  EXPECT_EQ(VolumeOf("2"), "8");
  for (const auto& c : cases) {
    EXPECT_EQ(VolumeOf(c.side), "8") << "side " << c.side;
    EXPECT_EQ(LastMessage(), c.message) << "side " << c.side;
  }
  EXPECT_EQ(messages.size(), std::size(cases));
}

TEST_F(VolumeFailureTest, ATextOver255BytesIsAnInvalidFloatNamedWhole) {
  const std::string number256 = "1" + std::string(255, '0');
  EXPECT_EQ(VolumeOf(number256), "");
  EXPECT_EQ(LastMessage(), "\"" + number256 + "\" is an invalid float.");
}

TEST_F(VolumeFailureTest, APasteBeyondTheEditsLimitKeepsItsStartAndIsNamedAsAnInvalidFloat) {
  constexpr int kEditLimit = 32767;
  TypeSide("");
  QApplication::clipboard()->setText(QString(kEditLimit + 10000, QChar('7')));
  ClickKey(Qt::Key_V, Qt::ControlModifier);
  // Compared by length first: a failure should not print 40,000 digits.
  const std::string kept(kEditLimit, '7');
  ASSERT_EQ(Form1->Edit1->Text().size(), kept.size());
  EXPECT_TRUE(Form1->Edit1->Text() == kept);
  PressButton();
  EXPECT_EQ(Form1->Edit2->Text(), "");
  EXPECT_TRUE(LastMessage() == "\"" + kept + "\" is an invalid float.") << LastMessage().substr(0, 80);
}

TEST_F(VolumeFailureTest, ACommaLocaleRefusesThePoint) {
  UseSeparators(',', '\xA0');
  EXPECT_EQ(VolumeOf("1.5"), "");
  EXPECT_EQ(LastMessage(), "\"1.5\" is an invalid float.");
}

TEST_F(VolumeFailureTest, AFailureLeavesTheUsersOwnTextInTheResultField) {
  Form1->Edit2->SetText("my notes");
  EXPECT_EQ(VolumeOf("abc"), "my notes");
}

TEST_F(VolumeFailureTest, AfterAnOverflowTheNextClickComputesNormally) {
  for (int round = 0; round < 50; ++round) {
    EXPECT_EQ(VolumeOf("1e200"), "") << round;
    EXPECT_TRUE(SameControlWord(Get8087CW(), kProgramControlWord));
    EXPECT_EQ(Get8087SW() & kX87PendingFaultBits, 0) << round;
    EXPECT_EQ(VolumeOf("-1.5"), "-3.375") << round;
    Form1->Edit2->SetText("");
  }
  EXPECT_EQ(messages.size(), 50u);
}

}  // namespace
