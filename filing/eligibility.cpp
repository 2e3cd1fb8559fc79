// Whether a return may be filed electronically, or re-filed, with the agency's own reasons; and
// the preparation of a return for a Re-File.

#include "ctaxdata_t1163.h"
#include "ctaxdata_t1dd.h"
#include "globalformsinfo.h"
#include "individualtaxdata.h"
#include "taxdata_t1ksnew.h"
#include "taxdata_t1new.h"
#include "taxamount.h"

namespace {

enum {
    FormT1 = 1,
    FormT1163 = 15,
    FormT2209 = 35,
    FormDirectDeposit = 52,
    FormT1KS = 93,
    FormT1273 = 109,
    FormT1KSRefile = 159
};

const int MaxT2209Forms = 3;
const int MaxSfdForms = 12;
const int MaxAccountDigits = 12;

const char MsgProvince[] =
    "Quorvane cannot generate NETFILE/EFILE for your province. It will be supported in the future.";
const char MsgSinNetfile[] = "Tax return which has SIN number starting with 09 or 08 is not eligible for Netfile.";
const char MsgSinEfile[] = "Tax return which has SIN number starting with 0 is not eligible for EFILE.";
const char MsgEmigrant[] = "This tax return is not eligible for NETFILE/EFILE, because tax payer is an emigrant.";
const char MsgDeceased[] =
    "This tax return is not eligible to for NETFILE/EFILE, because the tax payer is deceased.";
const char MsgBankrupt[] = "This tax return is not eligible for NetFile/EFile, because the tax payer is in bankruptcy.";
const char MsgRcCombination[] =
    "This return is not eligible for Netfile, because there are combination of RC267/RC268/RC269 in tax return.";
const char MsgFiscalPeriod[] =
    "This tax return is not eligible for EFILE because you chose to revoke the previously filed election to "
    "keep a fiscal period that does not end on a Dec. 31 fiscal period.";
const char MsgAccount[] = "Netfile can not be created because the direct deposit account number is more than 12 digits.";
const char MsgT2209[] = "This return is not eligible for Netfile or Efile, because it contains more than 3 T2209 forms.";
const char MsgSfd[] =
    "The tax return is not eligible for NETFILE/EFILE, because tax return has more than 12 self-business "
    "and/or work expenses forms.";
const char MsgT1273[] = "Quorvane doesn't support NETFILE or EFILE for tax return with CAIS form T1273.";
const char MsgFarmstead[] =
    "This tax return is not eligible for NETFILE, since the province of main farmstead in form T1163 is not "
    "same as the province of residence on Dec. 31.";
const char MsgRefileBankrupt[] = "Re-File cannot change a return with regard to bankruptcy.";
const char MsgRefileMigrant[] = "Re-File is not allowed for tax return of an immigrant or emmigrant in the tax year.";

void add(QStringList &messages, const char *text)
{
    messages.append(QString::fromLatin1(text));
}

} // namespace

int IndividualTaxData::CheckNetfileEligibility(quint8 edition, QStringList &messages)
{
    if (!IsProvinceSupported(province))
        add(messages, MsgProvince);
    if (province > 13)
        add(messages, MsgProvince);

    const TaxData_T1New *t1 = GetT1();
    if (!t1)
        return 0;

    const bool efile = edition == 1;
    const bool netfile = edition == 2;
    const QString &sin = t1->sin.value();
    if (netfile) {
        const QString head = sin.left(2);
        if (head.compare(QLatin1String("09"), Qt::CaseInsensitive) == 0
            || head.compare(QLatin1String("08"), Qt::CaseInsensitive) == 0)
            add(messages, MsgSinNetfile);
    } else if (efile) {
        if (sin.startsWith(QLatin1Char('0')))
            add(messages, MsgSinEfile);
    }

    if (t1->IsEmmigrant())
        add(messages, MsgEmigrant);

    if (netfile) {
        if (t1->IsDeceased())
            add(messages, MsgDeceased);
        if (t1->IsBankrupt() || t1->IsPostBankrupt())
            add(messages, MsgBankrupt);
        const int carried = int(qvPresent(t1->rc267Amount)) + int(qvPresent(t1->rc268Amount))
            + int(qvPresent(t1->rc269Amount));
        if (carried >= 2)
            add(messages, MsgRcCombination);
    } else if (efile) {
        if (t1->IsBankrupt() && t1->fiscalPeriodRevoked != 0)
            add(messages, MsgFiscalPeriod);
        if (t1->IsPostBankrupt())
            add(messages, MsgBankrupt);
    }

    if (const auto *dd = dynamic_cast<const CTaxData_T1DD *>(GetFormData(FormDirectDeposit, false))) {
        if (dd->account.GetLength() > MaxAccountDigits)
            add(messages, MsgAccount);
    }
    if (GetFormCount(FormT2209) > MaxT2209Forms)
        add(messages, MsgT2209);
    if (CountSfdForms() > MaxSfdForms)
        add(messages, MsgSfd);

    // The T1 learns its province from the calculation; before one, the return's own counts.
    const int residence = t1->getMainTaxProvince() > 0 ? t1->getMainTaxProvince() : province;
    for (const FormEntry *e : qAsConst(forms)) {
        if (e->formType == FormT1273) {
            add(messages, MsgT1273);
        } else if (e->formType == FormT1163) {
            const auto *t1163 = dynamic_cast<const CTaxData_T1163 *>(e->form);
            if (t1163 && t1163->farmsteadProvince != residence)
                add(messages, MsgFarmstead);
        }
    }

    // A document with an empty required part is refused by the agency: said here, in words.
    if (efile || netfile)
        MissingFilingElements(efile, messages);
    // A return marked as amended is filed as a Re-File: the Re-File's own conditions hold too.
    if (t1->refile != 0)
        CheckRefileEligibility(edition, messages);

    return provinceManager.checkProvNetfileEligibility();
}

int IndividualTaxData::CheckRefileEligibility(quint8 edition, QStringList &messages)
{
    Q_UNUSED(edition)
    if (const TaxData_T1New *t1 = GetT1()) {
        if (t1->IsBankrupt() || t1->IsPostBankrupt())
            add(messages, MsgRefileBankrupt);
        else if (t1->entryDate.IsValid() || t1->departureDate.IsValid())
            add(messages, MsgRefileMigrant);
    }
    return messages.size();
}

int IndividualTaxData::CopyT1KSForm()
{
    // The summary form and the T1 are looked up first, so that a failure leaves no stray copy.
    auto *summary = dynamic_cast<TaxData_T1KSNew *>(GetFormData(FormT1KS, false));
    TaxData_T1New *t1 = GetT1();
    if (!summary || !t1)
        return -1;
    auto *copy = dynamic_cast<TaxData_T1KSNew *>(GetFormData(FormT1KSRefile, true));
    if (!copy)
        return -1;
    *copy = *summary;
    t1->refile = 1;
    SetFilingResult(FormT1, 2, QString());
    return 0;
}
