// The volume calculation through the real window: the side is typed into
// Edit1 with key events, the button is pressed with Space while it has the
// focus, and Edit2 is read back.

#include <QLineEdit>
#include <string>

#include "components/text/qstring_conversion.h"
#include "main_window_fixture.h"
#include "numbers/format_settings.h"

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
    QTest::keyClicks(edit, QStringFromUTF8(text));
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

TEST_F(VolumeTest, TheSideIsReadOnceAndLeftAsTyped) {
  EXPECT_EQ(VolumeOf(" 7 "), "343");
  EXPECT_EQ(Form1->Edit1->Text(), " 7 ");
}

}  // namespace
