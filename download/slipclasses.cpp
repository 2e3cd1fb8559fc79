// The tables of the eighteen downloaded slip classes.

#include "slipclassinfo.h"

#include <cstring>

#define M(m) static_cast<SlipMemberPtr>(&C::m)
// Members read from a box, from a name suffix, or from a box whose element name has a suffix.
#define BOX(n) SlipMemberSource{M(box##n), #n, nullptr}
#define NAME(m, suffix) SlipMemberSource{M(m), nullptr, suffix}
#define BOXNAME(m, n, suffix) SlipMemberSource{M(m), n, suffix}
// Summary lines: of a member, with the default that hides it, or of a box's text.
#define LINE(m, label) SlipHtmlLine{M(m), nullptr, label, ""}
#define LINE0(m, label) SlipHtmlLine{M(m), nullptr, label, "0"}
#define BOXLINE(n, label) SlipHtmlLine{nullptr, n, label, ""}
// Copy steps.
#define TEXT(key, m) SlipCopyStep{SlipCopyOp::Text, key, M(m), nullptr, nullptr, 0}
#define PROV(key, m) SlipCopyStep{SlipCopyOp::Province, key, M(m), nullptr, nullptr, 0}
#define AMT(key, n) SlipCopyStep{SlipCopyOp::BoxAmount, key, nullptr, n, nullptr, 0}
#define NUM(key, m) SlipCopyStep{SlipCopyOp::Number, key, M(m), nullptr, nullptr, 0}
#define NUMBOX(n) SlipCopyStep{SlipCopyOp::Number, "box" #n, M(box##n), nullptr, nullptr, 0}
#define IND(key, m) SlipCopyStep{SlipCopyOp::Indicator, key, M(m), nullptr, nullptr, 0}
#define BOXTEXT(key, n) SlipCopyStep{SlipCopyOp::BoxText, key, nullptr, n, nullptr, 0}
#define SETINT(key, v) SlipCopyStep{SlipCopyOp::SetInt, key, nullptr, nullptr, nullptr, v}
#define FLAGGED(key, n, flag) SlipCopyStep{SlipCopyOp::BoxAmountFlagged, key, nullptr, n, flag, 0}
#define OTHER(n) SlipCopyStep{SlipCopyOp::OtherInfo, "otherInfo", nullptr, n, nullptr, 0}
#define OTHERREST SlipCopyStep{SlipCopyOp::OtherInfoRest, "otherInfo", nullptr, nullptr, nullptr, 0}
#define CALC SlipCopyStep{SlipCopyOp::Calculate, nullptr, nullptr, nullptr, nullptr, 0}

namespace {

QMap<QByteArray, QByteArray> labelMap(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    QMap<QByteArray, QByteArray> m;
    for (const auto &r : rows)
        m.insert(QByteArray(r.first), QByteArray(r.second));
    return m;
}

} // namespace

// ---- T4 ----
TaxSlipT4::TaxSlipT4() : TaxSlip(info()) {}
const SlipClassInfo &TaxSlipT4::info()
{
    using C = TaxSlipT4;
    static const SlipClassInfo i{
        "T4Slip", 1, "CSlipData_T4", SlipReadPattern::BoxFirst,
        {NAME(employerName, "EmployerName"), SlipMemberSource{M(province), "10", nullptr},
         BOXNAME(cppQppExemptCode, "28", "CPPQPPExemptCode"),
         BOXNAME(eiExemptCode, "28", "EmploymentInsurancePremiumExemptCode"),
         BOXNAME(ppipExemptCode, "28", "ProvincialParentalInsurancePlanExemptCode")},
        {LINE(employerName, "Employer"), LINE(province, "Box 10 - Province"),
         LINE0(cppQppExemptCode, "Box 28 - CPP/QPP exempt"), LINE0(eiExemptCode, "Box 28 - EI exempt"),
         LINE0(ppipExemptCode, "Box 28 - PPIP exempt")},
        false,
        {TEXT("issuer", employerName), PROV("province", province), AMT("box14", "14"), AMT("box16", "16"),
         AMT("box17", "17"), AMT("box18", "18"), AMT("box20", "20"), AMT("box22", "22"),
         FLAGGED("box24", "24", "box24Flag"), FLAGGED("box26", "26", "box26Flag"),
         IND("box28cpp", cppQppExemptCode), IND("box28ei", eiExemptCode), OTHER("30"), OTHER("42"),
         AMT("box44", "44"), AMT("box46", "46"), AMT("box52", "52"), AMT("box55", "55"), OTHER("57"),
         OTHER("58"), OTHER("59"), OTHER("60"), OTHER("66"), OTHER("67"), OTHER("71"), OTHER("87"),
         AMT("box56", "56"), IND("box28ppip", ppipExemptCode), OTHERREST},
        labelMap({{"14", "Box 14 - Employment income"},
                  {"16", "Box 16 - CPP Contribution"},
                  {"17", "Box 17 - QPP Contribution"},
                  {"18", "Box 18 - EI Premium Amount"},
                  {"20", "Box 20 - RPP Contribution"},
                  {"22", "Box 22 - Income Tax Deducted"},
                  {"24", "Box 24 - EI Insurable Earning"},
                  {"26", "Box 26 - CPP/QPP Pensionable Earning"},
                  {"30", "Box 30 - Housing, board and lodging"},
                  {"42", "Box 42 - Employment Commissions"},
                  {"44", "Box 44 - Union Due"},
                  {"46", "Box 46 - Charitable Donation"},
                  {"52", "Box 52 - Pension Adjustment"},
                  {"55", "Box 55 - Quebec PPIP premium"},
                  {"56", "Box 56 - Quebec PPIP insurable earning"},
                  {"57", "Box 57 - Period 1/2 income"},
                  {"58", "Box 58 - Period 3/4 income"},
                  {"59", "Box 59 - Period 5/6 income"},
                  {"60", "Box 60 - Period 7 income"},
                  {"66", "Box 66 - Eligible retiring allowance"},
                  {"67", "Box 67 - Non-eligible retiring allowance"},
                  {"71", "Box 71 - Indian Exempt Income Employment Amount"},
                  {"87", "Box 87 - Volunteer firefighter exempt Amount"},
                  {"88", "Box 88 - Indian self-employment"}})};
    return i;
}

// ---- T4A ----
TaxSlipT4A::TaxSlipT4A() : TaxSlip(info()) {}
const SlipClassInfo &TaxSlipT4A::info()
{
    using C = TaxSlipT4A;
    static const SlipClassInfo i{
        "T4ASlip", 2, "TaxData_Slip_T4A", SlipReadPattern::NameNoBox,
        {NAME(payerName, "PayerName")},
        {LINE(payerName, "Payer")},
        true,
        {TEXT("issuer", payerName), AMT("box016", "16"), AMT("box018", "18"), AMT("box020", "20"),
         AMT("box022", "22"), AMT("box024", "24"), OTHER("28"), OTHER("30"), OTHER("32"), OTHER("34"),
         OTHER("40"), OTHER("42"), OTHER("46"), AMT("box048", "48"), OTHER("104"), OTHER("105"),
         OTHER("106"), OTHER("107"), OTHER("109"), OTHER("118"), OTHER("119"), OTHER("124"),
         OTHER("125"), OTHER("127"), OTHER("128"), OTHER("131"), OTHER("135"), OTHER("196"),
         OTHER("197"), OTHER("198"), OTHER("199"), OTHER("200"), OTHER("202"), OTHER("203"),
         OTHER("204"), OTHERREST},
        labelMap({{"16", "Box 16 - Pension Superannuation Payment"},
                  {"18", "Box 18 - Lumpsum Payment"},
                  {"20", "Box 20 - Self-employment commission"},
                  {"22", "Box 22 - Income Tax Deducted"},
                  {"24", "Box 24 - Annuity Income Amount"},
                  {"28", "Box 28 - Other Income"},
                  {"30", "Box 30 - Patronage allocations"},
                  {"32", "Box 32 - Registered pension plan contribution (past service)"},
                  {"34", "Box 34 - Pension adjustment"},
                  {"40", "Box 40 - RESP accumulated income payments"},
                  {"42", "Box 42 - RESP educational assisstance payments"},
                  {"46", "Box 46 - Charitable Donation Amount"},
                  {"48", "Box 48 - Fees for services"},
                  {"104", "Box 104 - Research grants"},
                  {"105", "Box 105 - Scholarships, bursaries"},
                  {"106", "Box 106 - Death benefits"},
                  {"107", "Box 107 - Payments from a wage-loss replacement plan"},
                  {"109", "Box 109 - Periodic payments from unregistered plan"},
                  {"118", "Box 118 - Medical premium benefits"},
                  {"119", "Box 119 - Premium paid to group life insurance plan"},
                  {"124", "Box 124 - Board and lodging at special work sites"},
                  {"125", "Box 125 - Disability benefits paid out of a pension plan"},
                  {"128", "Box 128 - Veterans' benefits eligible for pension splitting"},
                  {"131", "Box 131 - RDSP Income"},
                  {"135", "Box 135 - Premium paid for health plan"},
                  {"196", "Box 196 - Tuition assistance for adult basic education"},
                  {"197", "Box 197 - CERB amount"},
                  {"198", "Box 198 - CESB amount"},
                  {"199", "Box 199 - CEB amount"},
                  {"200", "Box 200 - Prov. Covid-10 support"},
                  {"202", "Box 202 - CRB amount"},
                  {"203", "Box 203 - CRSB amount"},
                  {"204", "Box 204 - CRCB amount"}})};
    return i;
}

// ---- T4A(P) ----
TaxSlipT4AP::TaxSlipT4AP() : TaxSlip(info()) {}
const SlipClassInfo &TaxSlipT4AP::info()
{
    using C = TaxSlipT4AP;
    static const SlipClassInfo i{
        "T4APSlip", 3, "CSlipData_T4AP", SlipReadPattern::BoxFirst,
        {BOX(13), BOX(14), BOX(15), BOX(16), BOX(17), BOX(18), BOX(19), BOX(20), BOX(21), BOX(22), BOX(23)},
        {LINE(box13, "Box 13 - Effective Date"), LINE(box14, "Box 14 - Retirement Benefit Amount"),
         LINE(box15, "Box 15 - Survivor Benefit Amount"), LINE(box16, "Box 16 - Disability Benefit Amount"),
         LINE(box17, "Box 17 - Child Benefit Amount"), LINE(box18, "Box 18 - Death Benefit Amount"),
         LINE(box19, "Box 19 - Post-retirement Benefit Amount"), LINE(box20, "Box 20 - Taxable Benefit Amount"),
         LINE(box21, "Box 21 - Number of Disability Month"), LINE(box22, "Box 22 - Income Tax Deducted"),
         LINE(box23, "Box 23 - Number of Retirement Month")},
        true,
        {NUMBOX(14), NUMBOX(15), NUMBOX(16), NUMBOX(17), NUMBOX(18), NUMBOX(19), NUMBOX(20), NUMBOX(21),
         NUMBOX(22), NUMBOX(23)},
        {}};
    return i;
}

// ---- T4RSP ----
TaxSlipT4RSP::TaxSlipT4RSP() : TaxSlip(info()) {}
const SlipClassInfo &TaxSlipT4RSP::info()
{
    using C = TaxSlipT4RSP;
    static const SlipClassInfo i{
        "T4RSPSlip", 4, "TaxData_Slip_T4RSP", SlipReadPattern::BoxFirst,
        {NAME(payerName, "PayerName"), BOX(16), BOX(18), BOX(20), BOX(22), BOX(24), BOX(25), BOX(26),
         BOX(27), BOX(28), BOX(30), BOX(34), BOX(35)},
        {LINE(payerName, "Payer"), LINE(box16, "Box 16 - RRSP Annuity Income Amount"),
         LINE(box18, "Box 18 - Refund of Premiums"), LINE(box20, "Box 20 - Refund of Excess Contributions"),
         LINE(box22, "Box 22 - RRSP Withdrawal Amount"), LINE(box24, "Box 24 - RRSP Spouse Contribution"),
         LINE(box25, "Box 25 - LLP Withdrawl"), LINE(box26, "Box 26 - Amounts Deemed Received on Deregistration"),
         LINE(box27, "Box 27 - HBP Withdrawl"), LINE(box28, "Box 28 - Other Income or Deductions"),
         LINE(box30, "Box 30 - Income Tax Deducted"), LINE(box34, "Box 34 - Amounts deemed received on death"),
         LINE(box35, "Box 35 - Transfers on Breakdown of Marriage or Common-law part")},
        true,
        {TEXT("issuer", payerName), NUMBOX(16), NUMBOX(18), NUMBOX(20), NUMBOX(22), IND("box24", box24),
         NUMBOX(25), NUMBOX(26), NUMBOX(27), NUMBOX(28), NUMBOX(30), NUMBOX(34), NUMBOX(35)},
        {}};
    return i;
}

// ---- T4E ----
TaxSlipT4E::TaxSlipT4E() : TaxSlip(info()) {}
const SlipClassInfo &TaxSlipT4E::info()
{
    using C = TaxSlipT4E;
    static const SlipClassInfo i{
        "T4ESlip", 5, "TaxData_Slip_T4E", SlipReadPattern::BoxFirst,
        {BOX(7), BOX(14), BOX(15), BOX(17), BOX(18), BOX(20), BOX(21), BOX(22), BOX(23), BOX(26), BOX(27),
         BOX(30), BOX(33)},
        {LINE(box7, "Box 7 - Repayment Rate (%25)"), LINE(box14, "Box 14 - EI Benefit Payment Amount"),
         LINE(box15, "Box 15 - Regular EI Benefit Payment"), LINE(box17, "Box 17 - EI Support Payment"),
         LINE(box18, "Box 18 - Tax Exempt EI Amount"), LINE(box20, "Box 20 - Taxable Tuition Assistance Amount"),
         LINE(box21, "Box 21 - Non-Taxable Tuition Assistance Amount"), LINE(box22, "Box 22 - Income Tax Deducted"),
         LINE(box23, "Box 23 - Quebec Income Tax Deducted"), LINE(box26, "Box 26 - EI Overpayment Repayment"),
         LINE(box27, "Box 27 - Income Tax Deducted Reversal Amount"), LINE(box30, "Box 30 - EI Repayment Amount"),
         LINE(box33, "Box 33 - Consolidated Revenue Fund Payment Amount")},
        true,
        {NUMBOX(7), NUMBOX(14), SETINT("box7Flag", 1), NUMBOX(15), NUMBOX(17), NUMBOX(18), NUMBOX(20),
         NUMBOX(21), NUMBOX(22), NUMBOX(23), NUMBOX(30), NUMBOX(33), AMT("box24", "24")},
        {}};
    return i;
}

// ---- T4A(OAS) ----
TaxSlipT4AOAS::TaxSlipT4AOAS() : TaxSlip(info()) {}
const SlipClassInfo &TaxSlipT4AOAS::info()
{
    using C = TaxSlipT4AOAS;
    static const SlipClassInfo i{
        "T4AOASSlip", 6, "CSlipData_T4AOAS", SlipReadPattern::BoxFirst,
        {BOX(18), BOX(19), BOX(20), BOX(21), BOX(22), BOX(23)},
        {LINE(box18, "Box 18 - Net OAS Payment"), LINE(box19, "Box 19 - Gross OAS Payment"),
         LINE(box20, "Box 20 - Overpayment Recovered"), LINE(box21, "Box 21 - OAS Net Supplement"),
         LINE(box22, "Box 22 - Income Tax Deducted"), LINE(box23, "Box 23 - Quebec Income Tax Deducted")},
        true,
        {NUMBOX(18), NUMBOX(19), NUMBOX(20), NUMBOX(21), NUMBOX(22), NUMBOX(23)},
        {}};
    return i;
}

// ---- T4RIF ----
TaxSlipT4RIF::TaxSlipT4RIF() : TaxSlip(info()) {}
const SlipClassInfo &TaxSlipT4RIF::info()
{
    using C = TaxSlipT4RIF;
    static const SlipClassInfo i{
        "T4RIFSlip", 7, "CSlipData_T4RIF", SlipReadPattern::BoxFirst,
        {NAME(payerName, "PayerName"), BOX(16), BOX(18), BOX(20), BOX(22), BOX(24), BOX(26), BOX(28)},
        {LINE(payerName, "Payer"), LINE(box16, "Box 16 - RIF Taxable Payment Amount"),
         LINE(box18, "Box 18 - Deceased Amount"), LINE(box20, "Box 20 - Deregistration Amount"),
         LINE(box22, "Box 22 - Other Income Deduction Amount"), LINE(box24, "Box 24 - RIF Excess Payment Amount"),
         LINE0(box26, "Box 26 - Spousal RRIF"), LINE(box28, "Box 28 - Income Tax Deducted Amount")},
        true,
        {TEXT("issuer", payerName), NUMBOX(16), NUMBOX(18), NUMBOX(20), NUMBOX(22), NUMBOX(24), NUMBOX(28)},
        {}};
    return i;
}

// ---- T5 ----
TaxSlipT5::TaxSlipT5() : TaxSlip(info()) {}
const SlipClassInfo &TaxSlipT5::info()
{
    using C = TaxSlipT5;
    static const SlipClassInfo i{
        "T5Slip", 8, "TaxData_Slip_T5", SlipReadPattern::NameNoBox,
        {NAME(payerName, "PayerName")},
        {LINE(payerName, "Payer")},
        true,
        {TEXT("issuer", payerName), AMT("box10", "10"), AMT("box11", "11"), AMT("box12", "12"),
         AMT("box13", "13"), AMT("box14", "14"), AMT("box15", "15"), AMT("box16", "16"), AMT("box17", "17"),
         AMT("box18", "18"), AMT("box24", "24"), AMT("box25", "25"), AMT("box26", "26"), AMT("box19", "19"),
         CALC},
        labelMap({{"10", "Box 10 - Actual Amount of Dividends Other Than Eligible Dividends"},
                  {"11", "Box 11 - Taxable Amount of Dividends Other Than Eligible Dividends"},
                  {"12", "Box 12 - Dividend tax credit for Dividends other than eligible dividends"},
                  {"13", "Box 13 - Canadian Interest Amount"},
                  {"14", "Box 14 - Other income from Canadian sources"},
                  {"15", "Box 15 - Foreign income"},
                  {"16", "Box 16 - Foreign income tax paid"},
                  {"17", "Box 17 - Royalties from Canadian sources"},
                  {"18", "Box 18 - Capital Gains dividends Amount"},
                  {"24", "Box 24 - Actual Amount of Eligible Dividends"},
                  {"25", "Box 25 - Taxable Amount of Eligible Dividends"},
                  {"26", "Box 26 - Dividend tax credit for eligible dividends"},
                  {"27", "Box 27 - Currency"}})};
    return i;
}

// ---- T3 ----
TaxSlipT3::TaxSlipT3() : TaxSlip(info()) {}
const SlipClassInfo &TaxSlipT3::info()
{
    using C = TaxSlipT3;
    static const SlipClassInfo i{
        "T3Slip", 9, "TaxData_Slip_T3", SlipReadPattern::BoxFirst,
        {NAME(trustName, "TrustName"), BOX(21), BOX(23), BOX(25), BOX(26), BOX(30), BOX(32), BOX(34), BOX(39),
         BOX(49), BOX(50), BOX(51)},
        {LINE(trustName, "Trust Name"), LINE(box21, "Box 21 - Post Budget Capital Gain"),
         LINE(box23, "Box 23 - Actual Amount of Dividends Other Than Eligible Dividend"),
         LINE(box25, "Box 25 - Foreign Non-Business Income Amount"), LINE(box26, "Box 26 - Other Income"),
         LINE(box30, "Box 30 - Deductible Capital Gain"),
         LINE(box32, "Box 32 - Taxable Amount of Dividends Other Than Eligible Dividend"),
         LINE(box34, "Box 34 - Foreign Non-Business Income Tax Paid"),
         LINE(box39, "Box 39 - Federal Dividend Tax Credit From Other Than Eligible Dividend"),
         LINE(box49, "Box 49 - Actual Amount of Dividends Eligible Dividend"),
         LINE(box50, "Box 50 - Taxable Amount of Dividends Eligible Dividend"),
         LINE(box51, "Box 51 - Federal Dividend Tax Credit From Eligible Dividend")},
        true,
        {TEXT("issuer", trustName), NUMBOX(21), NUMBOX(23), NUMBOX(25), NUMBOX(26), NUMBOX(30), NUMBOX(32),
         NUMBOX(34), NUMBOX(39), NUMBOX(49), NUMBOX(50), NUMBOX(51), AMT("box22", "22"), AMT("box24", "24"),
         AMT("box31", "31"), AMT("box33", "33"), AMT("box35", "35"), CALC},
        {}};
    return i;
}

// ---- T5007 ----
TaxSlipT5007::TaxSlipT5007() : TaxSlip(info()) {}
const SlipClassInfo &TaxSlipT5007::info()
{
    using C = TaxSlipT5007;
    static const SlipClassInfo i{
        "T5007Slip", 11, "CSlipData_T5007", SlipReadPattern::BoxFirst,
        {NAME(payerName, "PayerName"), BOX(10), BOX(11)},
        {LINE(payerName, "Payer"), LINE(box10, "Box 10 - Worker Compensation Benefit Amount"),
         LINE(box11, "Box 11 - Social Assistance Payments of Provincial or Territorial Supplements")},
        true,
        {TEXT("issuer", payerName), NUMBOX(10), NUMBOX(11)},
        {}};
    return i;
}

// ---- RC62 ----
TaxSlipRC62::TaxSlipRC62() : TaxSlip(info()) {}
const SlipClassInfo &TaxSlipRC62::info()
{
    using C = TaxSlipRC62;
    static const SlipClassInfo i{
        "RC62Slip", 17, "TaxData_Slip_RC62", SlipReadPattern::BoxFirst,
        {BOX(10), BOX(12)},
        {LINE(box10, "Box 10 - UCCB Payment Amount"), LINE(box12, "Box 12 - UCCB Repayment Amount")},
        true,
        {NUMBOX(10), NUMBOX(12)},
        {}};
    return i;
}

// ---- RC210 ----
TaxSlipRC210::TaxSlipRC210() : TaxSlip(info()) {}
const SlipClassInfo &TaxSlipRC210::info()
{
    using C = TaxSlipRC210;
    static const SlipClassInfo i{
        "RC210Slip", 18, "CSlipData_RC210", SlipReadPattern::BoxFirst,
        {BOX(10)},
        {LINE(box10, "Box 10 - WITB Advance Payment Amount")},
        true,
        {NUMBOX(10)},
        {}};
    return i;
}

// ---- T5008 ----
TaxSlipT5008::TaxSlipT5008() : TaxSlip(info()) {}
const SlipClassInfo &TaxSlipT5008::info()
{
    using C = TaxSlipT5008;
    static const SlipClassInfo i{
        "T5008Slip", 19, nullptr, SlipReadPattern::BoxFirst,
        {NAME(issuerName, "IssuerName"), BOX(11), BOX(13), BOX(15), BOX(16), BOX(17), BOX(18), BOX(19), BOX(20),
         BOX(21), BOX(22), BOX(23)},
        {LINE(issuerName, "Issuer Name"), LINE(box11, "Box 11 - Recipient Type"),
         LINE(box13, "Box 13 - Currency Code"), LINE(box15, "Box 15 - Type code of securities"),
         LINE(box16, "Box 16 - Quantity of securities"), LINE(box17, "Box 17 - Identification of securities"),
         LINE(box18, "Box 18 - CUSIP/ISIN number"), LINE(box19, "Box 19 - Security Face Value Amount"),
         LINE(box20, "Box 20 - Security Book Value Amount"), LINE(box21, "Box 21 - Security Settlement Amount"),
         LINE(box22, "Box 22 - Type code of securities received on settlement"),
         LINE(box23, "Box 23 - Quantify of securities received on settlement")},
        true,
        {},
        {}};
    return i;
}

// ---- RRSP contribution receipt ----
TaxSlipRRSPReceipt::TaxSlipRRSPReceipt() : TaxSlip(info()) {}
const SlipClassInfo &TaxSlipRRSPReceipt::info()
{
    using C = TaxSlipRRSPReceipt;
    static const SlipClassInfo i{
        "RRSPContributionReceiptSlip", 20, nullptr, SlipReadPattern::NameAny,
        {NAME(issuerName, "IssuerName"), NAME(rrspNumber, "RRSPNumber"),
         NAME(rrspContractNumber, "RRSPContractNumber"),
         NAME(spouseContributionIndicator, "RRSPSpouseContributionIndicator"),
         NAME(priorYearContributionAmount, "PriorYearRRSPContributionAmount"),
         NAME(currentYearContributionAmount, "CurrentYearRRSPContributionAmount")},
        {LINE(issuerName, "Issuer Name"), LINE(rrspNumber, "RRSP Number"),
         LINE(rrspContractNumber, "RRSP Contract Number"),
         LINE0(spouseContributionIndicator, "Spouse RRSP Contribution Indicator"),
         LINE(priorYearContributionAmount, "Prior Year RRSP Contribution Amount"),
         LINE(currentYearContributionAmount, "Current Year RRSP Contribution Amount")},
        true,
        {},
        {}};
    return i;
}

// ---- Manitoba shelter benefit ----
TaxSlipMBRentalAssistSlip::TaxSlipMBRentalAssistSlip() : TaxSlip(info()) {}
const SlipClassInfo &TaxSlipMBRentalAssistSlip::info()
{
    using C = TaxSlipMBRentalAssistSlip;
    static const SlipClassInfo i{
        "ManitobaRentAssistSlip", 21, "TaxData_Slip_MBShelterAssist", SlipReadPattern::NameAny,
        {NAME(payerName, "PayerName"), NAME(shelterBenefitAmount, "ManitobaShelterBenefitAmount")},
        {LINE(payerName, "Payer Name"), LINE(shelterBenefitAmount, "Allowance Amount")},
        true,
        {TEXT("issuer", payerName), NUM("box10", shelterBenefitAmount)},
        {}};
    return i;
}

// ---- PRPP ----
TaxSlipPRPP::TaxSlipPRPP() : TaxSlip(info()) {}
const SlipClassInfo &TaxSlipPRPP::info()
{
    using C = TaxSlipPRPP;
    static const SlipClassInfo i{
        "PRPPSlip", 22, "TaxData_Slip_PRPP", SlipReadPattern::NameAny,
        {NAME(employeeCurrentYearAmount, "EmployeeCurrentYearPooledRegisteredPensionPlanContributionAmount"),
         NAME(employeeCurrentYearExemptAmount,
              "EmployeeCurrentYearTaxExemptIncomePooledRegisteredPensionPlanContributionAmount"),
         NAME(employeePriorYearAmount, "EmployeePriorYearPooledRegisteredPensionPlanContributionAmount"),
         NAME(employeePriorYearExemptAmount,
              "EmployeePriorYearTaxExemptIncomePooledRegisteredPensionPlanContributionAmount"),
         NAME(employerAmount, "EmployerPooledRegisteredPensionPlanContributionAmount"),
         NAME(contractNumber, "PooledRegisteredPensionPlanContractNumber"),
         NAME(versionDescription, "SlipVersionDescription")},
        {LINE(contractNumber, "Contract Number"), LINE(employeeCurrentYearAmount, "Employee Contributed Current year"),
         LINE(employeeCurrentYearExemptAmount, "Employee contributed amount from exempt income current year"),
         LINE(employeePriorYearAmount, "Employee Contributed Prior year"),
         LINE(employeePriorYearExemptAmount, "Employee contributed amount from exempt income prior year"),
         LINE(employerAmount, "PRPP employer contributions")},
        true,
        // The form's box 10 holds the contributions of the first 60 days of the year (the
        // receipt's prior-year amount), box 11 those of the rest of the year, box 12 the
        // employer's.
        {TEXT("contractNumber", contractNumber), TEXT("slipVersion", versionDescription),
         NUM("box11", employeeCurrentYearAmount), NUM("box10", employeePriorYearAmount),
         NUM("box12", employerAmount), NUM("exemptCurrentYear", employeeCurrentYearExemptAmount),
         NUM("exemptPriorYear", employeePriorYearExemptAmount)},
        {}};
    return i;
}

// ---- T1204 ----
TaxSlipT1204::TaxSlipT1204() : TaxSlip(info()) {}
const SlipClassInfo &TaxSlipT1204::info()
{
    using C = TaxSlipT1204;
    static const SlipClassInfo i{
        "T1204Slip", 23, "TaxData_Slip_T1204", SlipReadPattern::BoxFirst,
        {NAME(payerName, "PayerName"), BOX(82), BOX(84)},
        {LINE(payerName, "Payer Name"), LINE(box82, "Contract Service Payment"),
         LINE(box84, "Service and Goods Payment")},
        true,
        {NUMBOX(82), NUMBOX(84)},
        {}};
    return i;
}

// ---- T2202 ----
TaxSlipT2202::TaxSlipT2202() : TaxSlip(info()) {}
const SlipClassInfo &TaxSlipT2202::info()
{
    static const SlipClassInfo i{
        "T2202Slip", 25, "TaxData_Slip_T2202", SlipReadPattern::BoxFirst,
        {},
        {BOXLINE("10", "Box 10 - School Name"), BOXLINE("11", "Box 11 - School Type"),
         BOXLINE("12", "Box 12 - Flying School or club"), BOXLINE("13", "Box 13 - Name of Program or Course"),
         BOXLINE("14", "Box 14 - Student Number"), BOXLINE("15", "Box 15 - Filer Account Number"),
         BOXLINE("24", "Box 24 - Total number of months part-time"),
         BOXLINE("25", "Box 25 - Total number of months full-time"),
         BOXLINE("26", "Box 26 - Total eligible tuition fee")},
        true,
        // The school's name (box 10) is the form's institution; the slip's totals (boxes 24 to
        // 26) are the form's months and eligible fees, which the tuition credit is figured from.
        {BOXTEXT("issuer", "10"), BOXTEXT("box11", "11"), BOXTEXT("box12", "12"), BOXTEXT("box13", "13"),
         BOXTEXT("box14", "14"), BOXTEXT("box15", "15"), AMT("box23", "26"), AMT("box24", "24"),
         AMT("box25", "25")},
        {}};
    return i;
}

// ---------------------------------------------------------------------------------------------
// Factory

namespace {

struct SlipFactoryRow
{
    const char *elementName;
    int slipType;
    TaxSlip *(*make)();
};

template <class T>
TaxSlip *makeSlip()
{
    return new T;
}

// In the order the names are compared.
const SlipFactoryRow kFactory[] = {
    {"T4Slip", 1, &makeSlip<TaxSlipT4>},
    {"T4ASlip", 2, &makeSlip<TaxSlipT4A>},
    {"T4ESlip", 5, &makeSlip<TaxSlipT4E>},
    {"RC62Slip", 17, &makeSlip<TaxSlipRC62>},
    {"T5Slip", 8, &makeSlip<TaxSlipT5>},
    {"T3Slip", 9, &makeSlip<TaxSlipT3>},
    {"T4AOASSlip", 6, &makeSlip<TaxSlipT4AOAS>},
    {"T4RSPSlip", 4, &makeSlip<TaxSlipT4RSP>},
    {"T4APSlip", 3, &makeSlip<TaxSlipT4AP>},
    {"T2202Slip", 25, &makeSlip<TaxSlipT2202>},
    {"T5007Slip", 11, &makeSlip<TaxSlipT5007>},
    {"T4RIFSlip", 7, &makeSlip<TaxSlipT4RIF>},
    {"RC210Slip", 18, &makeSlip<TaxSlipRC210>},
    {"T5008Slip", 19, &makeSlip<TaxSlipT5008>},
    {"RRSPContributionReceiptSlip", 20, &makeSlip<TaxSlipRRSPReceipt>},
    {"ManitobaRentAssistSlip", 21, &makeSlip<TaxSlipMBRentalAssistSlip>},
    {"PRPPSlip", 22, &makeSlip<TaxSlipPRPP>},
    {"T1204Slip", 23, &makeSlip<TaxSlipT1204>},
};

} // namespace

TaxSlip *createTaxSlip(const char *elementName)
{
    if (!elementName)
        return nullptr;
    const char *colon = std::strchr(elementName, ':');
    const char *local = colon ? colon + 1 : elementName;
    for (const SlipFactoryRow &r : kFactory)
        if (qstricmp(local, r.elementName) == 0)
            return r.make();
    return nullptr;
}

int taxSlipClassCount()
{
    return int(sizeof kFactory / sizeof kFactory[0]);
}

const char *taxSlipElementName(int index)
{
    return index >= 0 && index < taxSlipClassCount() ? kFactory[index].elementName : nullptr;
}

int taxSlipTypeOf(int index)
{
    return index >= 0 && index < taxSlipClassCount() ? kFactory[index].slipType : 0;
}
