#pragma once
// Answering a modal dialog from inside its own event loop, as a user would.

#include <QPushButton>
#include <QWidget>
#include <functional>
#include <vector>

// Calls act with the modal dialog once one is open; act must close it.
// Gives up, with a test failure, when none opens.
void WhenModalOpens(std::function<void(QWidget* modal)> act);

enum class Answer { Enter, Escape, CloseBox, ClickOK, ClickCancel };
void AnswerDialog(QWidget* dialog, Answer how);

// Return on the dialog's button captioned text, shown or not: what a key
// queued behind the dialog's answer does to the dialog once it is hidden.
void PressReturnOnButton(QWidget* dialog, const QString& text);

// The dialog's visible buttons from left to right.
std::vector<QPushButton*> ButtonsLeftToRight(QWidget* dialog);
