#include "cwizdata_dependant.h"

QV_DEFINE_SCHEMA(CWizData_Dependant, QV_FIELDS_CWizData_Dependant)

CWizData_Dependant::CWizData_Dependant() : CTaxData_Form(3) {}

CWizData_Dependant::Answers CWizData_Dependant::entry(int i) const
{
    Answers a;
    if (i < 0 || i >= Entries)
        return a;
    if (i < dependants.count()) {
        const CFormRow &r = dependants.row(i);
        a.firstName = r.text;
        a.lastName = r.text2;
        a.relationship = r.number;
        a.infirm = int(r.at(0));
        a.netIncome = r.at(1);
        a.birthYear = int(r.at(2));
        a.birthMonth = int(r.at(3));
        a.monthsLivedWith = int(r.at(4));
    }
    if (i < dependantTexts.count()) {
        a.sin = dependantTexts.row(i).text;
        a.address = dependantTexts.row(i).text2;
    }
    return a;
}

bool CWizData_Dependant::setEntry(int i, const Answers &a)
{
    if (i < 0 || i >= Entries)
        return false;
    if (dependants.count() <= i)
        dependants.resize(i + 1);
    if (dependantTexts.count() <= i)
        dependantTexts.resize(i + 1);
    CFormRow &r = *dependants.rowAt(i);
    r.text = a.firstName;
    r.text2 = a.lastName;
    r.number = a.relationship;
    r.amount[0] = a.infirm;
    r.amount[1] = a.netIncome;
    r.amount[2] = a.birthYear;
    r.amount[3] = a.birthMonth;
    r.amount[4] = a.monthsLivedWith;
    CFormRow &t = *dependantTexts.rowAt(i);
    t.text = a.sin;
    t.text2 = a.address;
    return true;
}
