#pragma once
// The real main window, built from the program's layout, shown and active,
// with its button's clicks counted (and, unless a test only follows the
// roads to the click, handled by the real handler). An error dialog that a test does not
// expect fails the test and is answered OK, instead of waiting for a user.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "components/application.h"
#include "components/dialogs/message_box.h"
#include "components/widget_set.h"
#include "gui_test.h"
#include "resources/program_resources.h"
#include "unit1.h"

class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterResources(ProgramResources());
    MessageBoxFunction = FailOnErrorDialog;
    Application->FTerminated = false;
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    TNotifyEvent handler = Form1->Button1->OnClick;
    ASSERT_TRUE(handler);
    const bool compute = RunsTheHandler();
    Form1->Button1->OnClick = [this, handler, compute](TObject* sender) {
      ++clicks;
      senders.push_back(sender);
      if (compute) handler(sender);
    };
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1->Handle()));
  }

  void TearDown() override {
    MessageBoxFunction = ShowMessageBox;
    delete Form1;
    Form1 = nullptr;
    Application->FTerminated = false;
  }

  // Tests of the roads to the click count clicks whatever the fields hold.
  virtual bool RunsTheHandler() const { return true; }

  void FocusButton() {
    Form1->Button1->SetFocus();
    ASSERT_TRUE(HasFocus(Form1->Button1));
  }

  int clicks = 0;
  std::vector<TObject*> senders;

 private:
  static int FailOnErrorDialog(const char* text, const char*, std::int32_t) {
    ADD_FAILURE() << "unexpected error dialog: " << text;
    return mrOK;
  }
};

// Names the messages locale by LC_ALL, LC_MESSAGES and LANG (an empty value
// unsets the variable) and loads the toolkit's texts for it; puts the
// environment and the texts back when it ends.
class MessagesLocaleScope {
 public:
  MessagesLocaleScope(const char* all, const char* messages, const char* lang) {
    const char* values[] = {all, messages, lang};
    for (std::size_t i = 0; i < std::size(kVariables); ++i) {
      const char* old = std::getenv(kVariables[i]);
      saved_[i] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
      Set(kVariables[i], values[i]);
    }
    LoadToolkitTranslations();
  }
  ~MessagesLocaleScope() {
    for (std::size_t i = 0; i < std::size(kVariables); ++i) {
      Set(kVariables[i], saved_[i] ? saved_[i]->c_str() : "");
    }
    LoadToolkitTranslations();
  }
  MessagesLocaleScope(const MessagesLocaleScope&) = delete;
  MessagesLocaleScope& operator=(const MessagesLocaleScope&) = delete;

 private:
  static void Set(const char* variable, const char* value) {
    if (*value == '\0') {
      unsetenv(variable);
    } else {
      setenv(variable, value, 1);
    }
  }

  static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> saved_[3];
};
