#include "familyjson.h"
#include "taxamount.h"

#include "ctaxdata_form.h"
#include "dependantinfostruct.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "rowlayouts.h"
#include "taxdata_taxnote.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonValue>

#include <cmath>
#include <cstring>

namespace familyjson {

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

bool setFields(CTaxData_Form *form, const QJsonValue &fields, const QString &where, QString *error)
{
    if (fields.isUndefined() || fields.isNull())
        return true;
    if (!fields.isObject())
        return fail(error, where + QStringLiteral(": \"fields\" is not an object"));
    const QJsonObject o = fields.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!form->hasField(it.key()))
            return fail(error, where + QStringLiteral(": unknown field \"%1\"").arg(it.key()));
        const QVariant value = it.value().toVariant();
        if (!form->setFieldValue(it.key(), value)) {
            const QString why = CTaxData_Form::impossibleValue(form->schema().at(form->schema().indexOf(it.key())), value);
            if (!why.isEmpty())
                return fail(error, where + QStringLiteral(": %1 refused for \"%2\": %3")
                                               .arg(value.toString(), it.key(), why));
            return fail(error, where + QStringLiteral(": bad value for \"%1\"").arg(it.key()));
        }
        // A row's amount goes in as typed into the row's cell would, or not at all.
        const int index = form->schema().indexOf(it.key());
        if (form->schema().at(index).kind == FieldKind::Rows) {
            const QVector<rowlayouts::ImpossibleCell> cells = rowlayouts::impossibleCells(form, index);
            if (!cells.isEmpty()) {
                const rowlayouts::ImpossibleCell &c = cells.first();
                return fail(error, where + QStringLiteral(": %1 refused for \"%2\", row %3, \"%4\": %5")
                                               .arg(c.value, 0, 'f', 2).arg(it.key()).arg(c.row + 1)
                                               .arg(QString::fromUtf8(c.column.header),
                                                    rowlayouts::impossibleValue(c.column, c.value)));
            }
        }
    }
    // A field given is a field typed: it may answer whether it was given (a rate of 0 typed in a
    // T4E's box 7); an answer the document gives itself stands.
    bool answered = false;
    for (auto it = o.begin(); it != o.end(); ++it)
        answered = form->fieldTyped(form->schema().indexOf(it.key()), false) || answered;
    if (answered)
        for (auto it = o.begin(); it != o.end(); ++it)
            form->setFieldValue(it.key(), it.value().toVariant());
    return true;
}

QJsonValue toJson(const QVariant &v)
{
    switch (v.type()) {
    case QVariant::Double: {
        const double d = v.toDouble();
        return std::isfinite(d) ? QJsonValue(d) : QJsonValue();
    }
    case QVariant::Date: {
        const QDate d = v.toDate();
        return d.isValid() ? d.toString(Qt::ISODate) : QString();
    }
    case QVariant::List: {
        QJsonArray a;
        for (const QVariant &x : v.toList())
            a.append(toJson(x));
        return a;
    }
    case QVariant::Map: {
        QJsonObject o;
        const QVariantMap m = v.toMap();
        for (auto it = m.begin(); it != m.end(); ++it)
            o.insert(it.key(), toJson(it.value()));
        return o;
    }
    default:
        return QJsonValue::fromVariant(v);
    }
}

QJsonObject fieldsOf(const CTaxData_Form *form)
{
    QJsonObject o;
    if (!form)
        return o;
    for (const QString &key : form->fieldKeys())
        o.insert(key, toJson(form->fieldValue(key)));
    return o;
}

bool buildMember(const QJsonObject &m, IndividualTaxData &r, const QString &who, QString *error)
{
    if (m.contains(QLatin1String("province"))) {
        // As a read does: the jurisdiction's module makes the provincial forms that follow.
        r.province = m.value(QLatin1String("province")).toInt();
        r.provinceManager.setCurrentProvince(r.province);
        r.provinceManager.loadProvinceTaxManager(r.province, true);
    }
    if (m.contains(QLatin1String("nextId")))
        r.nextId = m.value(QLatin1String("nextId")).toInt();
    if (m.contains(QLatin1String("setting")))
        r.setting = m.value(QLatin1String("setting")).toInt();
    if (m.contains(QLatin1String("reservedText")))
        r.reservedText = CString(m.value(QLatin1String("reservedText")).toString());

    const QJsonArray forms = m.value(QLatin1String("forms")).toArray();
    for (int i = 0; i < forms.size(); ++i) {
        const QJsonObject f = forms.at(i).toObject();
        const int type = f.value(QLatin1String("type")).toInt();
        const QString where = QStringLiteral("%1 form %2 (type %3)").arg(who).arg(i).arg(type);
        FormEntry *e = r.AddFormEntry(type, f.value(QLatin1String("id")).toInt(), true,
                                      f.value(QLatin1String("linkId")).toInt(), false);
        if (!e || !e->form)
            return fail(error, where + QStringLiteral(": no such form type"));
        if (!setFields(e->form, f.value(QLatin1String("fields")), where, error))
            return false;
        // A document written before the T1 had a field for the adoption expenses gave them on
        // line 31300 (now the claim), as an earlier file does.
        const QJsonObject fields = f.value(QLatin1String("fields")).toObject();
        if (type == 1 && fields.contains(QLatin1String("line31300")) && !fields.contains(QLatin1String("adoptionExpenses"))
            && !e->form->setFieldValue(QStringLiteral("adoptionExpenses"), fields.value(QLatin1String("line31300")).toVariant()))
            return fail(error, where + QStringLiteral(": bad value for \"line31300\""));
    }
    for (const QJsonValue &id : m.value(QLatin1String("madeByCalculation")).toArray())
        r.madeByCalculation.insert(id.toInt());
    if (m.contains(QLatin1String("maritalStatus"))) {
        CTaxData_Form *t1 = r.GetFormData(1, true);
        if (!t1 || !t1->setFieldValue(QStringLiteral("maritalStatus"),
                                      m.value(QLatin1String("maritalStatus")).toInt()))
            return fail(error, who + QStringLiteral(": cannot set the marital status"));
    }
    const QJsonArray slips = m.value(QLatin1String("slips")).toArray();
    for (int i = 0; i < slips.size(); ++i) {
        const QJsonObject s = slips.at(i).toObject();
        const int type = s.value(QLatin1String("type")).toInt();
        const QString where = QStringLiteral("%1 slip %2 (type %3)").arg(who).arg(i).arg(type);
        SlipEntry *e = r.AddSlipEntry(type, s.value(QLatin1String("id")).toInt(),
                                      s.value(QLatin1String("linkId")).toInt());
        if (!e || !e->slip)
            return fail(error, where + QStringLiteral(": no such slip type"));
        if (!setFields(e->slip, s.value(QLatin1String("fields")), where, error))
            return false;
    }
    const QJsonArray notes = m.value(QLatin1String("notes")).toArray();
    for (int i = 0; i < notes.size(); ++i) {
        const QJsonObject n = notes.at(i).toObject();
        const int type = n.value(QLatin1String("type")).toInt();
        const QString where = QStringLiteral("%1 note %2 (type %3)").arg(who).arg(i).arg(type);
        TaxNoteEntry *e = r.AddTaxNote(type);
        if (!e || !e->note)
            return fail(error, where + QStringLiteral(": no note made"));
        if (!setFields(e->note, n.value(QLatin1String("fields")), where, error))
            return false;
    }
    return true;
}

void setText(char *buffer, int size, const QJsonValue &v)
{
    DependantRecord::setText(buffer, size, v.toString().toUtf8());
}

} // namespace

bool build(const QJsonObject &doc, FamilyTaxData &family, QString *error)
{
    if (doc.contains(QLatin1String("taxpayer"))
        && !buildMember(doc.value(QLatin1String("taxpayer")).toObject(), *family.GetMember(-2),
                        QStringLiteral("taxpayer"), error))
        return false;
    if (doc.contains(QLatin1String("spouse"))
        && !buildMember(doc.value(QLatin1String("spouse")).toObject(), *family.GetMember(-1),
                        QStringLiteral("spouse"), error))
        return false;

    const QJsonArray deps = doc.value(QLatin1String("dependants")).toArray();
    if (deps.size() > DependantInfoStruct::MaxRecords)
        return fail(error, QStringLiteral("too many dependants"));
    DependantInfoStruct &table = family.dependants;
    table.FreeData();
    table.AllocData(deps.size());
    for (int i = 0; i < deps.size(); ++i) {
        const QJsonObject d = deps.at(i).toObject();
        DependantRecord *rec = table.GetAt(i);
        rec->clear();
        setText(rec->firstName, DependantRecord::NameSize, d.value(QLatin1String("firstName")));
        setText(rec->lastName, DependantRecord::NameSize, d.value(QLatin1String("lastName")));
        rec->relationship = d.value(QLatin1String("relationship")).toInt();
        rec->infirm = d.value(QLatin1String("infirm")).toInt();
        rec->netIncome = d.value(QLatin1String("netIncome")).toDouble();
        rec->birthYear = d.value(QLatin1String("birthYear")).toInt();
        rec->birthMonth = d.value(QLatin1String("birthMonth")).toInt();
        setText(rec->sin, DependantRecord::TextSize, d.value(QLatin1String("sin")));
        setText(rec->address, DependantRecord::TextSize, d.value(QLatin1String("address")));
        rec->monthsLivedWith = d.value(QLatin1String("monthsLivedWith")).toDouble();
        if (!qvEnterableAmount(rec->netIncome) || !qvEnterableAmount(rec->monthsLivedWith))
            return fail(error, QStringLiteral("dependant %1: an amount that is not a number or is too large").arg(i));
        // As the dependants' rows take them.
        if (rec->netIncome < 0 || rec->monthsLivedWith < 0)
            return fail(error, QStringLiteral("dependant %1: a net income or months lived together below zero").arg(i));
    }

    const QJsonObject s = doc.value(QLatin1String("settings")).toObject();
    CPersonalSettings &ps = family.settings;
    ps.shownSpouse = s.value(QLatin1String("shownSpouse")).toInt();
    ps.selKindSelf = s.value(QLatin1String("selKindTaxpayer")).toInt();
    ps.selKindSpouse = s.value(QLatin1String("selKindSpouse")).toInt();
    ps.selIdSelf = s.value(QLatin1String("selIdTaxpayer")).toInt();
    ps.selIdSpouse = s.value(QLatin1String("selIdSpouse")).toInt();
    // As a read leaves them, both returns know whether the file is coupled (the calculation of
    // each reads it).
    const bool coupled = family.IsCoupled();
    family.self->SetCoupled(coupled);
    if (family.spouse)
        family.spouse->SetCoupled(coupled);
    return true;
}

QJsonObject dumpMember(const IndividualTaxData &r)
{
    QJsonObject m;
    m.insert(QStringLiteral("version"), double(r.version));
    m.insert(QStringLiteral("taxYear"), r.taxYear);
    m.insert(QStringLiteral("province"), r.province);
    m.insert(QStringLiteral("nextId"), r.nextId);
    m.insert(QStringLiteral("setting"), r.setting);
    m.insert(QStringLiteral("reservedText"), r.reservedText.toQString());
    m.insert(QStringLiteral("coupled"), r.coupled);
    // A form or slip entry: its type, instance id, link id and values.
    auto entry = [](int type, int id, int linkId, const CTaxData_Form *object) {
        QJsonObject o;
        o.insert(QStringLiteral("type"), type);
        o.insert(QStringLiteral("id"), id);
        o.insert(QStringLiteral("linkId"), linkId);
        o.insert(QStringLiteral("fields"), fieldsOf(object));
        return o;
    };
    QJsonArray forms;
    for (const FormEntry *e : r.forms)
        forms.append(entry(e->formType, e->id, e->linkId, e->form));
    m.insert(QStringLiteral("forms"), forms);
    // The forms the calculation made, by instance id, in the order of the forms.
    QJsonArray made;
    for (const FormEntry *e : r.forms)
        if (r.madeByCalculation.contains(e->id))
            made.append(e->id);
    if (!made.isEmpty())
        m.insert(QStringLiteral("madeByCalculation"), made);
    QJsonArray slips;
    for (const SlipEntry *e : r.slips)
        slips.append(entry(e->slipType, e->id, e->linkId, e->slip));
    m.insert(QStringLiteral("slips"), slips);
    QJsonArray notes;
    for (const TaxNoteEntry *e : r.notes) {
        QJsonObject n;
        n.insert(QStringLiteral("type"), e->noteType);
        n.insert(QStringLiteral("fields"), fieldsOf(e->note));
        notes.append(n);
    }
    m.insert(QStringLiteral("notes"), notes);
    return m;
}

QJsonObject dump(const FamilyTaxData &family)
{
    QJsonObject doc;
    auto &fam = const_cast<FamilyTaxData &>(family);
    doc.insert(QStringLiteral("taxpayer"), dumpMember(*fam.GetMember(-2)));
    doc.insert(QStringLiteral("spouse"), dumpMember(*fam.GetMember(-1)));
    QJsonArray deps;
    const DependantInfoStruct &table = family.dependants;
    for (int i = 0; i < table.GetCount(); ++i) {
        const DependantRecord *rec = table.GetAt(i);
        QJsonObject d;
        d.insert(QStringLiteral("firstName"), QString::fromUtf8(rec->firstName));
        d.insert(QStringLiteral("lastName"), QString::fromUtf8(rec->lastName));
        d.insert(QStringLiteral("relationship"), rec->relationship);
        d.insert(QStringLiteral("infirm"), rec->infirm);
        d.insert(QStringLiteral("netIncome"), rec->netIncome);
        d.insert(QStringLiteral("birthYear"), rec->birthYear);
        d.insert(QStringLiteral("birthMonth"), rec->birthMonth);
        d.insert(QStringLiteral("sin"), QString::fromUtf8(rec->sin));
        d.insert(QStringLiteral("address"), QString::fromUtf8(rec->address));
        d.insert(QStringLiteral("monthsLivedWith"), rec->monthsLivedWith);
        deps.append(d);
    }
    doc.insert(QStringLiteral("dependants"), deps);
    const CPersonalSettings &ps = family.settings;
    QJsonObject s;
    s.insert(QStringLiteral("shownSpouse"), ps.shownSpouse);
    s.insert(QStringLiteral("selKindTaxpayer"), ps.selKindSelf);
    s.insert(QStringLiteral("selKindSpouse"), ps.selKindSpouse);
    s.insert(QStringLiteral("selIdTaxpayer"), ps.selIdSelf);
    s.insert(QStringLiteral("selIdSpouse"), ps.selIdSpouse);
    doc.insert(QStringLiteral("settings"), s);
    return doc;
}

} // namespace familyjson
