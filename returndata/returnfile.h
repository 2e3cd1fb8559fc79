#pragma once
// Result codes of the return file's reader and writer, and their message texts. The reader and
// writer themselves are FamilyTaxData::Serialize, IndividualTaxData::Serialize,
// LoadFamilyTaxData and SaveFamilyTaxData.

#include <QString>

#include <memory>

class FamilyTaxData;

enum ReturnFileResult {
    ReturnFileOk = 0,
    // A person block of a version this program does not read (damaged, or written by a later
    // version), or a taxpayer's return without a province.
    ReturnFileRefused = -1,
    ReturnFileUnknownForm = -3,     // a form that no factory and no module can make
    ReturnFileUnknownSlip = -4,
    ReturnFileUnknownNote = -5,
    ReturnFileDamagedObject = -6,   // an object's payload that cannot be read as its own
    ReturnFileDamaged = -7,         // the file ends early, or holds a count or length it cannot
    ReturnFileBadArchive = -8,      // the barcode archive does not end at its lead-out
    ReturnFileReadFailed = -9,      // the read failed with an exception
    ReturnFileLaterVersion = -10,   // written by a later version: this one cannot read it
    ReturnFileCannotOpen = 107,     // the file cannot be opened for reading
    ReturnFileCannotWrite = 108,    // the file cannot be created (folder missing or read-only)
    ReturnFileWriteFailed = 109,    // a write failed; the file on disk was left as it was
    ReturnFileUnstorable = 110,     // a value the reader would refuse: nothing was written
    ReturnFileContentsChanged = 111, // the file's checksum does not agree with its contents
};

// What a return file held on disk when this program read or wrote it: the XXH3 (64 bits) of its
// bytes, to tell whether another copy of the program (or another account) saved over it since.
struct ReturnFileStamp
{
    bool exists = false;
    quint64 digest = 0;
    friend bool operator==(const ReturnFileStamp &a, const ReturnFileStamp &b)
    {
        return a.exists == b.exists && (!a.exists || a.digest == b.digest);
    }
    friend bool operator!=(const ReturnFileStamp &a, const ReturnFileStamp &b) { return !(a == b); }
};

// The stamp of the file at path as it is now; not existing when there is no file to read.
ReturnFileStamp ReturnFileStampOf(const QString &path);

// SaveFamilyTaxData, giving the stamp of the file as written when it succeeds.
int SaveFamilyTaxData(FamilyTaxData &family, const QString &path, QString *errorText, ReturnFileStamp *written);

// What reading a return file gave.
struct ReturnFileRead
{
    // The family read; when the file could not be read whole, what could be read before the
    // damage (partial), for a look that never saves over the file; null when nothing could.
    std::unique_ptr<FamilyTaxData> family;
    int error = ReturnFileOk;
    QString text;                   // what to tell, empty when the file read whole and unchanged
    bool contentsChanged = false;   // the file's checksum does not agree with its bytes
    bool laterVersion = false;      // written by a later version (error ReturnFileLaterVersion)
    bool partial = false;
    ReturnFileStamp stamp;          // of the bytes read
    ReturnFileRead();
    ReturnFileRead(ReturnFileRead &&) noexcept;
    ReturnFileRead &operator=(ReturnFileRead &&) noexcept;
    ~ReturnFileRead();
};

// Reads a return file and checks it against its checksum (any size; a file of the version
// before against its SHA-256, an older file without one as it stands).
ReturnFileRead ReadReturnFile(const QString &path);

// "PATH is damaged: its contents changed after it was saved."
QString ReturnFileChangedText(const QString &path);

// What in the family holds a value that the reader would refuse (an amount that is not a number
// or beyond what a return holds, a date outside the years a file holds): "box 14 (Employment
// income) of a T4 slip of Ann's return"; empty when everything can be written.
QString UnstorableValueText(const FamilyTaxData &family);

// The text to show for a result of LoadFamilyTaxData or SaveFamilyTaxData. A refusal (-1) is
// told apart by the family that was being read (its returns' versions and province); without
// one, the damaged-file text is given.
QString ReturnFileErrorText(int code, const FamilyTaxData *family = nullptr);
