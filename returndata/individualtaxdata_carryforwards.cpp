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

// The index of a key in a form's table, remembered for the table last asked (each thread its
// own): every calculation pass mirrors the figures, and finding a field by its name each time
// costs more than the rest of the mirroring.
int fieldIndex(const CTaxData_Form *form, const char *key)
{
    struct Remembered
    {
        const FormSchema *schema = nullptr;
        const char *key = nullptr;
        int index = -1;
    };
    constexpr int Bits = 8;
    thread_local Remembered cache[1 << Bits];
    const FormSchema &schema = form->schema();
    const quint64 mixed = (quint64(reinterpret_cast<quintptr>(key)) + quint64(reinterpret_cast<quintptr>(&schema)) * 31)
                          * 0x9E3779B97F4A7C15ull;
    Remembered &slot = cache[mixed >> (64 - Bits)];
    if (slot.schema != &schema || slot.key != key) {
        slot.index = schema.indexOf(QLatin1String(key));
        slot.schema = &schema;
        slot.key = key;
    }
    return slot.index;
}

const CFloatField *amountField(const CTaxData_Form *form, const char *key)
{
    const int i = fieldIndex(form, key);
    if (i < 0 || form->schema().at(i).kind != FieldKind::Amount)
        return nullptr;
    return static_cast<const CFloatField *>(form->fieldPtr(i));
}

double amountOf(const CTaxData_Form *form, const char *key)
{
    if (const CFloatField *f = amountField(form, key))
        return f->value();
    return form->fieldValue(QLatin1String(key)).toDouble();
}

// Sets the amount through the checks of setFieldValue, unless the field holds it already.
void setAmount(CTaxData_Form *form, const char *key, double value)
{
    if (const CFloatField *f = amountField(form, key))
        if (f->value() == value && std::signbit(f->value()) == std::signbit(value))
            return;
    form->setFieldValue(QLatin1String(key), value);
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
    if (type == kMoveType)
        for (const FormEntry *e : qAsConst(forms))
            if (e->formType == kMoveType && e->form && e->form != form
                && qvPresent(amountOf(e->form, "carryForward")))
                return;
    forEachHolder(*this, [&](const CarryForwardHolder &h, int holderType) {
        const double kept = amountOf(t1, h.t1Key);
        if (holderType == type && qvPresent(kept) && !qvPresent(amountOf(form, h.formKey)))
            setAmount(form, h.formKey, kept);
    });
}

void IndividualTaxData::PlaceCarryForwards(bool replace)
{
    TaxData_T1New *t1 = GetT1();
    if (!t1)
        return;
    forEachHolder(*this, [&](const CarryForwardHolder &h, int type) {
        const double kept = amountOf(t1, h.t1Key);
        CTaxData_Form *holder = type == 1 ? t1 : GetFormData(type, false);
        if (!holder) {
            // Unused RRSP contributions are deducted within the deduction limit.
            const bool counts = h.makesForm || (type == 7 && qvPresent(t1->cfRrspUnused) && qvPresent(t1->cfRrspLimit));
            // A form made now takes the T1's figures as it is made.
            if (counts && qvPresent(kept) && CountFormsOfType(type) == 0)
                GetFormData(type, true);
            return;
        }
        const bool held = qvPresent(amountOf(holder, h.formKey));
        if (replace ? (qvPresent(kept) || held) : (qvPresent(kept) && !held))
            setAmount(holder, h.formKey, kept);
    });
}

void IndividualTaxData::MirrorCarryForwards()
{
    TaxData_T1New *t1 = GetT1();
    if (!t1)
        return;
    forEachHolder(*this, [&](const CarryForwardHolder &h, int type) {
        if (type == 1) {
            setAmount(t1, h.t1Key, amountOf(t1, h.formKey));
            return;
        }
        // The moves' unused amounts together; any other schedule is held once.
        int held = 0;
        double total = 0.0;
        for (const FormEntry *e : qAsConst(forms)) {
            if (e->formType != type || !e->form)
                continue;
            ++held;
            total += amountOf(e->form, h.formKey);
        }
        if (held == 1 || (held > 1 && type == kMoveType))
            setAmount(t1, h.t1Key, total);
    });
}

void IndividualTaxData::ForgetCarryForwardsOf(int formType)
{
    TaxData_T1New *t1 = GetT1();
    if (!t1 || formType == 1 || HasForm(formType))
        return;
    forEachHolder(*this, [&](const CarryForwardHolder &h, int type) {
        if (type == formType)
            setAmount(t1, h.t1Key, 0.0);
    });
}
