#include "printdocument.h"

#include "ctaxdata_form.h"
#include "familytaxdata.h"
#include "globalformsinfo.h"
#include "individualtaxdata.h"
#include "preparersettings.h"

#include <QTextStream>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

QString clean(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QString amount(double value)
{
    return QString::number(value, 'f', 2);
}

// The amount fields a page shows: those with a value, skipping the calculation's working values
// and the spouse's counterparts.
void writeFields(QTextStream &s, const CTaxData_Form *form, bool slip)
{
    const FormSchema &schema = form->schema();
    for (int i = 0; i < schema.count(); ++i) {
        const FieldDesc &f = schema.at(i);
        if (f.kind != FieldKind::Amount || (f.flags & (FF_Internal | FF_Spouse)))
            continue;
        const double v = form->fieldValue(QString::fromLatin1(f.key)).toDouble();
        if (qAbs(v) < 0.009)
            continue;
        const QString label = clean(QString::fromUtf8(f.label ? f.label : f.key));
        if (slip)
            s << "BOX\t" << label << '\t' << amount(v) << '\n';
        else
            s << "LINE\t" << (f.line ? QString::number(f.line) : QString()) << '\t' << label << '\t'
              << amount(v) << '\n';
    }
}

// The preparer's details of the settings for the letter and the invoice: name, address, place
// and phone, each line that is filled in.
QStringList preparerLines()
{
    const PreparerSettings p = PreparerSettings::current();
    QStringList place;
    for (const QString &part : {p.businessCity, p.businessProv, p.businessPostcode})
        if (!part.trimmed().isEmpty())
            place << part.trimmed();
    QStringList lines;
    for (const QString &line : {p.businessName, p.businessAddr, place.join(QLatin1Char(' ')), p.businessPhone})
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

} // namespace

int BuildPrintDocument(const QString &path, bool spouse, int formInstance, QString &out)
{
    int error = 0;
    std::unique_ptr<FamilyTaxData> family(LoadFamilyTaxData(path, error));
    if (!family)
        return error ? error : 107;
    IndividualTaxData *member = family->GetMember(spouse ? -1 : -2);
    if (!member)
        return 2;

    QTextStream s(&out);
    s << "NAME\t" << clean(member->GetFirstName() + QLatin1Char(' ') + member->GetLastName()) << '\n';
    s << "SIN\t" << clean(member->GetSIN()) << '\n';
    s << "YEAR\t" << (member->taxYear ? member->taxYear : 2020) << '\n';
    for (const QString &line : preparerLines())
        s << "PREPARER\t" << clean(line) << '\n';

    bool found = formInstance == 0;
    for (const FormEntry *e : member->forms) {
        if (!e->form || (formInstance && e->id != formInstance))
            continue;
        found = true;
        s << "FORM\t" << e->id << '\t' << clean(QString::fromUtf8(GetFormTitle(e->formType))) << '\t'
          << clean(QString::fromUtf8(GetFormShortName(e->formType))) << '\n';
        writeFields(s, e->form, false);
    }
    for (const SlipEntry *e : member->slips) {
        if (!e->slip || (formInstance && e->id != formInstance))
            continue;
        found = true;
        const GlobalSlipInfo *info = GetSlipInfo(e->slipType);
        s << "SLIP\t" << e->id << '\t'
          << clean(QString::fromUtf8(info && info->title ? info->title : GetSlipName(e->slipType))) << '\n';
        writeFields(s, e->slip, true);
    }
    if (!found)
        return 3;

    // The barcode blocks the return file stores, for the condensed print of the whole return.
    if (formInstance == 0) {
        QByteArray t1Block;
        QList<QByteArray> sfdBlocks;
        member->buildBarcodeBlocks(t1Block, sfdBlocks);
        if (!t1Block.isEmpty()) {
            s << "BARCODE\t" << QString::fromLatin1(t1Block.toBase64()) << '\n';
            for (const QByteArray &block : qAsConst(sfdBlocks))
                s << "BARCODE\t" << QString::fromLatin1(block.toBase64()) << '\n';
        }
    }

    if (const CTaxData_Form *t1 = member->GetMainForm()) {
        const double refund = t1->lineAmount(48400);
        const double owing = t1->lineAmount(48500);
        if (qAbs(owing) >= 0.009)
            s << "RESULT\tBalance owing\t" << amount(owing) << '\n';
        else
            s << "RESULT\tRefund\t" << amount(refund) << '\n';
    }
    s.flush();
    return 0;
}

extern "C" int qv_print_document(const char *path, int spouse, int formInstance, char **out)
{
    *out = nullptr;
    QString text;
    const int rc = BuildPrintDocument(QString::fromUtf8(path), spouse != 0, formInstance, text);
    if (rc != 0)
        return rc;
    const QByteArray utf8 = text.toUtf8();
    *out = static_cast<char *>(std::malloc(size_t(utf8.size()) + 1));
    if (!*out)
        return 4;
    std::memcpy(*out, utf8.constData(), size_t(utf8.size()) + 1);
    return 0;
}

extern "C" void qv_print_document_free(char *text)
{
    std::free(text);
}
