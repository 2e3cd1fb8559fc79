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
    a.sin = sins.value().split(QLatin1Char('\n')).value(i);
    a.address = addresses.value().split(QLatin1Char('\n')).value(i);
    return a;
}

bool CWizData_Dependant::setEntry(int i, const Answers &a)
{
    if (i < 0 || i >= Entries)
        return false;
    if (dependants.count() <= i)
        dependants.resize(i + 1);
    CFormRow &r = *dependants.rowAt(i);
    r.text = a.firstName;
    r.text2 = a.lastName;
    r.number = a.relationship;
    r.amount[0] = a.infirm;
    r.amount[1] = a.netIncome;
    r.amount[2] = a.birthYear;
    r.amount[3] = a.birthMonth;
    r.amount[4] = a.monthsLivedWith;
    // One line per entry; a line break inside a text would shift the later entries.
    auto setLine = [i](CStringField &field, QString text) {
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        QStringList lines = field.value().split(QLatin1Char('\n'));
        while (lines.size() < Entries)
            lines.append(QString());
        lines[i] = text;
        field = lines.join(QLatin1Char('\n'));
    };
    setLine(sins, a.sin);
    setLine(addresses, a.address);
    return true;
}
