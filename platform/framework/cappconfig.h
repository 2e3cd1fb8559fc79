#pragma once
// The framework's configuration-file base. A subclass registers which key fills which of its
// members; readConfigFile then sets the registered member of every key found in the file and calls
// afterReadConfigFile so the subclass can derive further values.
//
// File syntax: one "key=value" per line; blanks around key and value are dropped; a line starting
// with '#' or ';' is a comment, "[section]" lines are ignored, so are lines without '='. Keys are
// case-sensitive. A value may be put in double quotes to keep blanks at its ends. A bool is true for
// "1", "true", "yes" or "on" (any case) and false for anything else. A line longer than
// MaxLineLength bytes (its line break included) is ignored whole and noted in readNotes.

#include "cstring.h"

#include <QByteArray>
#include <QStringList>
#include <map>
#include <string>

class QIODevice;

class CAppConfig
{
public:
    CAppConfig();
    virtual ~CAppConfig();

    CAppConfig(const CAppConfig &) = delete;
    CAppConfig &operator=(const CAppConfig &) = delete;

    // Reads the file at path (UTF-8 bytes) and then calls afterReadConfigFile, also when the file
    // is missing or unreadable, so derived values are always in place. Returns whether it was read.
    bool readConfigFile(const QByteArray &path);
    // The same from an open device (tests, fuzzing).
    bool readConfigFrom(QIODevice *device);

    enum { MaxLineLength = 64 * 1024 };
    // What the reads so far found wrong in the files (lines ignored), for the log; taking them
    // clears the list.
    QStringList takeReadNotes();

    virtual void afterReadConfigFile();

    static bool isPlatformWindows();

    // The edition value of the framework's configuration (0 unless set).
    int editionValue() const { return m_editionValue; }
    void setEditionValue(int value) { m_editionValue = value; }

    // Parses one bool text as the reader does.
    static bool textToBool(const QString &text);

protected:
    void registerText(const char *key, CString *member);
    void registerBool(const char *key, bool *member);

private:
    void applyLine(const QByteArray &line);

    std::map<std::string, CString *> m_texts;
    std::map<std::string, bool *> m_bools;
    int m_editionValue = 0;
    QStringList m_notes;
};
