#pragma once
// The framework's small helpers used by the shell and beyond: folders, numbers, current time and
// date texts, e-mail check. Every date or time comes from AppClock.

#include "cstring.h"

#include <QByteArray>
#include <QDate>
#include <QIODevice>

class QFile;

// Creates the folder (with its missing parents) when it does not exist; true when it exists
// afterwards as a folder.
bool makeFolderExists(const QString &folder);

// Opens the file (named by its fileName) only when it is a regular file: a folder, a device or a
// FIFO is refused at once, never waited on. mode is ReadOnly, or WriteOnly (a missing file is
// created; with Truncate an existing one is emptied once it is known to be a regular file), with
// Text as wished. On failure the file stays closed and reason (when given) tells why.
bool openRegularFile(QFile &file, QIODevice::OpenMode mode, QString *reason = nullptr);

// The number a text stands for, read as C's strtod does in the "C" locale: leading blanks are
// skipped, the longest numeric prefix counts, thousands commas are ignored; 0 when there is none.
double myStringToDouble(const QByteArray &text);
double myStringToDouble(const char *text);
// True when a text from outside (a reply, a stored download) may enter a return as an amount: the
// whole text is a decimal number (thousands commas allowed) within qvEnterableAmount. An empty
// text reads as 0 and may.
bool enterableAmountText(const QByteArray &text);

// The current local date and time, "yyyy-MM-dd HH:mm:ss".
CString getCurTimeStr();

// The current local date and time as text. Mode 0: "yyyy-MM-dd HH:mm:ss"; mode 1: "yyyyMMddHHmmss";
// mode 2: "yyyy-MM-ddTHH:mm:ss". Other modes give mode 0.
void GetCurTime(CString &text, int mode = 0);

// A date as text. Format 1: "yyyyMMdd" (eight digits); format 2: "yyyy-MM-dd"; format 18:
// "yyyy-MM-dd". Other formats give format 2. An invalid date gives an empty text.
CString GetDateStr(const QDate &date, int format);

// True for a well-formed e-mail address: one '@', a non-empty local part of the usual characters,
// and a domain of at least two dot-separated labels.
bool checkEmail(const QByteArray &text);

// A text (a person's name, a file's path) as a tab, button or menu shows it: each '&' doubled, so
// that none is taken for a keyboard shortcut and hidden.
QString escapeMnemonics(const QString &text);
