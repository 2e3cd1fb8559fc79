#pragma once
// Coupled and single families for the family-tools tests, and the check of the link invariant.

#include "familytaxdata.h"
#include "individualtaxdata.h"

#include <QtTest>

#include <memory>

namespace familytest {

inline void initReturn(IndividualTaxData *r, const QString &given, const QString &last,
                       const QString &sin, const QDate &birth, int status = 0)
{
    r->InitNewReturn(9, given, last, sin, birth, status, {}, {}, {}, {});
}

// Anne (taxpayer) and Paul (spouse), both of Ontario; coupled when asked.
inline std::unique_ptr<FamilyTaxData> makeFamily(bool coupled, int anneYear = 1960,
                                                 int paulYear = 1950)
{
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(1));
    initReturn(f->self, QStringLiteral("Anne"), QStringLiteral("Roy"), QStringLiteral("046454286"),
               QDate(anneYear, 3, 1));
    if (coupled) {
        initReturn(f->spouse, QStringLiteral("Paul"), QStringLiteral("Roy"),
                   QStringLiteral("046454294"), QDate(paulYear, 7, 1));
        f->self->SetCoupled(true);
        f->spouse->SetCoupled(true);
    }
    return f;
}

// Every link names an entry of the same type in the other return that links back, and no two
// entries of a return name the same partner entry. Answers the first fault found, empty when
// the links are sound.
inline QString linkFault(const FamilyTaxData &f)
{
    const IndividualTaxData *sides[2] = {f.self, f.spouse};
    for (int s = 0; s < 2; ++s) {
        const IndividualTaxData *me = sides[s];
        const IndividualTaxData *other = sides[1 - s];
        QSet<QPair<int, int>> named;
        for (const FormEntry *e : me->forms) {
            if (e->linkId <= 0)
                continue;
            if (named.contains(qMakePair(e->formType, e->linkId)))
                return QStringLiteral("form link %1 named twice").arg(e->linkId);
            named.insert(qMakePair(e->formType, e->linkId));
            const FormEntry *back = nullptr;
            for (const FormEntry *o : other->forms)
                if (o->formType == e->formType && o->id == e->linkId)
                    back = o;
            if (!back || back->linkId != e->id)
                return QStringLiteral("form %1/%2 links %3 without a link back")
                    .arg(e->formType).arg(e->id).arg(e->linkId);
        }
        for (const SlipEntry *e : me->slips) {
            if (e->linkId <= 0)
                continue;
            const SlipEntry *back = nullptr;
            for (const SlipEntry *o : other->slips)
                if (o->slipType == e->slipType && o->id == e->linkId)
                    back = o;
            if (!back || back->linkId != e->id)
                return QStringLiteral("slip %1/%2 links %3 without a link back")
                    .arg(e->slipType).arg(e->id).arg(e->linkId);
        }
    }
    return QString();
}

} // namespace familytest
