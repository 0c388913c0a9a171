#pragma once
// Answering a modal dialog from inside its own event loop, as a user would.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

// Calls act with the modal dialog once one is open; act must close it.
// Gives up, with a test failure, when none opens.
void WhenModalOpens(std::function<void(QWidget* modal)> act);

enum class Answer { Enter, Escape, CloseBox, ClickOK, ClickCancel };
void AnswerDialog(QWidget* dialog, Answer how);

// The dialog's visible buttons from left to right.
std::vector<QPushButton*> ButtonsLeftToRight(QWidget* dialog);

// For a death test: the child wrote exactly expected to standard error,
// apart from the notes of the offscreen platform (what it cannot do, such as
// raising a window) and of a missing runtime folder.
testing::Matcher<const std::string&> WroteOnly(std::string expected);
