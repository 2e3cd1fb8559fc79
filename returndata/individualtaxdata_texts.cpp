// Identity, caption, result and filing-outcome texts of one return.

#include "individualtaxdata.h"

#include "appclock.h"
#include "ctaxdata_form.h"
#include "formcast.h"
#include "frameworkutils.h"
#include "globalformsinfo.h"
#include "taxamount.h"
#include "taxdata_t1013new.h"
#include "taxdata_t1135new.h"
#include "taxdata_t1159.h"
#include "taxdata_t185.h"
#include "taxdata_t1new.h"
#include "taxhelpers.h"

#include <QDateTime>

// The lookups below never create: a return without its main form (a single family's spouse,
// a section 216 return asked for its T1) answers empty values.

TaxData_T1New *IndividualTaxData::scanT1() const
{
    // The whole list is walked because the answer must be unique. A second type 1 entry gives null
    // instead of the first one found.
    const FormEntry *found = nullptr;
    for (const FormEntry *e : forms) {
        if (e->formType == 1) {
            if (found)
                return nullptr;
            found = e;
        }
    }
    return found ? formCast<TaxData_T1New>(found->form) : nullptr;
}

// Follows the same uniqueness rule as scanT1, for type 161. An entry without a form object also
// gives null, since a dynamic_cast of null is null.
TaxData_T1159 *IndividualTaxData::GetT1159() const
{
    const FormEntry *found = nullptr;
    for (const FormEntry *e : forms) {
        if (e->formType == 161) {
            if (found)
                return nullptr;
            found = e;
        }
    }
    return found ? dynamic_cast<TaxData_T1159 *>(found->form) : nullptr;
}

// May return null, so callers must check it whichever kind of return this is.
CTaxData_Form *IndividualTaxData::GetMainForm() const
{
    if (IsSection216Return())
        return GetT1159();
    return GetT1();
}

QString IndividualTaxData::GetFirstName() const
{
    // The kind of return decides which form is asked. There is no fallback from a missing T1159 to
    // the T1.
    if (IsSection216Return()) {
        const TaxData_T1159 *f = GetT1159();
        return f ? f->firstName.value() : QString();
    }
    const TaxData_T1New *t1 = GetT1();
    return t1 ? t1->firstName.value() : QString();
}

QString IndividualTaxData::GetLastName() const
{
    if (IsSection216Return()) {
        const TaxData_T1159 *f = GetT1159();
        return f ? f->lastName.value() : QString();
    }
    const TaxData_T1New *t1 = GetT1();
    return t1 ? t1->lastName.value() : QString();
}

QString IndividualTaxData::GetSIN() const
{
    // Section 216 returns answer an empty text here, so code that needs their number has to read
    // it from the T1159.
    if (IsSection216Return())
        return QString();
    const TaxData_T1New *t1 = GetT1();
    return t1 ? t1->sin.value() : QString();
}

QDate IndividualTaxData::GetBirthDate() const
{
    // Reads the T1 only. Without one the result is a null QDate, which callers can test with
    // isNull().
    const TaxData_T1New *t1 = GetT1();
    return t1 ? t1->birthDate.date() : QDate();
}

QString IndividualTaxData::GetSpouseSIN() const
{
    // This and the three spouse lookups below return what the T1 stores without looking at the
    // marital status.
    const TaxData_T1New *t1 = GetT1();
    return t1 ? t1->spouseSin.value() : QString();
}

QString IndividualTaxData::GetSpouseFirstName() const
{
    const TaxData_T1New *t1 = GetT1();
    return t1 ? t1->spouseFirstName.value() : QString();
}

QString IndividualTaxData::GetSpouseLastName() const
{
    const TaxData_T1New *t1 = GetT1();
    return t1 ? t1->spouseLastName.value() : QString();
}

QDate IndividualTaxData::GetSpouseBirthDate() const
{
    const TaxData_T1New *t1 = GetT1();
    return t1 ? t1->spouseBirthDate.date() : QDate();
}

// Splits at the last blank, so "Anna Marie Lee" gives "Anna Marie" and "Lee". A single name goes
// to first and leaves rest empty.
void IndividualTaxData::SplitGivenNames(QString &first, QString &rest) const
{
    const TaxData_T1New *t1 = GetT1();
    // Trimming first means a blank found below always has text on both sides.
    const QString names = t1 ? t1->firstName.value().trimmed() : QString();
    const int blank = names.lastIndexOf(QLatin1Char(' '));
    if (blank < 0) {
        first = names;
        rest.clear();
    } else {
        first = names.left(blank);
        rest = names.mid(blank + 1);
    }
}

// Every output is written on both paths, so a caller never sees values left from an earlier call.
void IndividualTaxData::GetNetfileIdentity(QString &sin, QString &firstName, QString &initial,
                                           QString &lastName, QString &email, QDate &birthDate,
                                           double &balance) const
{
    const TaxData_T1New *t1 = GetT1();
    if (!t1) {
        sin.clear();
        firstName.clear();
        initial.clear();
        lastName.clear();
        email.clear();
        birthDate = QDate();
        balance = 0;
        return;
    }
    sin = t1->sin.value();
    const QString names = t1->firstName.value();
    const int blank = names.lastIndexOf(QLatin1Char(' '));
    // The names are not trimmed here, unlike in SplitGivenNames. A last blank at the very start or
    // end is no split point: "Anna " has it at index 4 of 5 characters, so the whole text stays in
    // firstName. No blank at all gives -1 and takes the same branch.
    if (blank <= 0 || blank == names.size() - 1) {
        firstName = names;
        initial.clear();
    } else {
        firstName = names.left(blank);
        initial = names.mid(blank + 1);
    }
    lastName = t1->lastName.value();
    email = t1->email.value();
    birthDate = t1->birthDate.date();
    balance = t1->balance;
}

// Joins first and last name with an underscore. On a T1 return a missing last name is replaced, so
// "Anna" alone gives "Anna_unknown". The result goes through makeValidFilename because names may
// hold characters a file name cannot.
QString IndividualTaxData::GetFilingFileBaseName() const
{
    QString text;
    if (IsSection216Return()) {
        const TaxData_T1159 *f = GetT1159();
        if (f)
            text = f->firstName.value() + QLatin1Char('_') + f->lastName.value();
    } else {
        const TaxData_T1New *t1 = GetT1();
        const QString last = t1 ? t1->lastName.value() : QString();
        text = (t1 ? t1->firstName.value() : QString()) + QLatin1Char('_')
            + (last.isEmpty() ? QStringLiteral("unknown") : last);
    }
    return makeValidFilename(text);
}

void IndividualTaxData::GetFormCaption(bool withPrefix, const FormEntry *entry,
                                       QString &text) const
{
    if (!entry)
        return;
    // The prefix replaces what text holds, while the title below is appended. Without a prefix,
    // earlier content of text stays in front.
    if (withPrefix && entry->linkId > 0)
        text = QStringLiteral("S-");
    const QString title = QString::fromUtf8(GetFormTitle(entry->formType));
    // Types that can occur several times need more than the title to be told apart. A description
    // "Shop" on entry 12 gives the title followed by " - Shop (12)". Without a description the id
    // is left out too.
    if (IsMultipleForm(entry->formType)) {
        CString desc;
        if (entry->form)
            entry->form->getDescription(desc);
        if (desc.IsEmpty())
            text += title;
        else
            text += QString::asprintf("%s - %s (%d)", title.toUtf8().constData(),
                                      desc.toUtf8().constData(), entry->id);
    } else {
        text += title;
    }
}

namespace {
// The sign of the balance chooses the last label, and a refund is shown as a positive figure. A
// balance of -250.5 prints "[Refund]=250.50", and zero prints as a balance due.
QString resultsLine(double total, double net, double taxable, double balance)
{
    if (balance >= 0)
        return QString::asprintf(
            "[Total Income]=%.2f [Net Income]=%.2f [Taxable Income]=%.2f [Balance Due]=%.2f",
            total, net, taxable, balance);
    return QString::asprintf(
        "[Total Income]=%.2f [Net Income]=%.2f [Taxable Income]=%.2f [Refund]=%.2f", total, net,
        taxable, -balance);
}
} // namespace

QString IndividualTaxData::GetResultsLine() const
{
    if (IsSection216Return()) {
        // The section 216 return's income is the net rental income it reports; its result the
        // T1159's balance (positive owing, negative refund).
        const TaxData_T1159 *t1159 = GetT1159();
        if (!t1159)
            return QStringLiteral("No tax return is opened.");
        // The rental income serves as both total and net income. A balance that is not present
        // counts as 0.0 and so shows as a balance due of 0.00.
        return resultsLine(t1159->netRentalIncome, t1159->netRentalIncome, t1159->taxableIncome,
                           qvPresent(t1159->balance) ? double(t1159->balance) : 0.0);
    }
    const TaxData_T1New *t1 = GetT1();
    if (!t1)
        return QStringLiteral("No tax return is opened.");
    if (double(t1->line48500) >= 0.009)
        return resultsLine(t1->line15000, t1->line23600, t1->line26000, t1->line48500);
    return QString::asprintf(
        "[Total Income]=%.2f [Net Income]=%.2f [Taxable Income]=%.2f [Refund]=%.2f",
        double(t1->line15000), double(t1->line23600), double(t1->line26000),
        double(t1->line48400));
}

// Used by the family's line (the sum of both balances).
QString familyResultsLine(double total, double net, double taxable, double balance)
{
    // resultsLine is local to this source file, and this function makes the same wording available
    // to other ones.
    return resultsLine(total, net, taxable, balance);
}

// Records an outcome on a form that already exists; for an absent form it is dropped. A result of
// 1 is success and -1 a failure, and each form type has its own rule for what a later result may
// overwrite.
void IndividualTaxData::SetFilingResult(int formType, int result, const QString &text)
{
    FormEntry *e = FindFormEntry(formType, false);
    if (!e || !e->form)
        return;
    const QString now = getCurTimeStr();
    switch (formType) {
    case 1: {
        auto *t1 = dynamic_cast<TaxData_T1New *>(e->form);
        if (!t1)
            return;
        if (result == 1) {
            t1->filingTime = now;
            // Both 1 and 3 stand for a successful filing; 3 marks that the return was a refile.
            t1->filingStatus = t1->refile ? 3 : 1;
            t1->confirmation = text;
        } else {
            // A later failure must not wipe out a recorded success and its confirmation.
            if (t1->filingStatus == 1 || t1->filingStatus == 3)
                return;
            t1->filingStatus = result;
            // The T1 case stores the failure text in the confirmation field. Results other than 1
            // and -1 change the status alone.
            if (result == -1) {
                t1->confirmation = text;
                t1->filingTime = now;
            }
        }
        break;
    }
    case 117: {
        auto *f = dynamic_cast<TaxData_T1013New *>(e->form);
        if (!f)
            return;
        // After a success only another success is recorded, with the new time and confirmation.
        // Other results are ignored.
        if (f->filingStatus == 1) {
            if (result == 1) {
                f->filingTime = now;
                f->confirmation = text;
                f->errorText = QString();
            }
            return;
        }
        // Results other than 1 and -1 update status and time but leave both texts as they were.
        f->filingStatus = result;
        f->filingTime = now;
        if (result == 1) {
            f->confirmation = text;
            f->errorText = QString();
        } else if (result == -1) {
            f->errorText = text;
        }
        break;
    }
    case 101: {
        auto *f = dynamic_cast<TaxData_T1135New *>(e->form);
        if (!f)
            return;
        f->filingStatus = result;
        f->filingTime = now;
        // The confirmation changes only on success, while status and time follow each result.
        if (result == 1)
            f->confirmation = text;
        break;
    }
    case 181: {
        auto *f = dynamic_cast<TaxData_T185 *>(e->form);
        // Only a success is recorded for this form, so a failed attempt leaves the previous
        // confirmation, date and message in place.
        if (!f || result != 1)
            return;
        f->confirmation = text;
        f->padDate = AppClock::today();
        // The two-argument form of arg() fills both places in one pass, so a percent sign in the
        // confirmation text is not taken for a placeholder.
        f->message = QStringLiteral("You sent a PAD at %1, confirmation number [%2].")
                         .arg(AppClock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                              text);
        break;
    }
    default:
        break;
    }
}
