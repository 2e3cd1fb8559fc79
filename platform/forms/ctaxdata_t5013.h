#pragma once
// T5013: statement of partnership income, with its selected-financial-data parts.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CTaxData_T5013(F) \
    F(Text, partnershipName, 0, "Partnership's name", FF_Desc|FF_Shared) \
    F(Text, partnershipAccount, 0, "Partnership's business number", FF_Shared) \
    F(Amount, partnerPercent, 0, "Your share of the partnership (percent)", FF_Shared) \
    F(Amount, rentalIncome, 0, "Rental income", FF_Shared) \
    F(Amount, businessIncome, 0, "Business income", FF_Shared) \
    F(Amount, professionalIncome, 0, "Professional income", FF_Shared) \
    F(Amount, commissionIncome, 0, "Commission income", FF_Shared) \
    F(Amount, farmingIncome, 0, "Farming income", FF_Shared) \
    F(Amount, fishingIncome, 0, "Fishing income", FF_Shared) \
    F(Amount, limitedLoss, 0, "Limited partnership loss", FF_Shared) \
    F(Amount, capitalGains, 0, "Capital gains", FF_Shared) \
    F(Int, sfdParts, 0, "Selected-financial-data parts to file", FF_Shared) \
    F(Int, barcodeSfdParts, 0, "Selected-financial-data parts in the barcode", FF_Shared) \
    F(Rows, sfdLines, 0, "Selected financial data (part; code, amount)", FF_Shared) \
    F(Int, jurisdiction, 0, "Jurisdiction of the return", FF_Calc) \
    F(Text, ownerSin, 0, "Owner's social insurance number", FF_Calc) \

// clang-format on

class CTaxData_T5013 : public CTaxData_Form
{
    QV_FORM_CLASS(CTaxData_T5013)

public:
    CTaxData_T5013();
    int HaveRentalIncome() const { return qvPresent(rentalIncome) ? 1 : 0; }
    int HaveBusinessIncome() const { return qvPresent(businessIncome) ? 1 : 0; }
    int HaveProfessionalIncome() const { return qvPresent(professionalIncome) ? 1 : 0; }
    int HaveCommissionIncome() const { return qvPresent(commissionIncome) ? 1 : 0; }
    int HaveFishIncome() const { return qvPresent(fishingIncome) ? 1 : 0; }
    int HaveFarmIncome() const { return qvPresent(farmingIncome) ? 1 : 0; }
    // Selected-financial-data parts of the filing document and of the barcode.
    int GetCountOfSFDForms() const { return qMax(0, int(sfdParts)); }
    int GetCountOfBarcodeSFDForms() const { return qMax(0, int(barcodeSfdParts)); }
    bool IsThisSFD() const { return GetCountOfSFDForms() > 0; }
    // The net incomes that are not losses, added.
    double GetTotalNonLossNetIncome() const;

    int Calculate01();

    QV_FIELDS_CTaxData_T5013(QV_DECLARE_FIELD)
};
