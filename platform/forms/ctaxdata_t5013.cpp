#include "ctaxdata_t5013.h"

#include "mydatastream.h"
#include "netfilegenobjparamstru.h"
#include "taxamount.h"

#include <algorithm>

QV_DEFINE_SCHEMA(CTaxData_T5013, QV_FIELDS_CTaxData_T5013)

namespace {

// Payloads written since the partnership records exist carry this in recordLayout.
constexpr int kRecordLayout = 1;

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
    // Gross income, net income of the partnership, the partner's share, capital cost allowance,
    // business-use-of-home expenses and other expenses, as the statements number them.
    static const int codes[AmountsPerRecord] = {8299, 9369, 9946, 9936, 9945, 9943};
    const auto amounts = recordAmounts(part + 1);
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
    struct Kind
    {
        int kind; // the records' kind of income
        CFloatField *income;
        CIntField *marker;
    };
    const Kind kinds[] = {{0, &rentalIncome, &rentalFromRecords},          {1, &professionalIncome, &professionalFromRecords},
                          {2, &businessIncome, &businessFromRecords},      {3, &commissionIncome, &commissionFromRecords},
                          {4, &farmingIncome, &farmingFromRecords},        {6, &fishingIncome, &fishingFromRecords}};
    for (const Kind &k : kinds) {
        bool held = false;
        double shares = 0.0;
        for (int n = 1; n <= RecordCount; ++n) {
            if (recordKind(n) != k.kind)
                continue;
            const auto amounts = recordAmounts(n);
            held = held || std::any_of(amounts.cbegin(), amounts.cend(), [](double v) { return qvPresent(v); });
            shares += amounts[2];
        }
        if (held) {
            *k.income = shares;
            *k.marker = 1;
        } else if (*k.marker != 0) {
            // The last record of the kind went: its sum goes with it.
            *k.income = 0.0;
            *k.marker = 0;
        }
    }
    return 0;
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
    return rc;
}
