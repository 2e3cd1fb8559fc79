#include "ctaxdata_t5013.h"

#include "mydatastream.h"
#include "netfilegenobjparamstru.h"
#include "taxamount.h"

#include <QCoreApplication>

#include <algorithm>

QV_DEFINE_SCHEMA(CTaxData_T5013, QV_FIELDS_CTaxData_T5013)

namespace {

// Payloads written since the partnership records exist carry this in recordLayout.
constexpr int kRecordLayout = 1;

// Each income the records make: the records' kind, the income and its marker.
struct IncomeKind
{
    int kind;
    CFloatField CTaxData_T5013::*income;
    CIntField CTaxData_T5013::*marker;
    const char *name;
};

const IncomeKind kIncomeKinds[] = {
    {0, &CTaxData_T5013::rentalIncome, &CTaxData_T5013::rentalFromRecords, "rental"},
    {1, &CTaxData_T5013::professionalIncome, &CTaxData_T5013::professionalFromRecords, "professional"},
    {2, &CTaxData_T5013::businessIncome, &CTaxData_T5013::businessFromRecords, "business"},
    {3, &CTaxData_T5013::commissionIncome, &CTaxData_T5013::commissionFromRecords, "commission"},
    {4, &CTaxData_T5013::farmingIncome, &CTaxData_T5013::farmingFromRecords, "farming"},
    {6, &CTaxData_T5013::fishingIncome, &CTaxData_T5013::fishingFromRecords, "fishing"}};

// The records of a kind: whether any holds an amount, and the sum of their partner's incomes.
struct RecordsOfKind
{
    bool held = false;
    double incomes = 0.0;
};

RecordsOfKind recordsOf(const CTaxData_T5013 &form, int kind)
{
    RecordsOfKind out;
    for (int n = 1; n <= CTaxData_T5013::RecordCount; ++n) {
        if (form.recordKind(n) != kind)
            continue;
        const auto amounts = form.recordAmounts(n);
        out.held = out.held || std::any_of(amounts.cbegin(), amounts.cend(), [](double v) { return qvPresent(v); });
        out.incomes += form.recordIncome(n);
    }
    return out;
}

// A typed income that is not the records' sum.
bool differs(double typed, const RecordsOfKind &records)
{
    return records.held && qvPresent(typed) && qvPresent(typed - records.incomes);
}

} // namespace

CTaxData_T5013::CTaxData_T5013() : CTaxData_Form(38)
{
    recordLayout = kRecordLayout;
    record1Kind = RecordNotInUse;
    record2Kind = RecordNotInUse;
    record3Kind = RecordNotInUse;
    record4Kind = RecordNotInUse;
}

double CTaxData_T5013::GetTotalNonLossNetIncome() const
{
    double sum = 0.0;
    for (double v : {rentalIncome.value(), businessIncome.value(), professionalIncome.value(),
                     commissionIncome.value(), farmingIncome.value(), fishingIncome.value()})
        if (v > 0.0)
            sum += v;
    return sum;
}

int CTaxData_T5013::recordKind(int n) const
{
    switch (n) {
    case 1: return record1Kind;
    case 2: return record2Kind;
    case 3: return record3Kind;
    case 4: return record4Kind;
    default: return RecordNotInUse;
    }
}

std::array<double, CTaxData_T5013::AmountsPerRecord> CTaxData_T5013::recordAmounts(int n) const
{
#define QV_T5013_AMOUNTS(N)                                                                        \
    case N:                                                                                        \
        return {record##N##GrossIncome, record##N##NetIncome, record##N##ShareOfNetIncome,         \
                record##N##Cca, record##N##HomeExpenses, record##N##OtherExpenses};
    switch (n) {
    QV_T5013_AMOUNTS(1)
    QV_T5013_AMOUNTS(2)
    QV_T5013_AMOUNTS(3)
    QV_T5013_AMOUNTS(4)
    default: return {};
    }
#undef QV_T5013_AMOUNTS
}

CTaxData_T5013::PartnerIncome CTaxData_T5013::recordPartnerIncome(int n) const
{
    const auto a = recordAmounts(n);
    PartnerIncome out;
    const double beforeHome = a[2] - std::max(0.0, a[3]) - std::max(0.0, a[5]);
    const double home = std::max(0.0, a[4]);
    out.homeExpenses = std::clamp(beforeHome, 0.0, home);
    out.homeExpensesCarried = home - out.homeExpenses;
    out.income = beforeHome - out.homeExpenses;
    return out;
}

void CTaxData_T5013::collectFilingWarnings(QStringList &warnings)
{
    const QString name = partnershipName.value().trimmed();
    for (int n = 1; n <= RecordCount; ++n) {
        const double carried = recordPartnerIncome(n).homeExpensesCarried;
        if (isRecordInUse(n) && recordKind(n) != RecordKindOther && qvPresent(carried))
            warnings << QCoreApplication::translate("T5013", "The T5013 form of %1, partnership %2: %3 of the "
                                                             "business-use-of-home expenses is more than the income "
                                                             "left after the other expenses and cannot make or "
                                                             "increase a loss; it is carried forward to next year.")
                            .arg(name.isEmpty() ? QCoreApplication::translate("T5013", "a partnership") : name)
                            .arg(n)
                            .arg(carried, 0, 'f', 2);
    }
}

double CTaxData_T5013::recordIncome(int n) const
{
    return recordPartnerIncome(n).income;
}

int CTaxData_T5013::GetCountOfSfdRecords() const
{
    int count = 0;
    for (int n = 1; n <= RecordCount; ++n) {
        const int kind = recordKind(n);
        if (kind != RecordNotInUse && kind != RecordKindOther)
            ++count;
    }
    return count;
}

bool CTaxData_T5013::IsThisSFD(int part) const
{
    const int kind = recordKind(part + 1);
    return kind != RecordNotInUse && kind != RecordKindOther;
}

int CTaxData_T5013::ConvertToNetfile(quint8 mode, int part, NetfileGenObjParamStru &param) const
{
    Q_UNUSED(mode)
    if (!IsThisSFD(part))
        return 0;
    // Gross income, net income of the partnership, the partner's net income (the share less the
    // expenses that follow), capital cost allowance, the business-use-of-home expenses claimed
    // and other expenses, as the statements number them.
    static const int codes[AmountsPerRecord] = {8299, 9369, 9946, 9936, 9945, 9943};
    auto amounts = recordAmounts(part + 1);
    const PartnerIncome partner = recordPartnerIncome(part + 1);
    amounts[2] = partner.income;
    amounts[4] = partner.homeExpenses;
    for (int i = 0; i < AmountsPerRecord; ++i)
        if (const int rc = writeNetfileAmountLine(param, codes[i], amounts[size_t(i)], NetfileRule::Rounded))
            return rc;
    // Further statement lines the preparer entered for this part; the six above win.
    return writeStatementRows(param, sfdLines, part, codes, AmountsPerRecord);
}

int CTaxData_T5013::WriteFreeData(qint8 mode, int recordNumber, NetfileGenObjParamStru &param)
{
    return ConvertToNetfile(quint8(mode), recordNumber - 1, param);
}

int CTaxData_T5013::Calculate01()
{
    for (const IncomeKind &k : kIncomeKinds) {
        CFloatField &income = this->*k.income;
        CIntField &marker = this->*k.marker;
        const RecordsOfKind records = recordsOf(*this, k.kind);
        if (marker == IncomeKeptFromEarlierVersion) {
            if (differs(income, records))
                continue;
            if (!records.held) {
                // No record of the kind is left: the income is the typed one it always was.
                marker = IncomeTyped;
                continue;
            }
            // Made equal to the records' sum, or cleared: the records make it from now on.
        }
        if (records.held) {
            income = records.incomes;
            marker = IncomeFromRecords;
        } else if (marker != IncomeTyped) {
            // The last record of the kind went: its sum goes with it.
            income = 0.0;
            marker = IncomeTyped;
        }
    }
    return 0;
}

QVector<CTaxData_T5013::KeptIncome> CTaxData_T5013::incomesKeptFromEarlierVersion() const
{
    QVector<KeptIncome> out;
    for (const IncomeKind &k : kIncomeKinds) {
        const RecordsOfKind records = recordsOf(*this, k.kind);
        if ((this->*k.marker) == IncomeKeptFromEarlierVersion && differs(this->*k.income, records))
            out.append({k.name, (this->*k.income).value(), records.incomes});
    }
    return out;
}

QVector<int> CTaxData_T5013::sharesWithoutKind() const
{
    QVector<int> out;
    for (int n = 1; n <= RecordCount; ++n)
        if (recordKind(n) == RecordNotInUse && qvPresent(recordAmounts(n)[2]))
            out.append(n);
    return out;
}

int CTaxData_T5013::Serialize(quint32 version, const CString &text, MyDataStream &ar)
{
    const bool loading = !ar.IsStoring();
    const int rc = CTaxData_Form::Serialize(version, text, ar);
    // A payload from before the records leaves every new field at 0, which as a kind would put
    // all four records in use as rental partnerships.
    if (loading && rc == 0 && recordLayout == 0) {
        recordLayout = kRecordLayout;
        record1Kind = RecordNotInUse;
        record2Kind = RecordNotInUse;
        record3Kind = RecordNotInUse;
        record4Kind = RecordNotInUse;
    }
    // Before the records made the income, the typed income alone counted: one that is not the
    // records' sum is the preparer's figure and stays. An empty one leaves the records to count.
    if (loading && rc == 0 && !lastReadHeld(QStringLiteral("rentalFromRecords"))) {
        for (const IncomeKind &k : kIncomeKinds)
            if (differs(this->*k.income, recordsOf(*this, k.kind)))
                this->*k.marker = IncomeKeptFromEarlierVersion;
    }
    return rc;
}
