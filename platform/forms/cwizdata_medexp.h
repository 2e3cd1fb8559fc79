#pragma once
// Interview data: medical expenses of the person, the spouse and the dependants.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CWizData_MedExp(F) \
    F(Text, firstName, 0, "Your first name", 0) \
    F(Text, lastName, 0, "Your last name", 0) \
    F(Date, birthDate, 0, "Your date of birth", FF_PastDate) \
    F(Amount, self1, 0, "Your medical expenses 1", 0) \
    F(Amount, self2, 0, "Your medical expenses 2", 0) \
    F(Amount, self3, 0, "Your medical expenses 3", 0) \
    F(Amount, self4, 0, "Your medical expenses 4", 0) \
    F(Amount, self5, 0, "Your medical expenses 5", 0) \
    F(Int, selfPeriod, 0, "Twelve-month period ending in 2020: its last month", FF_List(ChoiceList::Month)) \
    F(Text, spouseFirstName, 0, "Spouse's first name", 0) \
    F(Text, spouseLastName, 0, "Spouse's last name", 0) \
    F(Date, spouseBirthDate, 0, "Spouse's date of birth", FF_PastDate) \
    F(Amount, spouse1, 0, "Spouse's medical expenses 1", 0) \
    F(Amount, spouse2, 0, "Spouse's medical expenses 2", 0) \
    F(Amount, spouse3, 0, "Spouse's medical expenses 3", 0) \
    F(Amount, spouse4, 0, "Spouse's medical expenses 4", 0) \
    F(Amount, spouse5, 0, "Spouse's medical expenses 5", 0) \
    F(Rows, dependants, 0, "Dependants' medical expenses (names; five amounts each)", 0) \

// clang-format on

class CWizData_MedExp : public CTaxData_Form
{
    QV_FORM_CLASS(CWizData_MedExp)

public:
    CWizData_MedExp();

    QV_FIELDS_CWizData_MedExp(QV_DECLARE_FIELD)
};
