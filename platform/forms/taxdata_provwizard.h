#pragma once
// Interview data of type 6: the provincial questions. Made and released by the module of the
// return's jurisdiction (the return never destroys it itself).

#include "choicelists.h"
#include "ctaxdata_form.h"

#include <QVector>

// clang-format off
#define QV_FIELDS_TaxData_ProvWizard(F) \
    F(Int, jurisdiction, 0, "Province or territory of the interview", FF_Calc | FF_List(ChoiceList::Province)) \
    F(Amount, rentPaid, 0, "Rent paid for your principal residence in 2020", 0) \
    F(Amount, propertyTaxPaid, 0, "Property tax paid for your principal residence in 2020", 0) \
    F(Int, studentResidence, 0, "Did you live in a designated student residence?", FF_List(ChoiceList::YesNo)) \
    F(Int, longTermCare, 0, "Did you live in a long-term care home?", FF_List(ChoiceList::YesNo)) \
    F(Amount, cfProvTuition, 0, "Unused provincial tuition amounts from previous years", FF_Keep) \
    F(Int, volunteerFirefighter, 0, "Were you a volunteer firefighter? (line 31220; a search and rescue volunteer claims line 31240 on the T1)", FF_List(ChoiceList::YesNo)) \

// clang-format on

class TaxData_ProvWizard final : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_ProvWizard)

public:
    TaxData_ProvWizard();

    // The fields its page shows, in the table's order: the facts of the principal residence
    // only in a jurisdiction one of whose forms files them (Ontario's benefit application);
    // elsewhere no line of the return takes them.
    QVector<int> pageFields() const;

    QV_FIELDS_TaxData_ProvWizard(QV_DECLARE_FIELD)
};
