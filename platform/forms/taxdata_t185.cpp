#include "taxdata_t185.h"

#include "appclock.h"
#include "formcontent.h"
#include "mydatastream.h"
#include "taxamount.h"
#include "templateexpansion.h"

QV_DEFINE_SCHEMA(TaxData_T185, QV_FIELDS_TaxData_T185)

TaxData_T185::TaxData_T185() : CTaxData_Form(181) {}

bool TaxData_T185::keepOnImport(qint8 edition, int province) const
{
    Q_UNUSED(edition)
    Q_UNUSED(province)
    return false;
}

int TaxData_T185::Serialize(quint32 version, const CString &text, MyDataStream &ar)
{
    const int rc = CTaxData_Form::Serialize(version, text, ar);
    // Before the last worked amount was kept, the calculation had just put the balance into an
    // amount not entered: what the file holds is what it left.
    if (!ar.IsStoring() && rc == 0 && !lastReadHeld(QStringLiteral("amountWorked")))
        amountWorked = double(amount);
    return rc;
}

void TaxData_T185::takeBalanceOwing(double balance)
{
    if (amountEntered == 0 && qvPresent(amount) && qvPresent(amount - amountWorked))
        amountEntered = 1;
    if (amountEntered == 0)
        amount = balance;
    amountWorked = double(amount);
}

bool TaxData_T185::fieldTyped(int index, bool blank)
{
    return markTypedAmount(index, blank, "amount", amountEntered);
}

int TaxData_T185::getT185PadXMLContent(QIODevice *out, QString &note) const
{
    TemplateKeys keys;
    keys.set("paddate", formcontent::dateText(debitDate.date()));
    keys.set("padamount", formcontent::amountText(amount));
    keys.set("padbank", institution.value().trimmed());
    keys.set("padbranch", branch.value().trimmed());
    keys.set("padaccount", account.value().trimmed());
    const int r = formcontent::expand(out, "t183padpart1.xmt", keys);
    if (r == 0)
        note = QStringLiteral("CRA will withdraw $%1 on %2 from account %3 (institution %4, branch %5).")
                   .arg(formcontent::amountText(amount), formcontent::dateText(debitDate.date()),
                        account.value().trimmed(), institution.value().trimmed(), branch.value().trimmed());
    return r;
}

int TaxData_T185::ValidatePAD(qint8 mode, QStringList &messages) const
{
    Q_UNUSED(mode)
    const int before = messages.size();
    if (!formcontent::isDigits(institution.value().trimmed(), 3, 3))
        messages << QStringLiteral("The financial institution number must be 3 digits.");
    if (!formcontent::isDigits(branch.value().trimmed(), 5, 5))
        messages << QStringLiteral("The branch number must be 5 digits.");
    if (!formcontent::isDigits(account.value().trimmed(), 1, 12))
        messages << QStringLiteral("The account number must be 1 to 12 digits.");
    if (!(amount >= 0.01))
        messages << QStringLiteral("The amount to debit must be at least $0.01.");
    if (!debitDate.IsValid())
        messages << QStringLiteral("Enter the date of the debit.");
    else if (debitDate.date() < AppClock::today())
        messages << QStringLiteral("The date of the debit cannot be before today.");
    return messages.size() > before ? 1 : 0;
}
