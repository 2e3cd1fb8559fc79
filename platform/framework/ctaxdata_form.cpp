#include "ctaxdata_form.h"
#include "fieldrules.h"
#include "formerlayouts.h"
#include "typeddate.h"

#include "mydatastream.h"
#include "netfilegenobjparamstru.h"

#include <QCoreApplication>
#include <QVarLengthArray>
#include <QVariantList>
#include <QVariantMap>

#include <QPair>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

template<typename T>
inline T &at(CTaxData_Form *f, const FieldDesc &d)
{
    return *reinterpret_cast<T *>(reinterpret_cast<char *>(f) + d.offset);
}

template<typename T>
inline const T &at(const CTaxData_Form *f, const FieldDesc &d)
{
    return *reinterpret_cast<const T *>(reinterpret_cast<const char *>(f) + d.offset);
}

void copyOne(const FieldDesc &d, CTaxData_Form *to, const CTaxData_Form *from)
{
    switch (d.kind) {
    case FieldKind::Amount: at<CFloatField>(to, d) = at<CFloatField>(from, d); break;
    case FieldKind::Int: at<CIntField>(to, d) = at<CIntField>(from, d); break;
    case FieldKind::Bool: at<CBoolField>(to, d) = at<CBoolField>(from, d); break;
    case FieldKind::Text: at<CStringField>(to, d) = at<CStringField>(from, d); break;
    case FieldKind::Date: at<CDateField>(to, d) = at<CDateField>(from, d); break;
    case FieldKind::ProvAmounts: at<CJurisdictionAmounts>(to, d) = at<CJurisdictionAmounts>(from, d); break;
    case FieldKind::Rows: at<CRowListField>(to, d) = at<CRowListField>(from, d); break;
    }
}

// Two amounts are the same when equal or both not a number, so that a copy never differs from
// its original.
inline bool sameAmount(double x, double y)
{
    return x == y || (std::isnan(x) && std::isnan(y));
}

bool differsOne(const FieldDesc &d, const CTaxData_Form *a, const CTaxData_Form *b)
{
    switch (d.kind) {
    case FieldKind::Amount: return !sameAmount(at<CFloatField>(a, d).value(), at<CFloatField>(b, d).value());
    case FieldKind::Int: return at<CIntField>(a, d).value() != at<CIntField>(b, d).value();
    case FieldKind::Bool: return at<CBoolField>(a, d).value() != at<CBoolField>(b, d).value();
    case FieldKind::Text: return at<CStringField>(a, d) != at<CStringField>(b, d);
    case FieldKind::Date: return at<CDateField>(a, d) != at<CDateField>(b, d);
    case FieldKind::ProvAmounts: {
        const double *x = at<CJurisdictionAmounts>(a, d).data();
        const double *y = at<CJurisdictionAmounts>(b, d).data();
        for (int i = 0; i < CJurisdictionAmounts::Size; ++i)
            if (!sameAmount(x[i], y[i]))
                return true;
        return false;
    }
    case FieldKind::Rows: {
        const QVector<CFormRow> &x = at<CRowListField>(a, d).rows();
        const QVector<CFormRow> &y = at<CRowListField>(b, d).rows();
        if (x.size() != y.size())
            return true;
        for (int r = 0; r < x.size(); ++r) {
            if (x[r].text != y[r].text || x[r].text2 != y[r].text2 || x[r].number != y[r].number)
                return true;
            for (int i = 0; i < CFormRow::Amounts; ++i)
                if (!sameAmount(x[r].amount[i], y[r].amount[i]))
                    return true;
        }
        return false;
    }
    }
    return false;
}

void resetOne(const FieldDesc &d, CTaxData_Form *f)
{
    switch (d.kind) {
    case FieldKind::Amount: at<CFloatField>(f, d).clear(); break;
    case FieldKind::Int: at<CIntField>(f, d).clear(); break;
    case FieldKind::Bool: at<CBoolField>(f, d).clear(); break;
    case FieldKind::Text: at<CStringField>(f, d).clear(); break;
    case FieldKind::Date: at<CDateField>(f, d).clear(); break;
    case FieldKind::ProvAmounts: at<CJurisdictionAmounts>(f, d).clear(); break;
    case FieldKind::Rows: at<CRowListField>(f, d).clear(); break;
    }
}

// The payload: quint8 state flags, quint16 field count, then each value in table order.
enum : quint8 { StateDownloaded = 0x01 };
// A repeating part of more rows than this is damage.
constexpr qint32 MaxRows = 100000;

void writeRow(MyDataStream &ar, const CFormRow &r)
{
    ar.writeString(r.text);
    ar.writeString(r.text2);
    ar << qint32(r.number);
    for (double v : r.amount)
        ar << v;
}

// A value that no writer makes: the payload is damaged.
bool damaged(MyDataStream &ar)
{
    ar.setStatus(QDataStream::ReadCorruptData);
    return false;
}

// Dates a return can hold; a day outside is a damaged value, not a date.
const QDate EarliestDate(1800, 1, 1);
const QDate LatestDate(2200, 12, 31);

bool storableDate(const QDate &date)
{
    return !date.isValid() || (date >= EarliestDate && date <= LatestDate);
}

// True when the reader takes the field's value back: what it refuses is never written.
bool storableField(const FieldDesc &d, const CTaxData_Form *f)
{
    switch (d.kind) {
    case FieldKind::Amount:
        return qvStorableAmount(at<CFloatField>(f, d).value());
    case FieldKind::Date: {
        const CDateField &df = at<CDateField>(f, d);
        return !df.IsValid() || storableDate(df.date());
    }
    case FieldKind::ProvAmounts: {
        const double *v = at<CJurisdictionAmounts>(f, d).data();
        for (int i = 0; i < CJurisdictionAmounts::Size; ++i)
            if (!qvStorableAmount(v[i]))
                return false;
        return true;
    }
    case FieldKind::Rows: {
        const CRowListField &rows = at<CRowListField>(f, d);
        if (rows.count() > MaxRows)
            return false;
        for (const CFormRow &r : rows.rows())
            for (double v : r.amount)
                if (!qvStorableAmount(v))
                    return false;
        return true;
    }
    default:
        return true;
    }
}

bool readRow(MyDataStream &ar, CFormRow &r)
{
    if (!ar.readString(r.text) || !ar.readString(r.text2))
        return false;
    qint32 n = 0;
    ar >> n;
    r.number = n;
    for (double &v : r.amount) {
        ar >> v;
        if (ar.ok() && !qvStorableAmount(v))
            return damaged(ar);
    }
    return ar.ok();
}

void writeField(MyDataStream &ar, const FieldDesc &d, const CTaxData_Form *f)
{
    if (!storableField(d, f)) {
        ar.setStatus(QDataStream::WriteFailed);
        return;
    }
    switch (d.kind) {
    case FieldKind::Amount: ar << at<CFloatField>(f, d).value(); break;
    case FieldKind::Int: ar << qint32(at<CIntField>(f, d).value()); break;
    case FieldKind::Bool: ar << qint8(at<CBoolField>(f, d).value() ? 1 : 0); break;
    case FieldKind::Text: ar.writeString(at<CStringField>(f, d).value()); break;
    case FieldKind::Date: {
        const CDateField &df = at<CDateField>(f, d);
        // Julian day (0 for none) and milliseconds of the day (-1 for no time).
        ar << qint32(df.IsValid() ? df.date().toJulianDay() : 0)
           << qint32(df.IsValid() ? df.time().msecsSinceStartOfDay() : -1);
        break;
    }
    case FieldKind::ProvAmounts: {
        const double *v = at<CJurisdictionAmounts>(f, d).data();
        for (int i = 0; i < CJurisdictionAmounts::Size; ++i)
            ar << v[i];
        break;
    }
    case FieldKind::Rows: {
        const CRowListField &rows = at<CRowListField>(f, d);
        ar << qint32(rows.count());
        for (const CFormRow &r : rows.rows())
            writeRow(ar, r);
        break;
    }
    }
}

bool readField(MyDataStream &ar, const FieldDesc &d, CTaxData_Form *f)
{
    switch (d.kind) {
    case FieldKind::Amount: {
        double v = 0;
        ar >> v;
        if (ar.ok() && !qvStorableAmount(v))
            return damaged(ar);
        at<CFloatField>(f, d) = v;
        break;
    }
    case FieldKind::Int: {
        qint32 v = 0;
        ar >> v;
        at<CIntField>(f, d) = v;
        break;
    }
    case FieldKind::Bool: {
        qint8 v = 0;
        ar >> v;
        if (ar.ok() && v != 0 && v != 1)
            return damaged(ar);
        at<CBoolField>(f, d) = v != 0;
        break;
    }
    case FieldKind::Text: {
        QString s;
        if (!ar.readString(s))
            return false;
        at<CStringField>(f, d) = s;
        break;
    }
    case FieldKind::Date: {
        qint32 jd = 0, ms = -1;
        ar >> jd >> ms;
        if (!ar.ok())
            return false;
        CDateField &df = at<CDateField>(f, d);
        if (jd == 0) {
            if (ms != -1)
                return damaged(ar);
            df.clear();
        } else {
            const QDate date = QDate::fromJulianDay(jd);
            if (date < EarliestDate || date > LatestDate || ms < 0 || ms >= 86400000)
                return damaged(ar);
            df = CDateField(date, QTime::fromMSecsSinceStartOfDay(ms));
        }
        break;
    }
    case FieldKind::ProvAmounts: {
        double *v = at<CJurisdictionAmounts>(f, d).data();
        for (int i = 0; i < CJurisdictionAmounts::Size; ++i) {
            ar >> v[i];
            if (ar.ok() && !qvStorableAmount(v[i]))
                return damaged(ar);
        }
        break;
    }
    case FieldKind::Rows: {
        qint32 n = 0;
        ar >> n;
        // A row takes at least 76 bytes: refuse counts the device cannot hold.
        if (!ar.ok() || n < 0 || n > MaxRows || qint64(n) * 76 > ar.bytesLeft()) {
            ar.setStatus(QDataStream::ReadCorruptData);
            return false;
        }
        CRowListField &rows = at<CRowListField>(f, d);
        rows.resize(n);
        for (int i = 0; i < n; ++i)
            if (!readRow(ar, rows.rows()[i]))
                return false;
        break;
    }
    }
    return ar.ok();
}

QVariant valueOf(const FieldDesc &d, const CTaxData_Form *f)
{
    switch (d.kind) {
    case FieldKind::Amount: return at<CFloatField>(f, d).value();
    case FieldKind::Int: return at<CIntField>(f, d).value();
    case FieldKind::Bool: return at<CBoolField>(f, d).value();
    case FieldKind::Text: return at<CStringField>(f, d).value();
    case FieldKind::Date: return at<CDateField>(f, d).date();
    case FieldKind::ProvAmounts: {
        QVariantList l;
        const double *v = at<CJurisdictionAmounts>(f, d).data();
        for (int i = 0; i < CJurisdictionAmounts::Size; ++i)
            l.append(v[i]);
        return l;
    }
    case FieldKind::Rows: {
        QVariantList l;
        for (const CFormRow &r : at<CRowListField>(f, d).rows()) {
            QVariantMap m;
            m.insert(QStringLiteral("text"), r.text);
            m.insert(QStringLiteral("text2"), r.text2);
            m.insert(QStringLiteral("number"), r.number);
            QVariantList a;
            for (double v : r.amount)
                a.append(v);
            m.insert(QStringLiteral("amounts"), a);
            l.append(m);
        }
        return l;
    }
    }
    return QVariant();
}

// An amount that is entered and that the form never shows below zero.
bool neverNegative(const FieldDesc &d)
{
    return d.kind == FieldKind::Amount && !(d.flags & (FF_Signed | FF_Calc | FF_Internal | FF_Spouse));
}

bool impossibleAmount(const FieldDesc &d, double v)
{
    return v < 0 && neverNegative(d);
}

bool impossibleDate(const FieldDesc &d, const QDate &date)
{
    return (d.flags & FF_PastDate) && date.isValid() && date.year() > QvTaxYear;
}

// Only amounts that may enter a return are taken.
bool toDouble(const QVariant &v, double &out)
{
    bool ok = false;
    out = v.toDouble(&ok);
    return ok && qvEnterableAmount(out);
}

bool setValue(const FieldDesc &d, CTaxData_Form *f, const QVariant &v)
{
    switch (d.kind) {
    case FieldKind::Amount: {
        double x = 0;
        if (!toDouble(v, x) || impossibleAmount(d, x))
            return false;
        at<CFloatField>(f, d) = x;
        return true;
    }
    case FieldKind::Int: {
        bool ok = false;
        const int x = v.toInt(&ok);
        if (!ok)
            return false;
        at<CIntField>(f, d) = x;
        return true;
    }
    case FieldKind::Bool:
        if (!v.canConvert<bool>())
            return false;
        at<CBoolField>(f, d) = v.toBool();
        return true;
    case FieldKind::Text:
        if (!v.canConvert<QString>())
            return false;
        at<CStringField>(f, d) = v.toString();
        return true;
    case FieldKind::Date: {
        QDate date;
        if (v.type() == QVariant::Date || v.type() == QVariant::DateTime) {
            date = v.toDate();
            if (!date.isValid() && !v.isNull())
                return false;
        } else if (!TypedDate::parse(v.toString(), date)) {
            return false;
        }
        if (!storableDate(date) || impossibleDate(d, date))
            return false;
        at<CDateField>(f, d) = date;
        return true;
    }
    case FieldKind::ProvAmounts: {
        const QVariantList l = v.toList();
        if (l.size() > CJurisdictionAmounts::Size)
            return false;
        CJurisdictionAmounts tmp;
        for (int i = 0; i < l.size(); ++i) {
            double x = 0;
            if (!toDouble(l.at(i), x))
                return false;
            tmp.set(i, x);
        }
        at<CJurisdictionAmounts>(f, d) = tmp;
        return true;
    }
    case FieldKind::Rows: {
        CRowListField tmp;
        const QVariantList list = v.toList();
        if (list.size() > MaxRows)
            return false;
        for (const QVariant &rv : list) {
            const QVariantMap m = rv.toMap();
            CFormRow &r = tmp.append();
            r.text = m.value(QStringLiteral("text")).toString();
            r.text2 = m.value(QStringLiteral("text2")).toString();
            r.number = m.value(QStringLiteral("number")).toInt();
            const QVariantList a = m.value(QStringLiteral("amounts")).toList();
            for (int i = 0; i < a.size() && i < CFormRow::Amounts; ++i)
                if (!toDouble(a.at(i), r.amount[i]))
                    return false;
        }
        at<CRowListField>(f, d) = tmp;
        return true;
    }
    }
    return false;
}

// Reads over one value of a field the class no longer has.
bool skipValue(MyDataStream &ar, FieldKind kind)
{
    switch (kind) {
    case FieldKind::Amount: {
        double v = 0;
        ar >> v;
        break;
    }
    case FieldKind::Int:
    case FieldKind::Date: {
        qint32 v = 0;
        ar >> v;
        if (kind == FieldKind::Date)
            ar >> v;
        break;
    }
    case FieldKind::Bool: {
        qint8 v = 0;
        ar >> v;
        break;
    }
    case FieldKind::Text: {
        QString v;
        return ar.readString(v);
    }
    default:
        return false;
    }
    return ar.ok();
}

} // namespace

CTaxData_Form::CTaxData_Form(int formType) : m_formType(quint16(formType)) {}

CTaxData_Form::~CTaxData_Form() = default;

const FormSchema &CTaxData_Form::staticSchema()
{
    static const FieldDesc none[] = {{nullptr, nullptr, 0, FieldKind::Int, 0, 0}};
    static const FormSchema schema("CTaxData_Form", none, 0);
    return schema;
}

const FormSchema &CTaxData_Form::schema() const
{
    return staticSchema();
}

bool CTaxData_Form::sameClassAs(const CTaxData_Form *other) const
{
    return other && typeid(*this) == typeid(*other);
}

void CTaxData_Form::noteRefusedEntry(const RefusedEntry &entry)
{
    for (RefusedEntry &e : m_refused)
        if (e.key == entry.key && e.row == entry.row && e.column == entry.column) {
            e = entry;
            return;
        }
    m_refused.append(entry);
}

void CTaxData_Form::clearRefusedEntry(const QString &key, int row, int column)
{
    m_refused.erase(std::remove_if(m_refused.begin(), m_refused.end(),
                                   [&](const RefusedEntry &e) { return e.key == key && e.row == row && e.column == column; }),
                    m_refused.end());
}

const CTaxData_Form::RefusedEntry *CTaxData_Form::refusedEntry(const QString &key, int row, int column) const
{
    for (const RefusedEntry &e : m_refused)
        if (e.key == key && e.row == row && e.column == column)
            return &e;
    return nullptr;
}

void CTaxData_Form::dropRefusedRow(const QString &key, int row, bool shift)
{
    m_refused.erase(std::remove_if(m_refused.begin(), m_refused.end(),
                                   [&](const RefusedEntry &e) { return e.key == key && e.row == row; }),
                    m_refused.end());
    if (shift)
        for (RefusedEntry &e : m_refused)
            if (e.key == key && e.row > row)
                --e.row;
}

void CTaxData_Form::dropRefusedRowsFrom(const QString &key, int rows)
{
    m_refused.erase(std::remove_if(m_refused.begin(), m_refused.end(),
                                   [&](const RefusedEntry &e) { return e.key == key && e.row >= rows; }),
                    m_refused.end());
}

CTaxData_Form &CTaxData_Form::operator=(const CTaxData_Form &other)
{
    if (this == &other)
        return *this;
    if (sameClassAs(&other))
        copyFields(schema(), this, &other);
    m_formType = other.m_formType;
    m_downloaded = other.m_downloaded;
    m_coupled = other.m_coupled;
    m_required = other.m_required;
    m_mainTaxProvince = other.m_mainTaxProvince;
    return *this;
}

void CTaxData_Form::copyFields(const FormSchema &s, CTaxData_Form *to, const CTaxData_Form *from,
                               quint16 onlyFlags)
{
    for (const FieldDesc &d : s)
        if (!onlyFlags || (d.flags & onlyFlags))
            copyOne(d, to, from);
}

bool CTaxData_Form::fieldsDiffer(const FormSchema &s, const CTaxData_Form *a, const CTaxData_Form *b)
{
    for (const FieldDesc &d : s)
        if (differsOne(d, a, b))
            return true;
    return false;
}

namespace {
CTaxData_Form::PageFactory g_pageFactory = nullptr;
}

void CTaxData_Form::setPageFactory(PageFactory factory)
{
    g_pageFactory = factory;
}

CTaxData_Form::PageFactory CTaxData_Form::pageFactory()
{
    return g_pageFactory;
}

int CTaxData_Form::createPages(QWidget *parent, QList<QWidget *> &pages)
{
    return g_pageFactory ? g_pageFactory(this, parent, pages) : 0;
}

bool CTaxData_Form::assignFrom(const CTaxData_Form *other)
{
    if (!sameClassAs(other))
        return false;
    if (other != this) {
        copyFields(schema(), this, other);
        m_downloaded = other->m_downloaded;
    }
    return true;
}

bool CTaxData_Form::differsFrom(const CTaxData_Form *other) const
{
    if (!sameClassAs(other))
        return true;
    return other != this && fieldsDiffer(schema(), this, other);
}

bool CTaxData_Form::keepOnImport(qint8 edition, int province) const
{
    Q_UNUSED(edition)
    Q_UNUSED(province)
    return true;
}

void CTaxData_Form::keepAmountsOnImport(bool keep)
{
    if (!keep)
        resetFieldsWithFlags(FF_Keep, true);
}

void CTaxData_Form::refreshSharedCopy(const CTaxData_Form *partner)
{
    if (sameClassAs(partner) && partner != this)
        copyFields(schema(), this, partner, FF_Shared);
}

bool CTaxData_Form::isSharedWithSpouse() const
{
    return false;
}

int CTaxData_Form::Serialize(quint32 version, const CString &text, MyDataStream &ar)
{
    Q_UNUSED(version)
    Q_UNUSED(text)
    const FormSchema &s = schema();
    if (ar.IsStoring()) {
        ar << quint8(m_downloaded ? StateDownloaded : 0) << quint16(s.count());
        for (const FieldDesc &d : s)
            writeField(ar, d, this);
        return ar.ok() ? 0 : -1;
    }
    quint8 state = 0;
    quint16 n = 0;
    ar >> state >> n;
    if (!ar.ok() || (state & ~StateDownloaded))
        return -1;
    // A payload an earlier version wrote in another order of the fields is read in that order.
    const formerlayouts::StoredOrder *order = formerlayouts::storedOrder(s, n);
    // Written by a later version with fields this one does not know: their kinds are unknown,
    // so the payload cannot be read past them.
    if (!order && n > s.count())
        return -2;
    m_downloaded = state & StateDownloaded;
    m_fieldsRead = n;
    QVarLengthArray<bool, 512> held(s.count());
    std::fill(held.begin(), held.end(), false);
    for (int i = 0; i < n; ++i) {
        if (order && order->at(i).index < 0) {
            if (!order->at(i).known || !skipValue(ar, order->at(i).kind))
                return -1;
            continue;
        }
        const int index = order ? order->at(i).index : i;
        if (!readField(ar, s.at(index), this))
            return -1;
        held[index] = true;
    }
    // Fields added after the payload was written take their defaults, also when the payload
    // is read into an object that held values before.
    for (int i = 0; i < s.count(); ++i)
        if (!held[i])
            resetOne(s.at(i), this);
    return 0;
}

bool CTaxData_Form::lastReadHeld(const QString &key) const
{
    const int index = schema().indexOf(key);
    if (index < 0)
        return false;
    if (const formerlayouts::StoredOrder *order = formerlayouts::storedOrder(schema(), m_fieldsRead)) {
        for (int i = 0; i < m_fieldsRead; ++i)
            if (order->at(i).index == index)
                return true;
        return false;
    }
    return m_fieldsRead < 0 || index < m_fieldsRead;
}

void CTaxData_Form::getDescription(CString &text) const
{
    const FormSchema &s = schema();
    for (const FieldDesc &d : s) {
        if ((d.flags & FF_Desc) && d.kind == FieldKind::Text) {
            text = CString(at<CStringField>(this, d).value());
            return;
        }
    }
    text.Empty();
}

int CTaxData_Form::calculateForm()
{
    return 0;
}

int CTaxData_Form::recalculateForm()
{
    return calculateForm();
}

int CTaxData_Form::reservedOperation(int code)
{
    Q_UNUSED(code)
    return 0;
}

void CTaxData_Form::collectFilingWarnings(QStringList &warnings)
{
    Q_UNUSED(warnings)
}

int CTaxData_Form::validateForm(qint8 filingMode, QStringList &messages)
{
    Q_UNUSED(filingMode)
    Q_UNUSED(messages)
    return 0;
}

QString CTaxData_Form::workedFrom(int index) const
{
    Q_UNUSED(index)
    return QString();
}

bool CTaxData_Form::fieldTyped(int index, bool blank)
{
    Q_UNUSED(index)
    Q_UNUSED(blank)
    return false;
}

bool CTaxData_Form::markTypedAmount(int index, bool blank, const char *key, CIntField &marker)
{
    if (index < 0 || index >= schema().count() || qstrcmp(schema().at(index).key, key) != 0)
        return false;
    const int given = blank ? 0 : 1;
    if (marker == given)
        return false;
    marker = given;
    return true;
}

void CTaxData_Form::prepareForCalculation() {}

int CTaxData_Form::WriteFreeData(qint8 mode, NetfileGenObjParamStru &param)
{
    Q_UNUSED(mode)
    return writeLinesFromTable(param);
}

void CTaxData_Form::setDependants(DependantInfoStruct *dependants)
{
    m_dependants = dependants;
}

void CTaxData_Form::resetFields()
{
    for (const FieldDesc &d : schema())
        resetOne(d, this);
}

void CTaxData_Form::resetFieldsWithFlags(quint16 flags, bool invert)
{
    for (const FieldDesc &d : schema()) {
        const bool has = (d.flags & flags) != 0;
        if (has != invert)
            resetOne(d, this);
    }
}

QStringList CTaxData_Form::fieldKeys() const
{
    return schema().keys();
}

bool CTaxData_Form::hasField(const QString &key) const
{
    return schema().indexOf(key) >= 0;
}

QVariant CTaxData_Form::fieldValue(const QString &key) const
{
    const FormSchema &s = schema();
    const int i = s.indexOf(key);
    return i < 0 ? QVariant() : valueOf(s.at(i), this);
}

bool CTaxData_Form::setFieldValue(const QString &key, const QVariant &value)
{
    const FormSchema &s = schema();
    const int i = s.indexOf(key);
    return i >= 0 && qvKeepsEntryRule(s, s.at(i), value) && setValue(s.at(i), this, value);
}

namespace {

// The fields that hold a number of months (or a month of the year).
struct MonthsField
{
    const char *className;
    const char *key;
};

const MonthsField kMonthsFields[] = {
    {"TaxData_Sch8_14", "line50372"},
    {"TaxData_Sch8_14", "line50374"},
    {"TaxData_Slip_T2202", "box24"},
    {"TaxData_Slip_T2202", "box25"},
};

// An industry code is six digits (the North American classification).
bool isIndustryCode(const FieldDesc &d)
{
    return d.kind == FieldKind::Text && qstrcmp(d.key, "industryCode") == 0;
}

} // namespace

bool qvIsMonthsField(const FormSchema &schema, const FieldDesc &d)
{
    for (const MonthsField &m : kMonthsFields)
        if (qstrcmp(m.key, d.key) == 0 && qstrcmp(m.className, schema.className()) == 0)
            return true;
    return false;
}

QString qvEntryRule(const FormSchema &schema, const FieldDesc &d)
{
    if (qvIsMonthsField(schema, d))
        return QCoreApplication::translate("CTaxData_Form", "months are whole months, from 0 to 12");
    if (isIndustryCode(d))
        return QCoreApplication::translate("CTaxData_Form", "an industry code has six digits");
    return QString();
}

bool qvKeepsEntryRule(const FormSchema &schema, const FieldDesc &d, const QVariant &value)
{
    if (qvIsMonthsField(schema, d)) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return true;
        bool ok = false;
        const double months = value.toDouble(&ok);
        return ok && months >= 0 && months <= 12 && months == std::floor(months);
    }
    if (isIndustryCode(d)) {
        const QString code = value.toString().trimmed();
        if (code.isEmpty())
            return true;
        if (code.size() != 6)
            return false;
        for (const QChar c : code)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
    }
    return true;
}

QString CTaxData_Form::impossibleValue(const FieldDesc &d, const QVariant &value)
{
    if (d.kind == FieldKind::Amount) {
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (ok && impossibleAmount(d, v))
            return QCoreApplication::translate("CTaxData_Form", "an amount here cannot be negative");
    } else if (d.kind == FieldKind::Date) {
        QDate date = value.toDate();
        if (value.type() != QVariant::Date && value.type() != QVariant::DateTime)
            TypedDate::parse(value.toString(), date);
        if (impossibleDate(d, date))
            return QCoreApplication::translate("CTaxData_Form", "the date cannot be after %1").arg(QvTaxYear);
    }
    return QString();
}

QVector<int> CTaxData_Form::impossibleFields() const
{
    QVector<int> found;
    const FormSchema &s = schema();
    for (int i = 0; i < s.count(); ++i) {
        const FieldDesc &d = s.at(i);
        if ((d.kind == FieldKind::Amount && impossibleAmount(d, at<CFloatField>(this, d).value()))
            || (d.kind == FieldKind::Date && impossibleDate(d, at<CDateField>(this, d).date())))
            found.append(i);
    }
    return found;
}

int CTaxData_Form::unstorableField() const
{
    const FormSchema &s = schema();
    for (int i = 0; i < s.count(); ++i)
        if (!storableField(s.at(i), this))
            return i;
    return -1;
}

double CTaxData_Form::lineAmount(int line) const
{
    const FormSchema &s = schema();
    const int i = s.indexOfLine(line);
    if (i < 0)
        return 0.0;
    const FieldDesc &d = s.at(i);
    switch (d.kind) {
    case FieldKind::Amount: return at<CFloatField>(this, d).value();
    case FieldKind::Int: return at<CIntField>(this, d).value();
    case FieldKind::Bool: return at<CBoolField>(this, d).value() ? 1.0 : 0.0;
    default: return 0.0;
    }
}

QString CTaxData_Form::fieldText(int index) const
{
    const FormSchema &s = schema();
    if (index < 0 || index >= s.count())
        return QString();
    const FieldDesc &d = s.at(index);
    switch (d.kind) {
    case FieldKind::Amount: return QString::number(at<CFloatField>(this, d).value(), 'f', 2);
    case FieldKind::Int: return QString::number(at<CIntField>(this, d).value());
    case FieldKind::Bool: return at<CBoolField>(this, d).value() ? QStringLiteral("1") : QStringLiteral("0");
    case FieldKind::Text: return at<CStringField>(this, d).value();
    case FieldKind::Date: {
        const QDate date = at<CDateField>(this, d).date();
        return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString();
    }
    default: return QString();
    }
}

int CTaxData_Form::writeStatementRows(NetfileGenObjParamStru &param, const CRowListField &rows, int part,
                                      const int *skipCodes, int skipCount) const
{
    QVector<QPair<int, double>> lines; // code, amount; few rows, so a plain search
    for (const CFormRow &row : rows.rows()) {
        if (part >= 0 && row.number != part + 1)
            continue;
        const int code = part >= 0 ? int(row.at(0)) : row.number;
        const double amount = part >= 0 ? row.at(1) : row.at(0);
        if (code <= 0 || schema().indexOfLine(code) >= 0 || std::find(skipCodes, skipCodes + skipCount, code) != skipCodes + skipCount)
            continue;
        auto it = std::find_if(lines.begin(), lines.end(), [code](const QPair<int, double> &l) { return l.first == code; });
        if (it == lines.end())
            lines.append({code, amount});
        else
            it->second += amount;
    }
    for (const auto &line : qAsConst(lines))
        if (writeNetfileAmountLine(param, line.first, line.second, NetfileRule::Rounded) < 0)
            return -1;
    return 0;
}

int CTaxData_Form::writeLinesFromTable(NetfileGenObjParamStru &param, const int *skipCodes,
                                       int skipCount) const
{
    const FormSchema &s = schema();
    for (int i = 0; i < s.count(); ++i) {
        const FieldDesc &d = s.at(i);
        if (d.line <= 0 || (d.flags & (FF_Spouse | FF_Internal)))
            continue;
        bool skip = false;
        for (int k = 0; k < skipCount && !skip; ++k)
            skip = skipCodes[k] == d.line;
        if (skip)
            continue;
        int rc = 0;
        switch (d.kind) {
        case FieldKind::Amount:
            rc = writeNetfileAmountLine(param, d.line, at<CFloatField>(this, d).value(),
                                        NetfileRule::Rounded);
            break;
        case FieldKind::Int:
            // Answers below 0 stand for "not answered": no line.
            if (at<CIntField>(this, d).value() > 0)
                rc = writeNetfileWholeLine(param, d.line, at<CIntField>(this, d).value());
            break;
        case FieldKind::Bool:
            if (at<CBoolField>(this, d).value())
                rc = writeNetfileWholeLine(param, d.line, 1);
            break;
        default:
            break;
        }
        if (rc != 0)
            return rc;
    }
    return 0;
}
