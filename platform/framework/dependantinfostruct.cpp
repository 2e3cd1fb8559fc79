#include "dependantinfostruct.h"

#include "taxamount.h"

#include "mydatastream.h"

#include <QByteArray>
#include <cstring>

void DependantRecord::clear()
{
    std::memset(this, 0, sizeof *this);
}

void DependantRecord::setText(char *buffer, int size, const QByteArray &utf8)
{
    if (size <= 0)
        return;
    const int n = qMin(utf8.size(), size - 1);
    if (n > 0)
        std::memcpy(buffer, utf8.constData(), size_t(n));
    std::memset(buffer + n, 0, size_t(size - n));
}

DependantInfoStruct::DependantInfoStruct(const DependantInfoStruct &other)
{
    *this = other;
}

DependantInfoStruct &DependantInfoStruct::operator=(const DependantInfoStruct &other)
{
    if (this == &other)
        return *this;
    FreeData();
    if (other.m_count > 0) {
        m_data = new DependantRecord[size_t(other.m_count)];
        std::memcpy(m_data, other.m_data, sizeof(DependantRecord) * size_t(other.m_count));
        m_count = other.m_count;
    }
    return *this;
}

DependantInfoStruct::~DependantInfoStruct()
{
    FreeData();
}

void DependantInfoStruct::AllocData(int n)
{
    n = qBound(0, n, int(MaxRecords));
    if (n == m_count)
        return;
    DependantRecord *data = n > 0 ? new DependantRecord[size_t(n)] : nullptr;
    for (int i = 0; i < n; ++i) {
        if (i < m_count)
            data[i] = m_data[i];
        else
            data[i].clear();
    }
    delete[] m_data;
    m_data = data;
    m_count = n;
}

void DependantInfoStruct::FreeData()
{
    delete[] m_data;
    m_data = nullptr;
    m_count = 0;
}

bool DependantInfoStruct::operator==(const DependantInfoStruct &other) const
{
    if (m_count != other.m_count)
        return false;
    for (int i = 0; i < m_count; ++i) {
        const DependantRecord &a = m_data[i];
        const DependantRecord &b = other.m_data[i];
        if (std::strncmp(a.firstName, b.firstName, DependantRecord::NameSize) != 0
            || std::strncmp(a.lastName, b.lastName, DependantRecord::NameSize) != 0
            || a.relationship != b.relationship || a.infirm != b.infirm
            || a.netIncome != b.netIncome || a.birthYear != b.birthYear
            || a.birthMonth != b.birthMonth
            || std::strncmp(a.sin, b.sin, DependantRecord::TextSize) != 0
            || std::strncmp(a.address, b.address, DependantRecord::TextSize) != 0
            || a.monthsLivedWith != b.monthsLivedWith)
            return false;
    }
    return true;
}

namespace {
void writeText(MyDataStream &ar, const char *buf, int size)
{
    ar.writeString(QString::fromUtf8(buf, int(qstrnlen(buf, uint(size)))));
}

bool readText(MyDataStream &ar, char *buf, int size)
{
    QString s;
    if (!ar.readString(s))
        return false;
    DependantRecord::setText(buf, size, s.toUtf8());
    return true;
}
} // namespace

bool DependantInfoStruct::serilize(quint32 version, MyDataStream &ar)
{
    Q_UNUSED(version)
    if (ar.IsStoring()) {
        ar << qint32(m_count);
        for (int i = 0; i < m_count; ++i) {
            const DependantRecord &r = m_data[i];
            // What the reader refuses is never written.
            if (!(qvStorableAmount(r.netIncome) && qvStorableAmount(r.monthsLivedWith))) {
                ar.setStatus(QDataStream::WriteFailed);
                return false;
            }
            writeText(ar, r.firstName, DependantRecord::NameSize);
            writeText(ar, r.lastName, DependantRecord::NameSize);
            ar << qint32(r.relationship) << qint32(r.infirm) << r.netIncome << qint32(r.birthYear)
               << qint32(r.birthMonth);
            writeText(ar, r.sin, DependantRecord::TextSize);
            writeText(ar, r.address, DependantRecord::TextSize);
            ar << r.monthsLivedWith;
        }
        return ar.ok();
    }
    FreeData();
    const qint32 n = ar.readInt32();
    if (!ar.ok() || n < 0 || n > MaxRecords) {
        ar.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    AllocData(n);
    for (int i = 0; i < n; ++i) {
        DependantRecord &r = m_data[i];
        qint32 rel = 0, infirm = 0, by = 0, bm = 0;
        if (!readText(ar, r.firstName, DependantRecord::NameSize)
            || !readText(ar, r.lastName, DependantRecord::NameSize))
            break;
        ar >> rel >> infirm >> r.netIncome >> by >> bm;
        r.relationship = rel;
        r.infirm = infirm;
        r.birthYear = by;
        r.birthMonth = bm;
        if (!readText(ar, r.sin, DependantRecord::TextSize)
            || !readText(ar, r.address, DependantRecord::TextSize))
            break;
        ar >> r.monthsLivedWith;
        // An amount that no writer makes (not a number, infinite, beyond any return) is damage.
        if (ar.ok() && !(qvStorableAmount(r.netIncome) && qvStorableAmount(r.monthsLivedWith)))
            ar.setStatus(QDataStream::ReadCorruptData);
        if (!ar.ok())
            break;
    }
    if (!ar.ok()) {
        FreeData();
        return false;
    }
    return true;
}

int DependantInfoStruct::GetDepNumberBetweenAges(int from, int to) const
{
    int n = 0;
    for (int i = 0; i < m_count; ++i) {
        const int age = m_data[i].ageInTaxYear();
        if (m_data[i].isUsed() && age >= 0 && age >= from && age <= to)
            ++n;
    }
    return n;
}

int DependantInfoStruct::GetDepChildrenNumberBetweenAges(int from, int to) const
{
    int n = 0;
    for (int i = 0; i < m_count; ++i) {
        const DependantRecord &r = m_data[i];
        const int age = r.ageInTaxYear();
        if (r.isUsed() && r.relationship == DependantRecord::Child && age >= 0 && age >= from && age <= to)
            ++n;
    }
    return n;
}

int DependantInfoStruct::GetDepChildrenNumberBetweenAges_Infirm(int from, int to, bool infirm) const
{
    int n = 0;
    for (int i = 0; i < m_count; ++i) {
        const DependantRecord &r = m_data[i];
        const int age = r.ageInTaxYear();
        if (r.isUsed() && r.relationship == DependantRecord::Child && age >= 0 && age >= from
            && age <= to && (r.infirm != 0) == infirm)
            ++n;
    }
    return n;
}

int DependantInfoStruct::GetInfirmDependantsNumberNotUnderAge(int age) const
{
    int n = 0;
    for (int i = 0; i < m_count; ++i) {
        const DependantRecord &r = m_data[i];
        if (r.isUsed() && r.infirm && (age < 0 || r.ageInTaxYear() >= age))
            ++n;
    }
    return n;
}

int DependantInfoStruct::GetInfirmDependentNumberUnderAge18() const
{
    int n = 0;
    for (int i = 0; i < m_count; ++i) {
        const DependantRecord &r = m_data[i];
        const int age = r.ageInTaxYear();
        if (r.isUsed() && r.infirm && age >= 0 && age < 18)
            ++n;
    }
    return n;
}

int DependantInfoStruct::GetDepChildrenNumberForLine305() const
{
    return GetDepChildrenNumberBetweenAges(0, 17);
}

int DependantInfoStruct::GetDepOtherThanChildrenNumberForLine305() const
{
    int n = 0;
    for (int i = 0; i < m_count; ++i) {
        const DependantRecord &r = m_data[i];
        if (!r.isUsed())
            continue;
        const bool child = r.relationship == DependantRecord::Child && r.ageInTaxYear() < 18;
        if (!child && (r.infirm || r.relationship == DependantRecord::Parent
                       || r.relationship == DependantRecord::Grandparent))
            ++n;
    }
    return n;
}
