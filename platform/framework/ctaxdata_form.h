#pragma once
// The base of every form, slip, tax note and interview-data object. Its values are typed field
// members of the concrete class, described by the class's field table (formschema.h); the table
// drives storing, copying and comparing here, so a concrete class only declares its fields and
// writes its own arithmetic, checks and return lines.

#include "cstring.h"
#include "formschema.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>

class DependantInfoStruct;
class MyDataStream;
class QWidget;
struct NetfileGenObjParamStru;

class CTaxData_Form : public QObject
{
    Q_OBJECT

public:
    explicit CTaxData_Form(int formType = 0);
    ~CTaxData_Form() override;

    // An exact copy of the values and of the object's own state (type, download marker, coupled
    // flag, tax province): after a = b, a.differsFrom(&b) is false. Both must be of one class;
    // the values are not copied otherwise.
    CTaxData_Form &operator=(const CTaxData_Form &other);

    // Own type number (16 bits): the form type, slip type, note type or interview-data type.
    int formType() const { return m_formType; }
    void setFormType(int type) { m_formType = quint16(type); }
    // Marker bit: the values came from a download of the agency's data.
    bool isDownloaded() const { return m_downloaded; }
    void setDownloaded(bool on) { m_downloaded = on; }
    void setCoupledReturn(bool coupled) { m_coupled = coupled; }
    bool isCoupledReturn() const { return m_coupled; }
    void setMainTaxProvince(int province) { m_mainTaxProvince = province; }
    int getMainTaxProvince() const { return m_mainTaxProvince; }
    DependantInfoStruct *dependants() const { return m_dependants; }
    // Set on a form the calculation made for the return: the person may not remove it. Held in
    // memory only (never written to the return file).
    bool isRequired() const { return m_required; }
    void setRequired(bool on) { m_required = on; }

    // An entry that a page refused (its field or cell kept the value it had): kept with the
    // object, in memory only, until that field or cell takes a value, so that validation names
    // it after the page is gone.
    struct RefusedEntry
    {
        QString key;        // the field's key
        int row = -1;       // a table's cell: its row and column; -1 for a field of its own
        int column = -1;
        QString columnName; // the cell's column heading as the table shows it
        QString reason;     // what the page said, the text typed included
    };
    // Keeps a refusal, in place of one kept for the same field or cell.
    void noteRefusedEntry(const RefusedEntry &entry);
    // The field or cell took a value: its refusal goes.
    void clearRefusedEntry(const QString &key, int row = -1, int column = -1);
    // The refusal kept for a field or cell; null when none is.
    const RefusedEntry *refusedEntry(const QString &key, int row = -1, int column = -1) const;
    // A table's row was emptied or removed: the refusals of its cells go and, when the rows
    // below moved up (shift), theirs move with them.
    void dropRefusedRow(const QString &key, int row, bool shift);
    // A table holds rows fewer: the refusals of the cells past its end go.
    void dropRefusedRowsFrom(const QString &key, int rows);
    const QVector<RefusedEntry> &refusedEntries() const { return m_refused; }

    // Makes the pages of a form that has none of its own (the widget library installs the
    // generic page, built from the field table). Null: no pages.
    using PageFactory = int (*)(CTaxData_Form *form, QWidget *parent, QList<QWidget *> &pages);
    static void setPageFactory(PageFactory factory);
    static PageFactory pageFactory();

    // ---- virtual operations, in their order ----
    // The form's pages in the return view; appends them to pages and answers how many. By
    // default the installed page factory's (the generic page of the field table).
    virtual int createPages(QWidget *parent, QList<QWidget *> &pages);
    // Takes every value of another object of the same class; false (nothing taken) otherwise.
    virtual bool assignFrom(const CTaxData_Form *other);
    // True when a value differs (or the other is null or of another class).
    virtual bool differsFrom(const CTaxData_Form *other) const;
    // True when the form stays in a prior-year import (edition byte, tax province).
    virtual bool keepOnImport(qint8 edition, int province) const;
    // Told on a prior-year import whether its amounts stay; without, every field not marked
    // FF_Keep returns to its default.
    virtual void keepAmountsOnImport(bool keep);
    // Takes the shared values (FF_Shared) of the edited partner copy.
    virtual void refreshSharedCopy(const CTaxData_Form *partner);
    virtual bool isSharedWithSpouse() const;
    // Writes or reads the payload, as the stream's direction says. version: the person block's
    // file version; text: the block's serializer text. 0 on success, negative on a damaged or
    // unknown payload (the stream then stands somewhere inside it).
    virtual int Serialize(quint32 version, const CString &text, MyDataStream &ar);
    // Whether the payload last read held the field of this key: a field appended to the table
    // after the payload was written takes its default of nothing, which a class whose field
    // means something else by default corrects after the read. True for an object never read.
    bool lastReadHeld(const QString &key) const;
    // The text that tells copies of a multiple form apart (the FF_Desc field, else empty).
    virtual void getDescription(CString &text) const;
    virtual int calculateForm();
    virtual int recalculateForm();
    virtual int reservedOperation(int code);
    // Appends the form's warning texts.
    virtual void collectFilingWarnings(QStringList &warnings);
    // The form's own checks: appends messages, non-zero when it appended any.
    virtual int validateForm(qint8 filingMode, QStringList &messages);
    // Where the calculation takes a field's value from while the form stands as it does (a field
    // typed in other forms of its class, worked in this one); empty while the field is typed.
    virtual QString workedFrom(int index) const;
    // Told that the preparer typed the field (blank: cleared it), after its value was taken: a
    // form whose answer beside an amount says whether the amount was given takes it from this,
    // so that a typed 0 is an answer, not a blank. True when it changed another field.
    virtual bool fieldTyped(int index, bool blank);
    virtual void prepareForCalculation();
    // The form's return lines (by default those of its field table); 0, or negative when the
    // output failed.
    virtual int WriteFreeData(qint8 mode, NetfileGenObjParamStru &param);
    virtual void setDependants(DependantInfoStruct *dependants);
    // ---- the field table ----
    virtual const FormSchema &schema() const;

    // Every field back to its default (0, empty, no date, no rows).
    void resetFields();
    // Resets the fields carrying any of the flags (or, with invert, those carrying none).
    void resetFieldsWithFlags(quint16 flags, bool invert = false);

    // Generic access by key (the field's member name), for tools and tests. Amounts answer a
    // double, Int an int, Bool a bool, Text a QString, Date a QDate, ProvAmounts a list of 17
    // doubles, Rows a list of maps. An unknown key answers an invalid QVariant.
    QStringList fieldKeys() const;
    bool hasField(const QString &key) const;
    QVariant fieldValue(const QString &key) const;
    // False when the key is unknown or the value does not convert to the field's kind; an amount
    // must be one that may enter a return (qvEnterableAmount), a date one the file can hold, and
    // neither may be impossible (impossibleValue).
    bool setFieldValue(const QString &key, const QVariant &value);
    // Why a value cannot stand in a field, whatever else the return holds: an amount below zero
    // where the 2020 form never shows one (an entered amount not flagged FF_Signed), a date after
    // the tax year in an FF_PastDate field. Empty when nothing rules it out.
    static QString impossibleValue(const FieldDesc &d, const QVariant &value);
    // The fields whose stored value is impossible so (a file written before they were refused,
    // or a value set without setFieldValue), in table order.
    QVector<int> impossibleFields() const;
    // The index of the first field whose value the return file's reader would refuse (an amount
    // not finite or beyond qvStorableAmount, a date outside the years a file holds, more rows
    // than a file holds), or -1. The writer refuses to write such an object.
    int unstorableField() const;
    // The amount of the first field carrying a return line; 0 when none.
    double lineAmount(int line) const;
    // A text of the field's value as the return lines carry it (amounts with two decimals).
    QString fieldText(int index) const;

    // Raw access to the i-th field of the table (for the generic page and writers).
    void *fieldPtr(int index) { return reinterpret_cast<char *>(this) + schema().at(index).offset; }
    const void *fieldPtr(int index) const
    {
        return reinterpret_cast<const char *>(this) + schema().at(index).offset;
    }

    // The return lines of the table, in table order, through the line writer: every Amount field
    // with a line code by rule Rounded, Int fields above 0 (below 0: not answered) and set Bool
    // fields with a line code as whole-number flags; spouse counterparts and working values are not lines of the return.
    // The codes of skipCodes are left to the caller. 0, or -1 when the output failed.
    int writeLinesFromTable(NetfileGenObjParamStru &param, const int *skipCodes = nullptr,
                            int skipCount = 0) const;
    // The statement lines a preparer entered as rows, by rule Rounded: rows "(code; amount)"
    // (code in the number, amount in the first column) when part is below 0, else the rows of
    // one part of rows "(part; code, amount)" (part number = part + 1). One line per code, the
    // amounts of a code added, in the order the codes first appear; a code 0 or below, or one a
    // field of the form carries itself (or one of skipCodes), is left out. 0, or -1 when the
    // output failed.
    int writeStatementRows(NetfileGenObjParamStru &param, const CRowListField &rows, int part = -1,
                           const int *skipCodes = nullptr, int skipCount = 0) const;

    // True when both objects are of the same concrete class.
    bool sameClassAs(const CTaxData_Form *other) const;

    // Field-wise helpers over one table (used by the operations above).
    static void copyFields(const FormSchema &s, CTaxData_Form *to, const CTaxData_Form *from,
                           quint16 onlyFlags = 0);
    static bool fieldsDiffer(const FormSchema &s, const CTaxData_Form *a, const CTaxData_Form *b);
    // For fieldTyped: the amount of key typed (0 included) gives its answer marker 1, cleared 0.
    // True when the marker changed.
    bool markTypedAmount(int index, bool blank, const char *key, CIntField &marker);

    static const FormSchema &staticSchema();

private:
    quint16 m_formType = 0;
    bool m_downloaded = false;
    bool m_coupled = false;
    bool m_required = false;
    int m_fieldsRead = -1;   // fields in the payload last read; -1 before any read
    int m_mainTaxProvince = 0;
    DependantInfoStruct *m_dependants = nullptr;
    QVector<RefusedEntry> m_refused;
};
