#pragma once
// Interview data: the dependants (twelve entries: names, relationship, infirmity, net income,
// birth year and month, SIN, address and months lived together).

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CWizData_Dependant(F) \
    F(Rows, dependants, 0, "Dependants (first name, last name; number = relationship; amounts: infirm, net income, birth year, birth month, months lived together)", 0) \
    F(Text, sins, 0, "Dependants' social insurance numbers (one per line)", 0) \
    F(Text, addresses, 0, "Dependants' addresses (one per line)", 0) \

// clang-format on

class CWizData_Dependant : public CTaxData_Form
{
    QV_FORM_CLASS(CWizData_Dependant)

public:
    CWizData_Dependant();

    QV_FIELDS_CWizData_Dependant(QV_DECLARE_FIELD)
};
