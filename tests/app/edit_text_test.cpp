// How an edit's text crosses between the program's UTF-8 and the widget's
// UTF-16: bad text on either side never crashes and follows fixed rules.

#include <QLineEdit>
#include <string>

#include "main_window_fixture.h"

namespace {

using EditText = MainWindowTest;

QLineEdit* WidgetOf(const TEdit* edit) { return static_cast<QLineEdit*>(edit->Handle()); }

TEST_F(EditText, ReadingTurnsBadUTF16IntoQuestionMarksOrDropsATrailingHighSurrogate) {
  const struct {
    std::u16string widgetText;
    std::string text;
  } cases[] = {
      {u"\u041A\u0443\u0431", "\xD0\x9A\xD1\x83\xD0\xB1"},       // Cyrillic stays UTF-8
      {u"a\U0001F600b", "a\xF0\x9F\x98\x80" "b"},                 // a pair
      {std::u16string(u"a") + char16_t(0xDC00) + u"b", "a?b"},    // a lone low surrogate
      {std::u16string(u"a") + char16_t(0xD800) + u"b", "a?b"},    // an unpaired high one
      {std::u16string(u"ab") + char16_t(0xD800), "ab"},           // a high one at the end
  };
  for (const auto& c : cases) {
    WidgetOf(Form1->Edit1)->setText(QString::fromUtf16(c.widgetText.data(), static_cast<qsizetype>(c.widgetText.size())));
    EXPECT_EQ(Form1->Edit1->Text(), c.text);
  }
}

TEST_F(EditText, WritingShowsMalformedUTF8AsQuestionMarksAndDropsACutShortEnd) {
  const struct {
    std::string text;
    QString shown;
  } cases[] = {
      {"3,375", "3,375"},
      {"a\xFF" "b", "a?b"},
      {"1\xA0" "5", "1?5"},          // a single-byte separator above 127
      {"ab\xE2\x82", "ab"},          // a sequence cut short by the end
  };
  for (const auto& c : cases) {
    Form1->Edit2->SetText(c.text);
    EXPECT_EQ(WidgetOf(Form1->Edit2)->text(), c.shown) << c.text;
  }
}

TEST_F(EditText, AMaxLengthKeepsTheFirstCodePointsOfALongerText) {
  Form1->Edit2->SetMaxLength(3);
  Form1->Edit2->SetText("\xD0\xB0\xD0\xB1\xD0\xB2\xD0\xB3");  // four Cyrillic letters, 8 bytes
  EXPECT_EQ(Form1->Edit2->Text(), "\xD0\xB0\xD0\xB1\xD0\xB2");
  Form1->Edit2->SetText("xyz");
  EXPECT_EQ(Form1->Edit2->Text(), "xyz");
}

TEST_F(EditText, AWriteThatChangesTheTextRaisesOnChangeWithModifiedSetThenClearsIt) {
  std::vector<bool> modifiedAtChange;
  Form1->Edit2->OnChange = [&](TObject*) { modifiedAtChange.push_back(Form1->Edit2->Modified()); };
  Form1->Edit2->SetText("8");
  Form1->Edit2->SetText("8");
  EXPECT_EQ(modifiedAtChange, std::vector<bool>{true});
  EXPECT_FALSE(Form1->Edit2->Modified());
}

}  // namespace
