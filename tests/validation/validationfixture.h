#pragma once
// Small returns for the validation tests: a blank new return, recalculated once, then seeded.

#include "familytaxdata.h"
#include "taxdata_t1new.h"
#include "individualtaxdata.h"
#include "validation.h"

#include <QDate>
#include <memory>

namespace vtest {

// A mailing address, so that the return's document is complete.
inline void fillAddress(IndividualTaxData *r)
{
    if (TaxData_T1New *t1 = r ? r->GetT1() : nullptr) {
        t1->mailingAddress = QStringLiteral("12 Elm Street");
        t1->city = QStringLiteral("Toronto");
        t1->mailingProvince = 9;
        t1->postalCode = QStringLiteral("M4B 1B3");
    }
}

inline std::unique_ptr<FamilyTaxData> blankFamily(int province, int marital = 5,
                                                  const QDate &birth = QDate(1980, 1, 1))
{
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(1));
    f->self->InitNewReturn(province, QStringLiteral("Anne"), QStringLiteral("Roy"),
                           QStringLiteral("046454286"), birth, marital, {}, {}, {}, {});
    fillAddress(f->self);
    f->Recalculate(-1, nullptr);
    return f;
}

// The one form of a type, made when missing.
template <class T>
T *form(IndividualTaxData *r, int type)
{
    return dynamic_cast<T *>(r->GetFormData(type, true));
}

// A further entry of a type (several may exist).
template <class T>
T *addForm(IndividualTaxData *r, int type)
{
    FormEntry *e = r->AddFormEntry(type, 0, true, 0, false);
    return e ? dynamic_cast<T *>(e->form) : nullptr;
}

template <class T>
T *addSlip(IndividualTaxData *r, int type)
{
    SlipEntry *e = r->AddSlipEntry(type);
    return e ? dynamic_cast<T *>(e->slip) : nullptr;
}

// Every text of every group, in order.
inline QStringList texts(const QList<ValidationMsgGroup *> &groups)
{
    QStringList all;
    for (const ValidationMsgGroup *g : groups)
        all += g->messages;
    return all;
}

} // namespace vtest
