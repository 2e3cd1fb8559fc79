#pragma once
// The framework's message functions and the one place that answers them.
//
// Every question or message of the program goes through gMsgInformation, gMsgQuestion, gMsgAsk
// or gMsgBox. They build a MsgRequest and hand it to the installed MsgResponder, which returns the
// button pressed. The application installs the responder that shows real message boxes
// (platform/framework/ui); tests and the batch mode install a scripted one, so nothing ever blocks
// on a modal box. Without any responder the request is logged and answered with its default
// button (or Ok / No when there is none), which keeps headless code from hanging.
//
// This header is core only: it names QWidget but never needs the widgets library.

#include <QHash>
#include <QString>

class QWidget;

// Button codes: the values of QMessageBox::StandardButton, so that widget code may compare
// against either (the message-box responder checks that they agree).
namespace MsgButton {
enum : int {
    NoButton = 0x00000000,
    Ok = 0x00000400,
    Save = 0x00000800,
    Open = 0x00002000,
    Yes = 0x00004000,
    YesToAll = 0x00008000,
    No = 0x00010000,
    NoToAll = 0x00020000,
    Abort = 0x00040000,
    Retry = 0x00080000,
    Ignore = 0x00100000,
    Close = 0x00200000,
    Cancel = 0x00400000,
    Discard = 0x00800000,
};
}

// One question or message.
struct MsgRequest
{
    enum Kind { Information, Question, Warning, Critical };

    Kind kind = Information;
    unsigned char productType = 0; // the edition byte; selects the title when title is empty
    QString title;                  // empty: the edition's title (gMsgGetTitle)
    QString text;
    int buttons = MsgButton::Ok;    // an or-combination of MsgButton values
    int defaultButton = MsgButton::NoButton;
    QWidget *parent = nullptr;
    // The words of a button in place of its standard ones (a choice that no standard button
    // names), by its MsgButton value; the answer is still that value.
    QHash<int, QString> buttonTexts;
};

class MsgResponder
{
public:
    virtual ~MsgResponder();
    // Returns the button pressed (a MsgButton value); NoButton when the box was closed.
    virtual int respond(const MsgRequest &request) = 0;

    // The installed responder (not owned); null when none is installed.
    static MsgResponder *installed();
    // Installs a responder and returns the one it replaces. Pass null to remove it.
    static MsgResponder *install(MsgResponder *responder);
    // The calling thread's own responder (not owned), which answers that thread's requests in
    // place of the installed one; null when the thread has none. Workers that must not share
    // one record of questions (the batch mode's) each install their own.
    static MsgResponder *installedForThread();
    // Installs the calling thread's responder and returns the one it replaces.
    static MsgResponder *installForThread(MsgResponder *responder);
};

// The product title of an edition (1 EFILE, 2 NETFILE).
QString gMsgGetTitle(unsigned char productType);

// Information box with an Ok button; returns the button pressed.
int gMsgInformation(unsigned char productType, const QString &text, QWidget *parent = nullptr);

// Yes/No question; returns the button pressed (Yes, No, or NoButton when closed).
int gMsgQuestion(unsigned char productType, const QString &text, QWidget *parent = nullptr);

// Question with the caller's buttons (MsgButton values) and default button.
int gMsgAsk(unsigned char productType, const QString &text, QWidget *parent, int buttons,
            int defaultButton = MsgButton::NoButton);

// Any request, answered by the installed responder (or by its default without one).
int gMsgBox(const MsgRequest &request);
