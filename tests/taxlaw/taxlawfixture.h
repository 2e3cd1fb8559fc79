#pragma once
// Small fixtures for the tests that run the 2020 arithmetic through the calculation passes: an
// employee with only employment income (CPP or QPP and EI deducted at the 2020 rates), the same
// person as the engine's input, a member of a family filled the way the program fills it, and the
// balance of a return.

#include "cslipdata_t4.h"
#include "documentlines.h"
#include "familytaxdata.h"
#include "globalformsinfo.h"
#include "individualtaxdata.h"
#include "tax2020input.h"
#include "tax2020params.h"
#include "tax2020results.h"
#include "taxdata_provtax.h"
#include "taxdata_sch14.h"
#include "taxdata_t1new.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

namespace taxlawfixture {

struct Employee
{
    int jurisdiction = 0;
    double income = 0;
    double pension = 0; // CPP or QPP deducted
    double ei = 0;
    double ppip = 0;    // Quebec: PPIP premiums (box 55)
};

inline Employee employee(int jurisdiction, double income)
{
    Employee e;
    e.jurisdiction = jurisdiction;
    e.income = income;
    const bool qc = jurisdiction == tax2020::QC;
    const double rate = qc ? 0.057 : 0.0525;
    e.pension = tax2020::cents(std::min(qc ? 3146.40 : 2898.0, std::max(0.0, std::min(income, 58700.0) - 3500.0) * rate));
    e.ei = tax2020::cents(std::min(income, 54200.0) * (qc ? 0.012 : 0.0158));
    e.ppip = qc ? tax2020::cents(std::min(income, 78500.0) * 0.00494) : 0.0;
    return e;
}

inline tax2020::PersonTaxInput engineInput(const Employee &e, int age)
{
    tax2020::PersonTaxInput in;
    in.jurisdiction = e.jurisdiction;
    in.age = age;
    in.employmentIncome = e.income;
    if (e.jurisdiction == tax2020::QC)
        in.qppContributions = e.pension;
    else
        in.cppContributions = e.pension;
    in.eiPremiums = e.ei;
    in.ppipPremiums = e.ppip;
    return in;
}

// Schedule 14 answered No for a resident of a province that pays the climate action incentive:
// the cases worked by hand without the incentive (claimed while the answer is blank) keep their
// figures. A case about the incentive answers it itself.
inline void declineIncentive(IndividualTaxData *r, int jurisdiction)
{
    if (jurisdiction != tax2020::AB && jurisdiction != tax2020::MB && jurisdiction != tax2020::ON
        && jurisdiction != tax2020::SK)
        return;
    if (auto *sch14 = dynamic_cast<TaxData_Sch14 *>(r->GetFormData(166, true)))
        sch14->claim = 0;
    else
        QTest::qFail("no Schedule 14", __FILE__, __LINE__);
}

// A new return for the member with one T4 slip, Schedule 14 answered No. Fails the calling test
// (and returns false) when the slip cannot be made.
inline bool fillMember(IndividualTaxData *r, const Employee &e, int age, bool coupled, const QString &sin)
{
    const int maritalStatus = coupled ? TaxData_T1New::Married : TaxData_T1New::Single;
    r->InitNewReturn(e.jurisdiction, QStringLiteral("Ann"), QStringLiteral("Lee"), sin,
                     QDate(2020 - age, 3, 1), maritalStatus, {}, {}, {}, {});
    if (coupled)
        r->SetCoupled(true);
    auto *t4 = dynamic_cast<CSlipData_T4 *>(r->FindSlip(1, 0, true));
    if (!t4) {
        QTest::qFail("no T4 slip", __FILE__, __LINE__);
        return false;
    }
    t4->province = e.jurisdiction;
    t4->box14 = e.income;
    if (e.jurisdiction == tax2020::QC)
        t4->box17 = e.pension;
    else
        t4->box16 = e.pension;
    t4->box18 = e.ei;
    t4->box55 = e.ppip;
    declineIncentive(r, e.jurisdiction);
    return true;
}

// Adds a dependant who lived with the family all year, born in April of `birthYear`, to the family's
// table. Fails the calling test (and returns null) when the record cannot be made.
inline DependantRecord *addDependant(FamilyTaxData &f, const char *firstName, int relationship, int birthYear)
{
    const int n = f.dependants.GetCount();
    f.dependants.AllocData(n + 1);
    DependantRecord *d = f.dependants.GetAt(n);
    if (!d) {
        QTest::qFail("no dependant record", __FILE__, __LINE__);
        return nullptr;
    }
    DependantRecord::setText(d->firstName, DependantRecord::NameSize, firstName);
    DependantRecord::setText(d->lastName, DependantRecord::NameSize, "Lee");
    d->relationship = relationship;
    d->birthYear = birthYear;
    d->birthMonth = 4;
    d->monthsLivedWith = 12;
    return d;
}

// The employee's own T4, the first slip of the return (null when there is none).
inline CSlipData_T4 *employeeT4(FamilyTaxData &f)
{
    SlipEntry *e = f.self->slips.value(0);
    return e ? dynamic_cast<CSlipData_T4 *>(e->slip) : nullptr;
}

inline double balanceOf(const TaxData_T1New *t1)
{
    return t1->line48500 - t1->line48400;
}

inline double balanceOf(const tax2020::PersonTaxResult &r)
{
    return r.balance.line48500BalanceOwing - r.balance.line48400Refund;
}

const char *const kCodes[] = {"", "AB", "BC", "MB", "NB", "NL", "NS", "NT", "NU", "ON", "PE", "QC", "SK", "YT"};

} // namespace taxlawfixture

// Compares two amounts within a tolerance, naming what was compared.
#define QV_NEAR(what, actual, expected, tolerance)                                                  \
    do {                                                                                           \
        const double a_ = (actual);                                                                \
        const double e_ = (expected);                                                              \
        QVERIFY2(std::abs(a_ - e_) <= (tolerance),                                                 \
                 qPrintable(QStringLiteral("%1: %2, expected %3").arg(QStringLiteral(what)).arg(a_, 0, 'f', 2).arg(e_, 0, 'f', 2))); \
    } while (false)

namespace taxlawfixture {

// The lines a hand-worked case is checked on.
struct Lines
{
    double l15000, l23600, l26000, l42000, l42800, balance;
};

// A family of one employee (no tax deducted) of the jurisdiction and income.
inline std::unique_ptr<FamilyTaxData> employeeFamily(int jurisdiction, double income, int age = 40)
{
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    fillMember(f->self, employee(jurisdiction, income), age, false, QStringLiteral("046454286"));
    return f;
}

// The family saved to a file of the folder and read back, as a saved file is opened.
inline std::unique_ptr<FamilyTaxData> savedAndRead(FamilyTaxData &f, const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("earlier.r20"));
    QString text;
    if (SaveFamilyTaxData(f, path, &text) != 0) {
        QTest::qFail(qPrintable(QStringLiteral("not saved: ") + text), __FILE__, __LINE__);
        return nullptr;
    }
    int error = 0;
    std::unique_ptr<FamilyTaxData> read(LoadFamilyTaxData(path, error, &text));
    if (!read)
        QTest::qFail(qPrintable(QStringLiteral("not read: ") + text), __FILE__, __LINE__);
    return read;
}

// A coupled file: the taxpayer and the spouse, each an employee of the income (0: a T4 of nothing).
inline std::unique_ptr<FamilyTaxData> coupleFamily(int jurisdiction, double income, double spouseIncome,
                                                   int age = 40, int spouseAge = 40)
{
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    fillMember(f->self, employee(jurisdiction, income), age, true, QStringLiteral("046454286"));
    fillMember(f->spouse, employee(jurisdiction, spouseIncome), spouseAge, true, QStringLiteral("046454294"));
    return f;
}

// The member's provincial or territorial 428 form, or null.
inline const TaxData_ProvTax *form428(IndividualTaxData *r)
{
    for (FormEntry *e : r->forms)
        if (auto *f = dynamic_cast<const TaxData_ProvTax *>(e->form))
            if (const GlobalFormInfo *info = GetFormInfo(f->formType()))
                if (info->shortName && QByteArray(info->shortName).endsWith("428"))
                    return f;
    return nullptr;
}

// The amount of a line of the 428 as it was worked (0 when the form does not hold the line, -1
// without the form).
inline double line428(IndividualTaxData *r, int code)
{
    const TaxData_ProvTax *f = form428(r);
    if (!f)
        return -1.0;
    for (const CFormRow &row : f->workedLines.rows())
        if (row.number == code)
            return row.at(0);
    return 0.0;
}

// The return's form of the type, made when missing.
template<typename T>
T *form(IndividualTaxData *r, int type)
{
    T *f = dynamic_cast<T *>(r->GetFormData(type, true));
    if (!f)
        QTest::qFail("form not made", __FILE__, __LINE__);
    return f;
}

// A new slip of the type in the return. Fails the calling test (and returns null) when the slip
// cannot be made.
template<typename T>
T *slip(IndividualTaxData *r, int type)
{
    SlipEntry *e = r->AddSlipEntry(type);
    T *s = e ? dynamic_cast<T *>(e->slip) : nullptr;
    if (!s)
        QTest::qFail("slip not made", __FILE__, __LINE__);
    return s;
}

// The filed document of the member (the taxpayer, or the spouse): its lines add up, and each
// code holds the whole dollars of its amount (no line at all for less than a dollar). The test
// program links the filing library.
inline void checkDocument(FamilyTaxData &f, bool spouse, std::initializer_list<std::pair<int, double>> expected)
{
    QList<int> repeated;
    const QMap<int, qint64> doc = documentlines::of(f, spouse, &repeated);
    QVERIFY2(!doc.isEmpty(), "no document");
    const QStringList faults = documentlines::faults(doc);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    for (const auto &[code, amount] : expected) {
        const qint64 whole = qint64(std::llround(amount));
        if (whole == 0)
            QVERIFY2(!doc.contains(code), qPrintable(QStringLiteral("line %1 filed: %2").arg(code).arg(doc.value(code))));
        else
            QVERIFY2(std::llabs(doc.value(code) - whole) <= 1,
                     qPrintable(QStringLiteral("line %1: %2, expected %3").arg(code).arg(doc.value(code)).arg(whole)));
    }
}

// Every value of a line code anywhere in the member's filed document (the return's own lines and
// those of the financial-data records).
inline QList<qint64> documentValues(FamilyTaxData &family, int code)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QList<qint64> values;
    if (family.WriteT1ReturnXml(&out, 1) != 0)
        return values;
    QXmlStreamReader reader(out.data());
    reader.setNamespaceProcessing(false);
    int current = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.qualifiedName().endsWith(QLatin1String("FieldCode")))
            current = reader.readElementText().toInt();
        else if (reader.qualifiedName().endsWith(QLatin1String("FieldValue")) && current == code)
            values << reader.readElementText().toLongLong();
    }
    return values;
}

inline void checkLines(const TaxData_T1New *t1, const Lines &e)
{
    QVERIFY(t1);
    QV_NEAR("line 15000", t1->line15000, e.l15000, 0.01);
    QV_NEAR("line 23600", t1->line23600, e.l23600, 0.01);
    QV_NEAR("line 26000", t1->line26000, e.l26000, 0.01);
    QV_NEAR("line 42000", t1->line42000, e.l42000, 1.0);
    QV_NEAR("line 42800", t1->line42800, e.l42800, 1.0);
    QV_NEAR("balance", balanceOf(t1), e.balance, 1.0);
}

} // namespace taxlawfixture

Q_DECLARE_METATYPE(taxlawfixture::Lines)
