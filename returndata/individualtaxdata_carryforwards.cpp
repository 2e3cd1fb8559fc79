// Last year's amounts (and an answer) that the T1 keeps for the schedules that hold them. Each
// figure has one store: its schedule (or, for the non-capital losses, the T1's line 25200). The
// T1 shows the schedule's figure; while the schedule does not exist, the T1 keeps what the interview, the
// auto-fill, the prior-year import or an earlier version put there, and the schedule takes it
// when it is made.

#include "individualtaxdata.h"

#include "formschema.h"
#include "taxamount.h"
#include "taxdata_t1new.h"

#include <cmath>

namespace {

// The form type that stands for the return's provincial Schedule 11.
constexpr int kProvincialSchedule11 = -11;
constexpr int kMoveType = 102;

struct CarryForwardHolder
{
    const char *t1Key;   // the T1's figure
    int formType;        // the form that holds it (1: the T1 itself)
    const char *formKey; // its field there
    bool makesForm;      // the figure counts on its own: its form is made for it
};

const CarryForwardHolder kHolders[] = {
    {"cfRrspUnused", 7, "cfUnused", false},
    {"cfRrspLimit", 7, "cfLimit", false},
    {"cfHbpBalance", 7, "hbpBalance", false},
    {"cfLlpBalance", 7, "llpBalance", false},
    {"cfCapitalLosses", 4, "priorCapitalLosses", true},
    {"cfNonCapitalLosses", 1, "line25200", false},
    {"cfFedTuition", 11, "cfTuition", true},
    {"cfTrainingLimit", 11, "trainingLimit", false},
    {"cfDonations", 9, "donations4", true},
    {"cfMovingExpenses", kMoveType, "carryForward", true},
    {"cfSecurityOptions", 18, "amount1", false},
    {"cfProvTuition", kProvincialSchedule11, "cfTuition", false},
    // The T1's answer of the election to stop or restart CPP contributions: Schedule 8 holds it.
    {"cppElection", 150, "election", false},
};

// Where a key was last found, with the table it was found in. Every calculation pass mirrors
// the figures, and finding a field by its name each time costs more than the rest of the
// mirroring: each caller keeps one of these per key (each thread its own).
struct Remembered
{
    const FormSchema *schema = nullptr;
    int index = -1;
};

const CFloatField *amountField(const CTaxData_Form *form, const char *key, Remembered &r)
{
    const FormSchema &schema = form->schema();
    if (r.schema != &schema) {
        r.index = schema.indexOf(QLatin1String(key));
        r.schema = &schema;
    }
    if (r.index < 0 || schema.at(r.index).kind != FieldKind::Amount)
        return nullptr;
    return static_cast<const CFloatField *>(form->fieldPtr(r.index));
}

double amountOf(const CTaxData_Form *form, const char *key, Remembered &r)
{
    if (const CFloatField *f = amountField(form, key, r))
        return f->value();
    return form->fieldValue(QLatin1String(key)).toDouble();
}

// Sets the amount through the checks of setFieldValue, unless the field holds it already.
void setAmount(CTaxData_Form *form, const char *key, double value, Remembered &r)
{
    if (const CFloatField *f = amountField(form, key, r))
        if (f->value() == value && std::signbit(f->value()) == std::signbit(value))
            return;
    form->setFieldValue(QLatin1String(key), value);
}

// Where a holder's fields were last found: its figure in the T1 and in its form.
struct HolderFields
{
    Remembered t1;
    Remembered form;
};

HolderFields &fieldsOf(const CarryForwardHolder &h)
{
    thread_local HolderFields fields[sizeof kHolders / sizeof kHolders[0]];
    return fields[&h - kHolders];
}

// The type of the form that holds the figure in a return of the jurisdiction.
int holderType(const CarryForwardHolder &h, int province)
{
    return h.formType == kProvincialSchedule11 ? IndividualTaxData::ScheduleCounterpart(11, province) : h.formType;
}

// Each figure with the type of the form that holds it in the return (those with no such form
// in its jurisdiction left out).
template<typename Visit>
void forEachHolder(const IndividualTaxData &r, Visit visit)
{
    for (const CarryForwardHolder &h : kHolders)
        if (const int type = holderType(h, r.province); type > 0)
            visit(h, type);
}

} // namespace

int IndividualTaxData::CarryForwardHolderType(const char *t1Key) const
{
    for (const CarryForwardHolder &h : kHolders)
        if (qstrcmp(h.t1Key, t1Key) == 0)
            return holderType(h, province);
    return 0;
}

void IndividualTaxData::CarryForwardsIntoForm(CTaxData_Form *form)
{
    TaxData_T1New *t1 = GetT1();
    if (!form || !t1 || form == t1)
        return;
    const int type = form->formType();
    // Moves have a form each: last year's unused amount goes to one of them only.
    thread_local Remembered carryForward;
    if (type == kMoveType)
        for (const FormEntry *e : qAsConst(forms))
            if (e->formType == kMoveType && e->form && e->form != form
                && qvPresent(amountOf(e->form, "carryForward", carryForward)))
                return;
    forEachHolder(*this, [&](const CarryForwardHolder &h, int holderType) {
        const double kept = amountOf(t1, h.t1Key, fieldsOf(h).t1);
        if (holderType == type && qvPresent(kept) && !qvPresent(amountOf(form, h.formKey, fieldsOf(h).form)))
            setAmount(form, h.formKey, kept, fieldsOf(h).form);
    });
}

void IndividualTaxData::PlaceCarryForwards(bool replace)
{
    TaxData_T1New *t1 = GetT1();
    if (!t1)
        return;
    forEachHolder(*this, [&](const CarryForwardHolder &h, int type) {
        const double kept = amountOf(t1, h.t1Key, fieldsOf(h).t1);
        CTaxData_Form *holder = type == 1 ? t1 : GetFormData(type, false);
        if (!holder) {
            // Unused RRSP contributions are deducted within the deduction limit.
            const bool counts = h.makesForm || (type == 7 && qvPresent(t1->cfRrspUnused) && qvPresent(t1->cfRrspLimit));
            // A form made now takes the T1's figures as it is made.
            if (counts && qvPresent(kept) && CountFormsOfType(type) == 0)
                GetFormData(type, true);
            return;
        }
        const bool held = qvPresent(amountOf(holder, h.formKey, fieldsOf(h).form));
        if (replace ? (qvPresent(kept) || held) : (qvPresent(kept) && !held))
            setAmount(holder, h.formKey, kept, fieldsOf(h).form);
    });
}

void IndividualTaxData::MirrorCarryForwards()
{
    TaxData_T1New *t1 = GetT1();
    if (!t1)
        return;
    forEachHolder(*this, [&](const CarryForwardHolder &h, int type) {
        HolderFields &fields = fieldsOf(h);
        if (type == 1) {
            setAmount(t1, h.t1Key, amountOf(t1, h.formKey, fields.form), fields.t1);
            return;
        }
        // The moves' unused amounts together; any other schedule is held once.
        int held = 0;
        double total = 0.0;
        const FormIndexSlot *slot = formIndexSlot(type);
        if (slot && slot->count <= 1) {
            // A type the return holds at most once (nearly every one) needs no walk of the list.
            if (slot->count == 1 && slot->entry->form) {
                held = 1;
                total = amountOf(slot->entry->form, h.formKey, fields.form);
            }
        } else {
            for (const FormEntry *e : qAsConst(forms)) {
                if (e->formType != type || !e->form)
                    continue;
                ++held;
                total += amountOf(e->form, h.formKey, fields.form);
            }
        }
        if (held == 1 || (held > 1 && type == kMoveType))
            setAmount(t1, h.t1Key, total, fields.t1);
    });
}

void IndividualTaxData::ForgetCarryForwardsOf(int formType)
{
    TaxData_T1New *t1 = GetT1();
    if (!t1 || formType == 1 || HasForm(formType))
        return;
    forEachHolder(*this, [&](const CarryForwardHolder &h, int type) {
        if (type == formType)
            setAmount(t1, h.t1Key, 0.0, fieldsOf(h).t1);
    });
}
