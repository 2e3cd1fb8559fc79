#include "slipcodes.h"

#include "cfield.h"
#include "taxamount.h"

#include <QLatin1String>

namespace slipcodes {
namespace {

// T4: other information codes of 2020.
const SlipCode kT4[] = {
    {30, "Housing, board and lodging"},
    {31, "Special work site"},
    {32, "Travel in a prescribed zone"},
    {33, "Medical travel assistance"},
    {34, "Personal use of employer's automobile or motor vehicle"},
    {36, "Interest-free and low-interest loans"},
    {37, "Employee home-relocation loan deduction"},
    {38, "Security options benefits"},
    {39, "Security options deduction 110(1)(d)"},
    {40, "Other taxable allowances and benefits"},
    {41, "Security options deduction 110(1)(d.1)"},
    {42, "Employment commissions"},
    {43, "Canadian Armed Forces personnel and police deduction"},
    {53, "Deferred security option benefits"},
    {57, "Employment income - March 15 to May 9"},
    {58, "Employment income - May 10 to July 4"},
    {59, "Employment income - July 5 to August 29"},
    {60, "Employment income - August 30 to September 26"},
    {66, "Eligible retiring allowances"},
    {67, "Non-eligible retiring allowances"},
    {68, "Indian (exempt) eligible retiring allowances"},
    {69, "Indian (exempt) non-eligible retiring allowances"},
    {70, "Municipal officer's expense allowance"},
    {71, "Indian (exempt) employment income"},
    {72, "Section 122.3 income - employment outside Canada"},
    {73, "Number of days outside Canada"},
    {74, "Past service contributions for 1989 or earlier years while a contributor"},
    {75, "Past service contributions for 1989 or earlier years while not a contributor"},
    {77, "Workers' compensation benefits repaid to the employer"},
    {78, "Fishers - Gross income"},
    {79, "Fishers - Net partnership amount"},
    {80, "Fishers - Shareperson amount"},
    {81, "Placement or employment agency workers"},
    {82, "Taxi drivers and drivers of other passenger-carrying vehicles"},
    {83, "Barbers or hairdressers"},
    {85, "Employee-paid premiums for private health services plans"},
    {86, "Security options election"},
    {87, "Emergency services volunteer exempt amount"},
    {88, "Indian (exempt) self-employment income"},
};

// T4A: the boxes of the "other information" area of 2020 (the six boxes printed at the top of
// the slip, 016 to 048, also carry codes there when a payer reports them in that area).
const SlipCode kT4A[] = {
    {16, "Pension or superannuation"},
    {18, "Lump-sum payments"},
    {20, "Self-employed commissions"},
    {22, "Income tax deducted"},
    {24, "Annuities"},
    {26, "Eligible retiring allowances"},
    {27, "Non-eligible retiring allowances"},
    {28, "Other income"},
    {30, "Patronage allocations"},
    {32, "Registered pension plan contributions (past service)"},
    {34, "Pension adjustment"},
    {36, "Plan registration number"},
    {40, "RESP accumulated income payments"},
    {42, "RESP educational assistance payments"},
    {46, "Charitable donations"},
    {48, "Fees for services"},
    {102, "Lump-sum payments - non-resident services transferred under paragraph 115(1)(a)"},
    {104, "Research grants"},
    {105, "Scholarships, bursaries, fellowships, artists' project grants and prizes"},
    {106, "Death benefits"},
    {107, "Payments from a wage-loss replacement plan"},
    {108, "Lump-sum payments from a registered pension plan that you cannot transfer"},
    {109, "Periodic payments from an unregistered plan"},
    {110, "Lump-sum payments accrued to December 31, 1971"},
    {111, "Income averaging annuity contract"},
    {115, "Deferred profit sharing plan annuity or instalment payments"},
    {116, "Medical travel assistance"},
    {117, "Loan benefits"},
    {118, "Medical premium benefits"},
    {119, "Premiums paid to a group term life insurance plan"},
    {122, "Lump-sum payments from a pooled registered pension plan that you cannot transfer"},
    {123, "Payments from a revoked deferred profit sharing plan"},
    {124, "Board and lodging at special work sites"},
    {125, "Disability benefits paid out of a superannuation or pension plan"},
    {126, "Pre-1990 past service contributions while a contributor"},
    {127, "Veterans' benefits"},
    {128, "Veterans' benefits eligible for pension splitting"},
    {129, "Tax deferred cooperative shares"},
    {130, "Apprenticeship incentive grant or apprenticeship completion grant"},
    {131, "Registered disability savings plan"},
    {132, "Wage Earner Protection Program"},
    {133, "Variable pension benefits"},
    {134, "Tax-free savings account (TFSA) taxable amount"},
    {135, "Recipient-paid premiums for private health services plans"},
    {136, "Parents of murdered or missing children grant"},
    {142, "Indian (exempt) income - eligible retiring allowances"},
    {143, "Indian (exempt) income - non-eligible retiring allowances"},
    {144, "Indian (exempt) income - other income"},
    {146, "Indian (exempt) income - pension or superannuation"},
    {148, "Indian (exempt) income - lump-sum payments"},
    {150, "Labour adjustment benefits"},
    {152, "Supplementary unemployment benefit plan qualified under the Income Tax Act"},
    {154, "Cash award or prize from payer"},
    {156, "Bankruptcy settlement"},
    {158, "Lump-sum payments that you cannot roll over"},
    {162, "Pre-1990 past service contributions while not a contributor"},
    {180, "Lump-sum payments from an unregistered plan"},
    {190, "Lump-sum payments from an unregistered plan (non-resident)"},
    {194, "Pooled registered pension plan payments"},
    {195, "Indian (exempt) income - pooled registered pension plan payments"},
    {196, "Tuition assistance for adult basic education"},
    {197, "Canada emergency response benefit (CERB)"},
    {198, "Canada emergency student benefit (CESB)"},
    {199, "CESB for students with disabilities or with dependants"},
    {200, "Provincial/territorial COVID-19 financial assistance payments"},
    {201, "Repayment of COVID-19 financial assistance payments"},
    {202, "Canada recovery benefit (CRB)"},
    {203, "Canada recovery sickness benefit (CRSB)"},
    {204, "Canada recovery caregiving benefit (CRCB)"},
};

struct Table
{
    int slipType;
    const SlipCode *codes;
    int count;
};

template <int N>
constexpr Table table(int slipType, const SlipCode (&c)[N])
{
    return {slipType, c, N};
}

const Table kTables[] = {table(1, kT4), table(2, kT4A)};

const Table *find(int slipType)
{
    for (const Table &t : kTables)
        if (t.slipType == slipType)
            return &t;
    return nullptr;
}

const SlipCode *findCode(int slipType, int code)
{
    const Table *t = find(slipType);
    if (!t)
        return nullptr;
    for (int i = 0; i < t->count; ++i)
        if (t->codes[i].code == code)
            return &t->codes[i];
    return nullptr;
}

// Short names by ENUMTYPE_SLIP (1 to 25; 12 is not used).
const char *const kSlipNames[] = {nullptr, "T4", "T4A", "T4A(P)", "T4RSP", "T4E", "T4A(OAS)",
                                  "T4RIF", "T5", "T3", "T5003", "T5007", nullptr, "T5013",
                                  "T4PS", "T4A-RCA", "T5006", "RC62", "RC210", "T5008",
                                  "RRSP receipt", "Manitoba shelter benefit", "PRPP", "T1204",
                                  "NR4", "T2202"};

} // namespace

const SlipCode *codes(int slipType, int *count)
{
    const Table *t = find(slipType);
    if (count)
        *count = t ? t->count : 0;
    return t ? t->codes : nullptr;
}

QList<int> codeList(int slipType)
{
    QList<int> out;
    int n = 0;
    const SlipCode *c = codes(slipType, &n);
    for (int i = 0; i < n; ++i)
        out.append(c[i].code);
    return out;
}

bool hasCodes(int slipType)
{
    return find(slipType) != nullptr;
}

bool isKnownCode(int slipType, int code)
{
    return findCode(slipType, code) != nullptr;
}

QString codeName(int slipType, int code)
{
    const SlipCode *c = findCode(slipType, code);
    return c ? QString::fromUtf8(c->name) : QString();
}

QString codeLabel(int slipType, int code)
{
    const SlipCode *c = findCode(slipType, code);
    const QString number = slipType == 2
                               ? QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'))
                               : QString::number(code);
    return c ? number + QLatin1String(" - ") + QString::fromUtf8(c->name) : number;
}

QString slipName(int slipType)
{
    const int n = int(sizeof kSlipNames / sizeof kSlipNames[0]);
    if (slipType < 0 || slipType >= n || !kSlipNames[slipType])
        return QString();
    return QString::fromLatin1(kSlipNames[slipType]);
}

int checkCodes(int slipType, const QString &issuer, const CRowListField &rows, QStringList &messages)
{
    int added = 0;
    for (const CFormRow &row : rows.rows()) {
        const int code = row.number;
        if (isKnownCode(slipType, code) || (code == 0 && !qvPresent(row.at(0))))
            continue;
        const QString who = issuer.trimmed().isEmpty() ? QString()
                                                       : QStringLiteral(" from %1").arg(issuer.trimmed());
        messages << QStringLiteral("The %1 slip%2 has other information code %3, which is not a "
                                   "2020 %1 code: check the code on the slip.")
                        .arg(slipName(slipType), who, codeLabel(slipType, code));
        ++added;
    }
    return added;
}

} // namespace slipcodes
