// The pull of the forms' current values back into the interview objects, run at the end of the
// fifth calculation pass so that every interview shows what the forms hold.

#include "formcast.h"
#include "individualtaxdata.h"

#include "cwizdata_dependant.h"
#include "cwizdata_medexp.h"
#include "dependantinfostruct.h"
#include "taxdata_lastyearamounts.h"
#include "taxdata_provwizard.h"
#include "taxdata_rrspcontrib.h"
#include "taxdata_sch11.h"
#include "taxdata_sch7.h"
#include "taxdata_sch9.h"
#include "taxdata_t1212new.h"
#include "taxdata_t1new.h"
#include "taxdata_wizard_general.h"

#include <QStringView>

#include <cstring>

namespace {

QString textOf(const char *buffer, int size)
{
    return QString::fromUtf8(buffer, int(strnlen(buffer, size_t(size))));
}

// Whether the zero-terminated UTF-8 text of a buffer (at most size bytes) reads as text. The
// pull runs in every round of every recalculation, so plain ASCII is compared byte by byte
// without making a string of it.
bool sameText(const char *buffer, int size, QStringView text)
{
    int n = 0;
    for (; n < size && buffer[n] != 0; ++n) {
        const uchar c = uchar(buffer[n]);
        if (c >= 0x80)
            return text == QStringView(textOf(buffer, size));
        // The ASCII bytes before the first other one are the first characters of the text.
        if (n >= text.size() || text[n].unicode() != c)
            return false;
    }
    return text.size() == n;
}

// A text taken from a buffer, assigned only when it changes.
void setText(QString &to, const char *buffer, int size)
{
    if (to.isNull() || !sameText(buffer, size, to))
        to = textOf(buffer, size);
}

bool hasDependantsTable(const DependantInfoStruct *d)
{
    return d && d->GetCount() > 0;
}

// The lines of a text as split('\n') gives them, read one after another without making a list.
// Holds the text as it was when made, whatever later becomes of the field it came from.
class TextLines
{
public:
    explicit TextLines(const QString &text) : m_text(text) {}
    // The next line (empty past the last). The lines are short (a number, an address) and
    // mostly empty: a plain scan costs less than a call that searches.
    QStringView next()
    {
        if (m_start > m_text.size())
            return QStringView();
        const QChar *text = m_text.constData();
        int end = m_start;
        while (end < m_text.size() && text[end] != QLatin1Char('\n'))
            ++end;
        const QStringView line(text + m_start, end - m_start);
        m_start = end + 1;
        return line;
    }

private:
    const QString m_text;
    int m_start = 0;
};

// Whether entry i of the interview already holds the record (its rows, and its lines of the
// texts).
bool entryHolds(const CWizData_Dependant &w, int i, QStringView sin, QStringView address,
                const DependantRecord &d)
{
    if (!sameText(d.sin, DependantRecord::TextSize, sin)
        || !sameText(d.address, DependantRecord::TextSize, address))
        return false;
    const int monthsLivedWith = int(d.monthsLivedWith);
    if (i >= w.dependants.count())
        return d.firstName[0] == 0 && d.lastName[0] == 0 && d.relationship == 0 && d.infirm == 0
            && d.netIncome == 0.0 && d.birthYear == 0 && d.birthMonth == 0
            && monthsLivedWith == 0;
    const CFormRow &r = w.dependants.row(i);
    return sameText(d.firstName, DependantRecord::NameSize, r.text)
        && sameText(d.lastName, DependantRecord::NameSize, r.text2) && r.number == d.relationship
        && r.at(0) == d.infirm && r.at(1) == d.netIncome && r.at(2) == d.birthYear
        && r.at(3) == d.birthMonth && r.at(4) == monthsLivedWith;
}

CWizData_Dependant::Answers answersOf(const DependantRecord &r)
{
    CWizData_Dependant::Answers a;
    a.firstName = textOf(r.firstName, DependantRecord::NameSize);
    a.lastName = textOf(r.lastName, DependantRecord::NameSize);
    a.relationship = r.relationship;
    a.infirm = r.infirm;
    a.netIncome = r.netIncome;
    a.birthYear = r.birthYear;
    a.birthMonth = r.birthMonth;
    a.sin = textOf(r.sin, DependantRecord::TextSize);
    a.address = textOf(r.address, DependantRecord::TextSize);
    a.monthsLivedWith = int(r.monthsLivedWith);
    return a;
}

// Dates are assigned only when they change (a date field's assignment is not cheap).
void setDate(CDateField &field, const QDate &d)
{
    if (field.date() != d || field.IsValid() != d.isValid())
        field = d;
}

} // namespace

void IndividualTaxData::GetWizardDataFromForms(int)
{
    TaxData_T1New *t1 = GetT1();

    // 3: dependants.
    if (auto *w = formCast<CWizData_Dependant>(GetWizardData(3, false))) {
        if (hasDependantsTable(dependants)) {
            TextLines sins(w->sins.value());
            TextLines addresses(w->addresses.value());
            for (int i = 0; i < CWizData_Dependant::Entries; ++i) {
                const DependantRecord *r = dependants->GetAt(i);
                if (!r)
                    break;
                const QStringView sin = sins.next();
                const QStringView address = addresses.next();
                if (!entryHolds(*w, i, sin, address, *r))
                    w->setEntry(i, answersOf(*r));
            }
        }
    }

    // 4: medical expenses.
    if (auto *m = formCast<CWizData_MedExp>(GetWizardData(4, false))) {
        if (t1 && hasDependantsTable(dependants)) {
            m->firstName = GetFirstName();
            m->lastName = GetLastName();
            setDate(m->birthDate, GetBirthDate());
            m->spouseFirstName = GetSpouseFirstName();
            m->spouseLastName = GetSpouseLastName();
            setDate(m->spouseBirthDate, GetSpouseBirthDate());
            m->self1 = double(t1->medSelf1);
            m->self2 = double(t1->medSelf2);
            m->self3 = double(t1->medSelf3);
            m->self4 = double(t1->medSelf4);
            m->self5 = double(t1->medSelf5);
            m->selfPeriod = int(t1->medSelfPeriod);
            // Without a spouse claim the spouse's column stays as the user entered it: the
            // calculation does not use it, and a later spouse claim finds it again.
            if (t1->CanClaimSpouse()) {
                m->spouse1 = double(t1->medSpouse1);
                m->spouse2 = double(t1->medSpouse2);
                m->spouse3 = double(t1->medSpouse3);
                m->spouse4 = double(t1->medSpouse4);
                m->spouse5 = double(t1->medSpouse5);
            }
            m->dependants.resize(CWizData_Dependant::Entries);
            for (int i = 0; i < CWizData_Dependant::Entries; ++i) {
                CFormRow *to = m->dependants.rowAt(i);
                if (const DependantRecord *r = dependants->GetAt(i)) {
                    setText(to->text, r->firstName, DependantRecord::NameSize);
                    setText(to->text2, r->lastName, DependantRecord::NameSize);
                }
                const CFormRow *from = t1->medDependants.rowAt(i);
                for (int k = 0; k < 5; ++k)
                    to->amount[k] = from ? from->amount[k] : 0.0;
            }
        }
    }

    // 6: the provincial interview; its carry-forward and its firefighters' answer are the T1's.
    if (auto *w = formCast<TaxData_ProvWizard>(GetWizardData(6, false))) {
        provinceManager.formsToWizardData();
        if (t1) {
            w->cfProvTuition = double(t1->cfProvTuition);
            w->volunteerFirefighter = qvPresent(t1->line31220) ? 1 : 0;
        }
    }

    // 1: general interview.
    if (auto *g = formCast<TaxData_Wizard_General>(GetWizardData(1, false))) {
        if (t1) {
            g->answer1 = int(t1->wizInt1);
            g->answer2 = int(t1->wizInt2);
            g->answer3 = int(t1->wizInt3);
            g->answer4 = int(t1->wizInt4);
            g->answer5 = int(t1->wizInt5);
            g->amount1 = double(t1->line47600);
            g->amount2 = double(t1->line40900);
            g->amount3 = double(t1->wizAmount3);
            const auto *sch9 = formCast<TaxData_Sch9>(GetFormData(9, false));
            g->donations1 = sch9 ? double(sch9->donations1) : 0.0;
            g->donations2 = sch9 ? double(sch9->donations2) : 0.0;
            // The schedule's receipts make up the donations: the interview shows their total.
            g->donationsFromReceipts = sch9 && sch9->totalFromRows != 0 ? 1 : 0;
        }
    }

    // 2: last year's amounts; the T1 keeps them for the forms that do not exist yet.
    if (auto *ly = formCast<TaxData_LastYearAmounts>(GetWizardData(2, false))) {
        if (t1) {
            if (const auto *sch7 = formCast<TaxData_Sch7>(GetFormData(7, false))) {
                t1->cfRrspUnused = double(sch7->cfUnused);
                t1->cfRrspLimit = double(sch7->cfLimit);
            }
            ly->rrspUnused = double(t1->cfRrspUnused);
            ly->rrspLimit = double(t1->cfRrspLimit);
            ly->hbpBalance = double(t1->cfHbpBalance);
            ly->llpBalance = double(t1->cfLlpBalance);
            ly->hbpRepayment = double(t1->hbpRepayment);
            ly->llpRepayment = double(t1->llpRepayment);
            ly->capitalLosses = double(t1->cfCapitalLosses);
            ly->nonCapitalLosses = double(t1->cfNonCapitalLosses);
            if (const auto *sch11 = formCast<TaxData_Sch11>(GetFormData(11, false))) {
                t1->cfFedTuition = double(sch11->cfTuition);
                t1->cfTrainingLimit = double(sch11->trainingLimit);
            }
            ly->fedTuition = double(t1->cfFedTuition);
            ly->trainingLimit = double(t1->cfTrainingLimit);
            ly->provTuition = double(t1->cfProvTuition);
            if (const auto *t1212 = formCast<TaxData_T1212New>(GetFormData(18, false)))
                t1->cfSecurityOptions = double(t1212->amount1);
            ly->securityOptions = double(t1->cfSecurityOptions);
        }
    }

    // 5: RRSP contributions, from Schedule 7 when the return holds one; the unused
    // contributions of earlier years as the schedule holds them, or the T1 before it exists.
    if (auto *rc = formCast<TaxData_RRSPContrib>(GetWizardData(5, false))) {
        if (const auto *sch7 = formCast<TaxData_Sch7>(GetFormData(7, false))) {
            rc->contribFirst60 = double(sch7->contribFirst60);
            rc->contribLast60 = double(sch7->contribLast60);
            rc->hbpRepayment = double(sch7->hbpRepayment);
            rc->llpRepayment = double(sch7->llpRepayment);
            rc->transfers = double(sch7->line24640);
            rc->unusedCarryForward = double(sch7->cfUnused);
        } else if (t1) {
            rc->unusedCarryForward = double(t1->cfRrspUnused);
        }
    }
}
