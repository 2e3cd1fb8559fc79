#pragma once
// Writes a file that holds the user's work all or nothing: the bytes go into a save copy in the
// file's folder, which then takes the file's place in one step, so a save that is cut short
// leaves the file as it was. A save copy bears a name no person gives a file (".qvsave~", the
// file's name, "~" and six random letters or digits) and is locked while it is written, so that
// the start-up clean-up removes only the copies a killed save left behind, never a person's own
// file nor a copy that another running copy of the program is writing.

#include <QByteArray>
#include <QString>
#include <QStringList>

class SaveCopyFile
{
public:
    enum Result {
        Written,
        NotCreated, // the copy cannot be made (a missing or read-only folder) or the file may
                    // not be written (read-only)
        WriteFailed // the copy could not be written whole or could not take the file's place
    };
    // Writes bytes to path through a save copy. An existing file keeps its permissions. Unless
    // the result is Written, the file is as it was, no copy is left, and errorText (when given)
    // says why.
    static Result write(const QString &path, const QByteArray &bytes, QString *errorText = nullptr);

    // Whether a file name is a save copy's (the name alone, without its folder).
    static bool isCopyName(const QString &fileName);

    // How long a copy nobody writes any more must have stood untouched before it is removed.
    static constexpr int StaleAfterSeconds = 15 * 60;

    // Removes the save copies in folder that are stale: untouched for at least minAgeSeconds and
    // not locked by a writer. Nothing else is touched; subfolders are not entered. The number
    // removed; their names are appended to removed when given.
    static int removeStaleCopies(const QString &folder, int minAgeSeconds = StaleAfterSeconds,
                                 QStringList *removed = nullptr);
};
