#pragma once
// The framework's yes/no warning question. Core only: it asks through the message functions
// (msgresponder.h), so tests and the batch mode answer it with their responder.

#include <QString>

class QWidget;

class CYesNoContinueDlg
{
public:
    // A warning with Yes and No; true when the user answers Yes (a closed box is a No).
    static bool warnYesNoMsg(QWidget *parent, const QString &title, const QString &text);
};
