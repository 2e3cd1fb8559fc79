// The stand-alone filing documents of one member: the T1013 authorisation, the T1135 statement
// and the pre-authorised debit, with the validations that come before their filing.

#include "filingdocument.h"

#include "appcore.h"
#include "formcontent.h"
#include "frameworkutils.h"
#include "individualtaxdata.h"
#include "taxdata_t1013new.h"
#include "taxdata_t1135new.h"
#include "taxdata_t185.h"
#include "templateexpansion.h"
#include "validation.h"

#include <functional>

namespace {

enum { FormT1135 = 101, FormT1013 = 117, FormT185 = 181 };
// Returned by the Write methods before anything reaches out. A null from GetFormData and a form of
// another class both end here, because dynamic_cast gives null for either.
const int NoForm = -100;

// Must stay eight digits without separators: writeT1013Part1 cuts it by position into "2021", "04"
// and "16". The T1135 date below goes into its template whole, so it carries its own hyphens.
const char ReleaseDate[] = "20210416";
const char T1135RevisionDate[] = "2021-04-16";

int expand(QIODevice *out, const char *path, const TemplateKeys &keys = TemplateKeys())
{
    // The ":/" paths name Qt resources, so the resources are set up on each call, whichever part
    // is written first.
    initFilingResources();
    return processTemplatePart(out, QString::fromLatin1(path), keys);
}

// Runs the form's check (0 without the form); its messages, when it gave any, become one group
// of the form's type. The check's result.
int validateInGroup(const CTaxData_Form *form, int formType, QList<ValidationMsgGroup *> &groups,
                    const std::function<int(QStringList &)> &check)
{
    // The callers' checks call through form without testing it, so this return has to come before
    // check runs.
    if (!form)
        return 0;
    QStringList messages;
    const int result = check(messages);
    // The messages alone decide whether a group is added, not the result: a check that returns 0
    // with a message still adds one, and a failing check without messages adds none. Nothing here
    // deletes the group; whoever holds the list has it from then on.
    if (!messages.isEmpty()) {
        auto *group = new ValidationMsgGroup;
        group->kind = ValidationForm;
        group->id = formType;
        group->messages = messages;
        groups.append(group);
    }
    return result;
}

} // namespace

int writeT1013Part1(QIODevice *out)
{
    const QString date = QString::fromLatin1(ReleaseDate);
    TemplateKeys keys;
    keys.set("version", "2020");
    keys.set("releaseyear", date.mid(0, 4));
    keys.set("releasemonth", date.mid(4, 2));
    keys.set("releaseday", date.mid(6, 2));
    // WriteT1013Xml builds the same value for the form's own content, so a change to the suffix
    // belongs in both places.
    keys.set("softwarecode", softwareIds(true).code + QLatin1Char('H'));
    return expand(out, ":/net/net/t1013part1.xmt", keys);
}

int writeT1013PartEnd(QIODevice *out)
{
    return expand(out, ":/net/net/t1013partend.xmt");
}

int writeT1135Part1(QIODevice *out)
{
    TemplateKeys keys;
    keys.set("swcode", softwareIds(true).code + QLatin1Char('K'));
    keys.set("swrevdate", T1135RevisionDate);
    return expand(out, ":/net/net/t1135part1.xmt", keys);
}

int writeT1135PartEnd(QIODevice *out)
{
    return expand(out, ":/net/net/t1135partend.xmt");
}

// Writes the opening, the form's content and the end to the same device in that order, and passes
// on the first non-zero result. What earlier steps wrote stays in out, so only 0 means a whole
// document.
int IndividualTaxData::WriteT1013Xml(QIODevice *out)
{
    const auto *form = dynamic_cast<const TaxData_T1013New *>(GetFormData(FormT1013, false));
    if (!form)
        return NoForm;
    int r = writeT1013Part1(out);
    if (r != 0)
        return r;
    // The preparer's EFiler number goes to the writer only: the client's form stays as it is.
    const AppCore *app = appInstance();
    // Without an application the number is empty and the writing still goes on.
    const QString efiler = app ? app->config.BusinessEFileNum.toQString().trimmed() : QString();
    r = form->getT1013XMLContent(out, efiler, softwareIds(true).code + QLatin1Char('H'));
    if (r != 0)
        return r;
    return writeT1013PartEnd(out);
}

// Takes the same three steps as WriteT1013Xml and stops the same way. The software code goes in
// with the opening part only; the form's writer gets nothing but the device.
int IndividualTaxData::WriteT1135Xml(QIODevice *out)
{
    const auto *form = dynamic_cast<const TaxData_T1135New *>(GetFormData(FormT1135, false));
    if (!form)
        return NoForm;
    int r = writeT1135Part1(out);
    if (r != 0)
        return r;
    r = form->getT1135XMLContent(out);
    if (r != 0)
        return r;
    return writeT1135PartEnd(out);
}

// Has no opening or end template: the form's writer is the only step, and its result goes back
// unchanged.
int IndividualTaxData::WritePadXml(QIODevice *out, QString &note)
{
    const auto *form = dynamic_cast<const TaxData_T185 *>(GetFormData(FormT185, false));
    if (!form)
        return NoForm;
    return form->getT185PadXMLContent(out, note);
}

int IndividualTaxData::GetPadConfirmText(QString &out)
{
    const auto *form = dynamic_cast<const TaxData_T185 *>(GetFormData(FormT185, false));
    // An amount of 0.01 passes, while zero and negative amounts do not. Written as a negated >=,
    // the test also turns away a NaN, which a plain "< 0.009" would let through. On 0 there is
    // nothing to confirm and out is untouched.
    if (!form || !(form->amount >= 0.009))
        return 0;
    out = QStringLiteral("Please confirm that you authorize CRA to withdraw $%1 from your bank account on %2.")
              .arg(formcontent::amountText(form->amount), GetDateStr(form->debitDate.date(), 18).toQString());
    return 1;
}

// A result of 0 means either that the check gave 0 or that the member has no such form; the caller
// cannot tell which. The lambda holds form by reference, which is fine because validateInGroup
// runs it before returning. The cast to qint8 keeps modes up to 127 as they are; 200 would arrive
// as -56.
int IndividualTaxData::ValidateT1013(quint8 mode, QList<ValidationMsgGroup *> &groups)
{
    auto *form = dynamic_cast<TaxData_T1013New *>(GetFormData(FormT1013, false));
    return validateInGroup(form, FormT1013, groups,
                           [&](QStringList &messages) { return form->validateForm(qint8(mode), messages); });
}

int IndividualTaxData::ValidatePad(quint8 mode, QList<ValidationMsgGroup *> &groups)
{
    // ValidatePAD can be called on a const form, whereas the T1013 and T1135 checks are given a
    // form they could change.
    const auto *form = dynamic_cast<const TaxData_T185 *>(GetFormData(FormT185, false));
    return validateInGroup(form, FormT185, groups,
                           [&](QStringList &messages) { return form->ValidatePAD(qint8(mode), messages); });
}

int IndividualTaxData::ValidateT1135(quint8 mode, QList<ValidationMsgGroup *> &groups)
{
    auto *form = dynamic_cast<TaxData_T1135New *>(GetFormData(FormT1135, false));
    return validateInGroup(form, FormT1135, groups,
                           [&](QStringList &messages) { return form->validateForm(qint8(mode), messages); });
}
