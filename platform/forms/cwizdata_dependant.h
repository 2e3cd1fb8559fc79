#pragma once
// Interview data: the dependants, twelve entries. Each entry's answers are a row of
// `dependants` (first name, last name, relationship; amounts: infirm, net income, birth year,
// birth month, months lived together) and a line of `sins` and of `addresses`; entry() and
// setEntry() read and write them as one record.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CWizData_Dependant(F) \
    F(Rows, dependants, 0, "Dependants (first name, last name, relationship; infirm, net income, birth year, birth month, months lived together)", 0) \
    F(Text, sins, 0, "Dependants' social insurance numbers (one per line)", FF_Internal) \
    F(Text, addresses, 0, "Dependants' addresses (one per line)", FF_Internal) \

// clang-format on

class CWizData_Dependant : public CTaxData_Form
{
    QV_FORM_CLASS(CWizData_Dependant)

public:
    CWizData_Dependant();
    enum { Entries = 12 };
    struct Answers
    {
        QString firstName;
        QString lastName;
        int relationship = 0;
        int infirm = 0;
        double netIncome = 0.0;
        int birthYear = 0;
        int birthMonth = 0;
        QString sin;
        QString address;
        int monthsLivedWith = 0;
    };
    // Entry i (0..11); an index outside answers an empty record.
    Answers entry(int i) const;
    // False (nothing stored) for an index outside 0..11.
    bool setEntry(int i, const Answers &a);

    QV_FIELDS_CWizData_Dependant(QV_DECLARE_FIELD)
};
