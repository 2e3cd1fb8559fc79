// Validation of one return and of a family member: the slips' and forms' own checks, then the
// checks across forms, gathered into message groups.

#include "validation.h"

#include "crossformrules.h"
#include "ctaxdata_form.h"
#include "familytaxdata.h"
#include "globalformsinfo.h"
#include "individualtaxdata.h"
#include "sliptotals.h"
#include "dependantinfostruct.h"
#include "rowlayouts.h"
#include "taxdata_sch6.h"
#include "taxdata_t1032_new.h"
#include "taxdata_t1new.h"
#include "taxdata_taxnote.h"
#include "taxamount.h"

#include <QByteArray>
#include <algorithm>
#include <QLocale>

namespace {

void totalsCalledFor(IndividualTaxData &r, std::set<int> &types)
{
    SlipTotals totals;
    r.CalculateTotals(&totals, &types);
}

// Notes on what the calculation of one return cannot settle by itself: a spouse amount worked out
// without the spouse's income, and an automatic form whose reason has ended but that the person
// filled in (kept for them to decide).
void addReturnNotes(IndividualTaxData &r, QStringList &messages)
{
    TaxData_T1New *t1 = r.GetT1();
    if (!t1)
        return;
    if (!r.coupled && t1->CanClaimSpouse() && !qvPresent(t1->spouseNetIncome)
        && qvPresent(t1->line30300))
        messages << QStringLiteral(
            "The return is married or common-law, but the spouse's net income is not in it: the "
            "spouse amounts (line 30300 and the provincial amount) are worked out as if the spouse "
            "had no income. Couple the spouse's return with this one (Couple Returns), or make sure "
            "the spouse had no income.");
    const FormEntry *e = r.FindFormEntry(119, false);
    if (auto *sch6 = e ? dynamic_cast<TaxData_Sch6 *>(e->form) : nullptr)
        if (r.madeByCalculation.contains(e->id) && !qvPresent(sch6->line45300)
            && r.FormHoldsEntries(sch6)) {
            // Say why when the reason is the one the preparer may not expect.
            const DependantInfoStruct *d = sch6->dependants();
            const bool child = d && d->GetDepChildrenNumberBetweenAges(0, 17) > 0;
            const QString why = sch6->isFullTimeStudent() && !child
                                    ? QStringLiteral(": a full-time student for more than 13 weeks of the year "
                                                     "(more than three months of full-time study on the T2202 "
                                                     "or Schedule 11) who has no eligible dependant cannot "
                                                     "claim it")
                                    : QString();
            messages << QStringLiteral(
                            "Schedule 6 gives no Canada workers benefit for this return%1, but it holds your "
                            "entries, so it was kept. Remove it if it is not needed.")
                            .arg(why);
        }
}

// A shared slip whose two copies do not give the spouses 100 percent between them (a file
// written before slips carried each spouse's share holds both copies at 100): the family counts
// the slip's amounts more, or less, than once.
void addSharedSlipNotes(IndividualTaxData &r, IndividualTaxData *partner, QStringList &messages)
{
    if (!partner)
        return;
    const QString key = QStringLiteral("share");
    for (const SlipEntry *e : qAsConst(r.slips)) {
        if (!e->slip || e->linkId <= 0 || !e->slip->hasField(key))
            continue;
        const CTaxData_Form *copy = partner->FindSlip(e->slipType, e->linkId, false);
        if (!copy || !copy->hasField(key))
            continue;
        const double mine = e->slip->fieldValue(key).toDouble();
        const double theirs = copy->fieldValue(key).toDouble();
        if (!qvPresent(mine + theirs - 100.0))
            continue;
        const GlobalSlipInfo *info = GetSlipInfo(e->slipType);
        CString description;
        e->slip->getDescription(description);
        const QString name = description.toQString().trimmed();
        messages << QStringLiteral(
            "The %1 slip%2 is shared with the spouse, but this return takes %3% of it and the "
            "spouse's return %4%, so the family counts its amounts %5. Enter each spouse's share "
            "on the slip: the two shares add up to 100.")
                        .arg(QString::fromUtf8(info && info->name ? info->name : "shared"),
                             name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name),
                             QString::number(mine, 'g', 6), QString::number(theirs, 'g', 6),
                             mine + theirs > 100.0 ? QStringLiteral("more than once")
                                                   : QStringLiteral("less than once"));
    }
}

// The object as a message names it: its name, and the description that tells its copies apart.
QString ownerName(const CTaxData_Form &object, const QString &name)
{
    CString description;
    object.getDescription(description);
    const QString desc = description.toQString().trimmed();
    return desc.isEmpty() ? name : QStringLiteral("%1 \"%2\"").arg(name, desc);
}

// A field as a message names it: "box 14 (Employment income)", "line 33099 (...)" or its label.
QString fieldPlace(const FieldDesc &d, bool slip)
{
    const QString label = QString::fromUtf8(d.label);
    return d.line > 0 ? QStringLiteral("%1 %2 (%3)").arg(slip ? QStringLiteral("box") : QStringLiteral("line"))
                            .arg(d.line).arg(label)
                      : QStringLiteral("\"%1\"").arg(label);
}

// The entries a page refused that the object still keeps (its field or cell holds the value it
// had): the return does not hold what the person typed until the field takes a value.
void addRefusedEntries(const CTaxData_Form &object, const QString &name, bool slip, QStringList &messages)
{
    const QString owner = ownerName(object, name);
    for (const CTaxData_Form::RefusedEntry &e : object.refusedEntries()) {
        const int i = object.schema().indexOf(e.key);
        if (i < 0)
            continue;
        QString where = fieldPlace(object.schema().at(i), slip);
        if (e.row >= 0) {
            // A table's label lists the parts of its rows in brackets; the column names the part.
            QString table = QString::fromUtf8(object.schema().at(i).label);
            const int note = table.indexOf(QLatin1String(" ("));
            if (note > 0)
                table = table.left(note);
            where = QStringLiteral("\"%1\", row %2, %3").arg(table).arg(e.row + 1).arg(e.columnName);
        }
        messages << QStringLiteral("%1, %2: an entry typed there was refused, so the return does not hold it. %3 "
                                   "Type the entry again.")
                        .arg(owner, where, e.reason);
    }
}

// The values of an object that no 2020 form can hold (an amount below zero where the form never
// shows one, a date of birth after the tax year), each named with the slip or form, the box or
// line and the value: a file written before they were refused at entry may hold them. Returns
// whether there was one.
bool addImpossibleValues(const CTaxData_Form &object, const QString &name, bool slip, bool withAmounts,
                         QStringList &messages)
{
    QVector<int> fields = object.impossibleFields();
    if (!withAmounts)
        fields.erase(std::remove_if(fields.begin(), fields.end(),
                                    [&object](int i) { return object.schema().at(i).kind == FieldKind::Amount; }),
                     fields.end());
    // The rows are typed, never totals of the calculation: they are always named.
    QVector<QPair<int, rowlayouts::ImpossibleCell>> cells;
    for (int i = 0; i < object.schema().count(); ++i)
        if (object.schema().at(i).kind == FieldKind::Rows)
            for (const rowlayouts::ImpossibleCell &c : rowlayouts::impossibleCells(&object, i))
                cells.append({i, c});
    if (fields.isEmpty() && cells.isEmpty())
        return false;
    const QString owner = ownerName(object, name);
    const QLocale amounts(QLocale::English, QLocale::Canada);
    for (int i : fields) {
        const FieldDesc &d = object.schema().at(i);
        const QString where = fieldPlace(d, slip);
        const QVariant value = object.fieldValue(QString::fromLatin1(d.key));
        if (d.kind == FieldKind::Date)
            messages << QStringLiteral("%1, %2: %3 is after the tax year %4. Correct the date.")
                            .arg(owner, where, value.toDate().toString(Qt::ISODate))
                            .arg(QvTaxYear);
        else
            messages << QStringLiteral("%1, %2: %3 cannot be negative on the %4 form. Correct the amount.")
                            .arg(owner, where, amounts.toString(value.toDouble(), 'f', 2))
                            .arg(QvTaxYear);
    }
    for (const auto &found : qAsConst(cells)) {
        const rowlayouts::ImpossibleCell &c = found.second;
        const bool count = c.column.kind == RowColumn::CountCell;
        messages << QStringLiteral("%1, \"%2\", row %3, \"%4\": %5 cannot be negative on the %6 form. Correct the %7.")
                        .arg(owner, QString::fromUtf8(object.schema().at(found.first).label))
                        .arg(c.row + 1)
                        .arg(QString::fromUtf8(c.column.header),
                             count ? QString::number(c.value, 'f', 0) : amounts.toString(c.value, 'f', 2))
                        .arg(QvTaxYear)
                        .arg(count ? QStringLiteral("number") : QStringLiteral("amount"));
    }
    return true;
}

// A dependant's net income or months lived together below zero, which no 2020 form shows (a file
// written before the dependants' rows refused them), each named with the dependant.
void addImpossibleDependants(const DependantInfoStruct &table, QStringList &messages)
{
    const QLocale amounts(QLocale::English, QLocale::Canada);
    for (int i = 0; i < table.GetCount(); ++i) {
        const DependantRecord *d = table.GetAt(i);
        if (!d || !d->isUsed())
            continue;
        const QString name = QStringLiteral("%1 %2").arg(QString::fromUtf8(d->firstName), QString::fromUtf8(d->lastName)).trimmed();
        const QString who = name.isEmpty() ? QStringLiteral("Dependant %1").arg(i + 1)
                                           : QStringLiteral("Dependant %1 (%2)").arg(i + 1).arg(name);
        if (d->netIncome < 0)
            messages << QStringLiteral("%1, \"Net income\": %2 cannot be negative on the %3 form. Correct the amount.")
                            .arg(who, amounts.toString(d->netIncome, 'f', 2))
                            .arg(QvTaxYear);
        if (d->monthsLivedWith < 0)
            messages << QStringLiteral("%1, \"Months lived with you\": %2 cannot be negative on the %3 form. Correct the number.")
                            .arg(who, QString::number(d->monthsLivedWith, 'g', 6))
                            .arg(QvTaxYear);
    }
}

// The amounts entered of one person's medical expenses, as the T1 keeps them.
QVector<double> presentAmounts(std::initializer_list<double> amounts)
{
    QVector<double> out;
    for (double a : amounts)
        if (qvPresent(a))
            out.append(a);
    return out;
}

QVector<double> rowAmounts(const CRowListField &rows, int i)
{
    const CFormRow *row = i < rows.count() ? &rows.row(i) : nullptr;
    if (!row)
        return {};
    return presentAmounts({row->amount[0], row->amount[1], row->amount[2], row->amount[3], row->amount[4]});
}

// The places of two or more of the amounts that add up to total (the first such set found);
// empty when none do.
QVector<int> partsAddingUpTo(const QVector<double> &amounts, double total)
{
    const int n = qMin(amounts.size(), 16);
    for (int set = 1; set < (1 << n); ++set) {
        QVector<int> parts;
        double sum = 0.0;
        for (int k = 0; k < n; ++k)
            if (set & (1 << k)) {
                parts.append(k);
                sum += amounts.at(k);
            }
        if (parts.size() >= 2 && !qvPresent(sum - total))
            return parts;
    }
    return {};
}

// One medical expense entered on both spouses' returns is claimed twice by the family: either
// spouse may claim it, but only one of them. An expense of the same amount for the same person
// on both returns is named, once on each return; so is one entered whole on one return and in
// parts on the other (1,000 + 1,500 of a receipt of 2,500).
void addMedicalClaimedTwice(IndividualTaxData &r, IndividualTaxData &partner, QStringList &messages)
{
    const TaxData_T1New *mine = r.GetT1();
    const TaxData_T1New *theirs = partner.GetT1();
    if (!mine || !theirs)
        return;
    auto name = [](const QString &first, const QString &last) {
        return QStringLiteral("%1 %2").arg(first.trimmed(), last.trimmed()).trimmed();
    };
    const QString onlyOne = QStringLiteral("Either spouse may claim it, but only one: remove it from one of the returns.");
    auto check = [&messages, &onlyOne](const QVector<double> &a, const QVector<double> &b, const QString &who) {
        QVector<double> here = a;
        QVector<double> there = b;
        for (int i = 0; i < here.size();) {
            int k = 0;
            while (k < there.size() && qvPresent(here.at(i) - there.at(k)))
                ++k;
            if (k == there.size()) {
                ++i;
                continue;
            }
            messages << QStringLiteral("The medical expense of %1 for %2 is entered on both spouses' returns, so the "
                                       "family claims it twice. ")
                                .arg(QString::number(here.at(i), 'f', 2), who)
                            + onlyOne;
            here.remove(i);
            there.remove(k);
        }
        // An expense entered whole on one return and in parts on the other.
        auto split = [&](QVector<double> &whole, QVector<double> &inParts, const QString &holder) {
            for (int i = 0; i < whole.size();) {
                const QVector<int> parts = partsAddingUpTo(inParts, whole.at(i));
                if (parts.isEmpty()) {
                    ++i;
                    continue;
                }
                QStringList shown;
                for (int k : parts)
                    shown << QString::number(inParts.at(k), 'f', 2);
                messages << QStringLiteral("The medical expense of %1 for %2 is entered on both spouses' returns, %3 "
                                           "holding it in parts (%4), so the family claims it twice. ")
                                    .arg(QString::number(whole.at(i), 'f', 2), who, holder, shown.join(QStringLiteral(" + ")))
                                + onlyOne;
                for (int p = parts.size() - 1; p >= 0; --p)
                    inParts.remove(parts.at(p));
                whole.remove(i);
            }
        };
        split(here, there, QStringLiteral("the spouse's return"));
        split(there, here, QStringLiteral("this return"));
    };
    const QString selfName = name(mine->firstName.value(), mine->lastName.value());
    const QString partnerName = name(theirs->firstName.value(), theirs->lastName.value());
    check(presentAmounts({mine->medSelf1, mine->medSelf2, mine->medSelf3, mine->medSelf4, mine->medSelf5}),
          presentAmounts({theirs->medSpouse1, theirs->medSpouse2, theirs->medSpouse3, theirs->medSpouse4, theirs->medSpouse5}),
          selfName.isEmpty() ? QStringLiteral("this return's person") : selfName);
    check(presentAmounts({mine->medSpouse1, mine->medSpouse2, mine->medSpouse3, mine->medSpouse4, mine->medSpouse5}),
          presentAmounts({theirs->medSelf1, theirs->medSelf2, theirs->medSelf3, theirs->medSelf4, theirs->medSelf5}),
          partnerName.isEmpty() ? QStringLiteral("the spouse") : partnerName);
    // The rows of both returns follow the family's one dependants table.
    const int rows = qMax(mine->medDependants.count(), theirs->medDependants.count());
    for (int i = 0; i < rows; ++i) {
        const DependantRecord *d = r.dependants ? r.dependants->GetAt(i) : nullptr;
        QString who = d ? name(QString::fromUtf8(d->firstName), QString::fromUtf8(d->lastName)) : QString();
        if (who.isEmpty())
            who = QStringLiteral("dependant %1").arg(i + 1);
        check(rowAmounts(mine->medDependants, i), rowAmounts(theirs->medDependants, i), who);
    }
}

// The cross-form group of a list, added at its end when there is none yet.
ValidationMsgGroup &crossFormGroup(QList<ValidationMsgGroup *> &groups)
{
    for (ValidationMsgGroup *g : groups)
        if (g->kind == ValidationCrossForm)
            return *g;
    auto *g = new ValidationMsgGroup;
    g->kind = ValidationCrossForm;
    groups.append(g);
    return *g;
}

} // namespace

QString PensionSplitMismatch(IndividualTaxData &r, IndividualTaxData &partner)
{
    const FormEntry *own = r.FindFormEntry(118, false);
    const FormEntry *other = partner.FindFormEntry(118, false);
    const auto *mine = own ? dynamic_cast<const TaxData_T1032_New *>(own->form) : nullptr;
    const auto *theirs = other ? dynamic_cast<const TaxData_T1032_New *>(other->form) : nullptr;
    if (!mine && !theirs)
        return QString();
    const QString none = QStringLiteral(" No pension is split until both returns hold the election with the same amount.");
    if (!theirs)
        return QStringLiteral("Form T1032 (pension splitting) is on this return but not on the spouse's return.") + none
               + QStringLiteral(" Add T1032 to the spouse's return, or remove it from this one.");
    if (!mine)
        return QStringLiteral("Form T1032 (pension splitting) is on the spouse's return but not on this one.") + none
               + QStringLiteral(" Add T1032 to this return, or remove it from the spouse's.");
    const bool sameRoles = (mine->role == 0 && theirs->role == 1) || (mine->role == 1 && theirs->role == 0);
    if (!sameRoles || (mine->election != 0) != (theirs->election != 0)
        || qvPresent(mine->electedAmount - theirs->electedAmount))
        return QStringLiteral("The T1032 forms of the two returns differ (elected amounts %1 and %2, one pensioner and "
                              "one transferee expected): both returns must report the same election.")
            .arg(QString::number(double(mine->electedAmount), 'f', 2),
                 QString::number(double(theirs->electedAmount), 'f', 2));
    return QString();
}

void InstallCalcHooks()
{
    // The return data model asks which forms the totals call for through this hook, so that it
    // needs no link to the calculation. Installed once, whichever thread gets here first.
    static const bool installed = (IndividualTaxData::formsCalledFor = &totalsCalledFor, true);
    Q_UNUSED(installed)
}

void ValidationMsgGroup::AddFormatted(const char *format, const QString &arg)
{
    messages.append(QString::asprintf(format, arg.toUtf8().constData()));
}

void ValidationMsgGroup::AddFormatted(const char *format, const QString &arg1, const QString &arg2)
{
    messages.append(
        QString::asprintf(format, arg1.toUtf8().constData(), arg2.toUtf8().constData()));
}

void FreeValidationGroups(QList<ValidationMsgGroup *> &groups)
{
    qDeleteAll(groups);
    groups.clear();
}

int CountGroupsWithText(const QList<ValidationMsgGroup *> &groups)
{
    int n = 0;
    for (const ValidationMsgGroup *g : groups)
        if (g && !g->messages.isEmpty())
            ++n;
    return n;
}

int IndividualTaxData::ValidateForms(quint8 filingMode, QList<ValidationMsgGroup *> &groups)
{
    InstallCalcHooks();
    if (province == 15)
        return groups.size();
    TaxData_T1New *t1 = GetT1();
    const bool bankrupt = t1 && t1->IsBankrupt();

    // An object's own check may answer that it found something without naming it: such a group
    // tells the user nothing, so only groups that hold a text are kept (and counted).
    bool slipImpossible = false;
    for (SlipEntry *e : slips) {
        if (!e->slip)
            continue;
        auto *g = new ValidationMsgGroup;
        if (e->slip->validateForm(qint8(filingMode), g->messages) == 0)
            g->messages.clear();
        const QString slipName = QStringLiteral("%1 slip").arg(QString::fromUtf8(GetSlipName(e->slipType)));
        slipImpossible = addImpossibleValues(*e->slip, slipName, true, true, g->messages) || slipImpossible;
        addRefusedEntries(*e->slip, slipName, true, g->messages);
        if (!g->messages.isEmpty()) {
            g->kind = ValidationSlip;
            g->id = e->slipType;
            groups.append(g);
        } else {
            delete g;
        }
    }
    for (FormEntry *e : forms) {
        if (!e->form)
            continue;
        if (bankrupt && IsSFDForm(e->formType) && e->formType != 147 && e->formType != 160)
            continue;
        auto *g = new ValidationMsgGroup;
        if (e->form->validateForm(qint8(filingMode), g->messages) == 0)
            g->messages.clear();
        // The totals the calculation makes from a slip's impossible amount are not named again, nor
        // the summary's ever: they go once the slip is corrected.
        addImpossibleValues(*e->form, QString::fromUtf8(GetFormShortName(e->formType)), false,
                            !slipImpossible && e->formType != 93, g->messages);
        addRefusedEntries(*e->form, QString::fromUtf8(GetFormShortName(e->formType)), false, g->messages);
        if (!g->messages.isEmpty()) {
            g->kind = ValidationForm;
            g->id = e->formType;
            groups.append(g);
        } else {
            delete g;
        }
    }

    SlipTotals totals;
    CalculateTotals(&totals, nullptr);

    auto *cross = new ValidationMsgGroup;
    cross->kind = ValidationCrossForm;
    cross->id = 0;
    // The checks across forms compare the T1 with the rest: a return without one (a section
    // 216 return holds a T1159) has nothing to compare.
    if (t1) {
        // What the filing check would refuse; for the EFILE edition, the T183's empty control
        // number too (the filing stops on it).
        MissingFilingElements((filingMode & 1) != 0, cross->messages);
        addReturnNotes(*this, cross->messages);
        RunCrossFormRules(*this, filingMode, bankrupt, totals, *cross);
    }
    // The interview pages' and notes' refused entries, which belong to no form of the return.
    for (const WizardDataEntry *e : qAsConst(wizardData))
        if (e->data)
            addRefusedEntries(*e->data, QString::fromUtf8(GetTaxWizardName(e->wizardType)), false, cross->messages);
    for (const TaxNoteEntry *e : qAsConst(notes))
        if (e->note)
            addRefusedEntries(*e->note, QStringLiteral("Tax note"), false, cross->messages);
    if (cross->messages.isEmpty())
        delete cross;
    else
        groups.append(cross);
    return groups.size();
}

int FamilyTaxData::ValidateReturn(quint8 filingMode, QList<ValidationMsgGroup *> &groups,
                                  QString &name, bool spouseFlag)
{
    IndividualTaxData *r = self;
    if (spouseFlag) {
        if (!spouse || !spouse->GetT1())
            return 0;
        r = spouse;
    }
    if (!r)
        return 0;
    r->GetT1Text(17, name);
    r->ValidateForms(filingMode, groups);
    if (r->province != 15) {
        QStringList impossible;
        addImpossibleDependants(dependants, impossible);
        if (!impossible.isEmpty())
            crossFormGroup(groups).messages << impossible;
    }
    // What only both returns of a couple show.
    if (IsCoupled() && r->province != 15) {
        QStringList family;
        IndividualTaxData *partner = r == self ? spouse : self;
        addSharedSlipNotes(*r, partner, family);
        if (partner)
            addMedicalClaimedTwice(*r, *partner, family);
        const QString split = partner ? PensionSplitMismatch(*r, *partner) : QString();
        if (!split.isEmpty())
            family << split;
        if (!family.isEmpty())
            crossFormGroup(groups).messages << family;
    }
    return groups.size();
}

int FamilyTaxData::GetFormCount(int formType) const
{
    const IndividualTaxData *r = GetCurrentMember();
    return r ? r->GetFormCount(formType) : 0;
}
