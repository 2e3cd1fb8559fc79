// Splitting a coupled file into the single return of the person kept.

#include "familytaxdata.h"

void FamilyTaxData::DecoupleKeeping(int index)
{
    if (index == 0) {
        spouse->ClearAll();
    } else {
        delete self;
        self = spouse;
        spouse = new IndividualTaxData(creationFlag, &dependants);
    }
    // The kept return has no partner any more: no entry may still name a copy there, or a
    // later coupling would pair it with whatever entry happens to carry that id.
    for (FormEntry *e : qAsConst(self->forms))
        e->linkId = 0;
    for (SlipEntry *e : qAsConst(self->slips))
        e->linkId = 0;
    self->SetCoupled(false);
    currentMember = SelfIndex;
}
