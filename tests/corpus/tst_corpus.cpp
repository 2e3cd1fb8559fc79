// Ordinary returns of every jurisdiction, kept as r20tool families (families/*.json), through
// what a preparer does with them: open, recalculate, validate, save and reopen, and change the
// tax province. Also the minimum tax of returns worked by hand from the 2020 figures.

#include "documentlines.h"
#include "familyjson.h"
#include "testmain.h"

#include "appcore.h"
#include "ctaxdata_form.h"
#include "familytaxdata.h"
#include "globalformsinfo.h"
#include "individualtaxdata.h"
#include "tax2020forms.h"
#include "taxamount.h"
#include "taxdata_t1159.h"
#include "taxdata_t1new.h"
#include "taxdata_provtax.h"
#include "taxdata_t691new.h"
#include "validation.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

using Family = std::unique_ptr<FamilyTaxData>;

QString familiesDir()
{
    return QStringLiteral(QV_CORPUS_DIR);
}

QJsonObject readJson(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// A family as the tool makes it: built from the document and put in the state a read leaves.
Family build(const QJsonObject &doc)
{
    Family f(new FamilyTaxData(0));
    QString error;
    if (!familyjson::build(doc, *f, &error)) {
        qWarning("%s", qPrintable(error));
        return nullptr;
    }
    f->FixUpAfterLoad(gProductType);
    return f;
}

QByteArray save(FamilyTaxData &f, const QString &path)
{
    QString error;
    if (SaveFamilyTaxData(f, path, &error) != 0) {
        qWarning("%s", qPrintable(error));
        return {};
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Family open(const QString &path)
{
    int error = 0;
    return Family(LoadFamilyTaxData(path, error));
}

// Every validation text of both members, each with its member.
QStringList validationTexts(FamilyTaxData &f)
{
    QStringList texts;
    for (const bool spouse : {false, true}) {
        QList<ValidationMsgGroup *> groups;
        QString name;
        f.ValidateReturn(0, groups, name, spouse);
        for (const ValidationMsgGroup *g : qAsConst(groups))
            for (const QString &m : g->messages)
                texts << (spouse ? QStringLiteral("spouse: ") : QStringLiteral("taxpayer: ")) + m;
        FreeValidationGroups(groups);
    }
    return texts;
}

// The figures of a return that a change of province must leave as a return made there.
QString figures(const FamilyTaxData &f)
{
    QStringList parts;
    for (IndividualTaxData *m : {f.self, f.spouse}) {
        const TaxData_T1New *t1 = m ? m->GetT1() : nullptr;
        if (!t1)
            continue;
        for (double v : {double(t1->line15000), double(t1->line23600), double(t1->line26000),
                         double(t1->line35000), double(t1->line42000), double(t1->line42800),
                         double(t1->line43500), double(t1->line48200), double(t1->line48400),
                         double(t1->line48500)})
            parts << QString::number(v, 'f', 2);
    }
    return parts.join(QLatin1Char(' '));
}

const char *const kCodes[] = {"", "ab", "bc", "mb", "nb", "nl", "ns", "nt", "nu", "on", "pe", "qc", "sk", "yt",
                               "non-resident", "section 216", "non-resident C"};

// The forms of each member by type, with their number: what a change of province must leave
// as a return made there holds.
// The interview objects of each member (the window's "Express Wizard" items), in their order.
QString interviewTypes(const FamilyTaxData &f)
{
    QStringList parts;
    for (IndividualTaxData *m : {f.self, f.spouse}) {
        QStringList types;
        for (const WizardDataEntry *e : m ? m->wizardData : QList<WizardDataEntry *>())
            types << QString::number(e->wizardType);
        parts << types.join(QLatin1Char(' '));
    }
    return parts.join(QLatin1String(" / "));
}

QString formTypes(const FamilyTaxData &f)
{
    QStringList parts;
    for (IndividualTaxData *m : {f.self, f.spouse}) {
        if (!m || m->forms.isEmpty())
            continue;
        QMap<int, int> counts;
        for (const FormEntry *e : qAsConst(m->forms))
            ++counts[e->formType];
        QStringList types;
        for (auto it = counts.begin(); it != counts.end(); ++it)
            types << (it.value() == 1 ? QString::number(it.key()) : QStringLiteral("%1x%2").arg(it.key()).arg(it.value()));
        parts << types.join(QLatin1Char(' '));
    }
    return parts.join(QLatin1String(" | "));
}

QJsonObject withProvince(QJsonObject doc, int code)
{
    for (const char *member : {"taxpayer", "spouse"}) {
        const QString key = QLatin1String(member);
        if (!doc.contains(key))
            continue;
        QJsonObject m = doc.value(key).toObject();
        m.insert(QStringLiteral("province"), code);
        // The T1's year-end residence, as the new-return wizard sets it.
        QJsonArray forms = m.value(QLatin1String("forms")).toArray();
        for (int i = 0; i < forms.size(); ++i) {
            QJsonObject form = forms.at(i).toObject();
            if (form.value(QLatin1String("type")).toInt() != 1)
                continue;
            QJsonObject fields = form.value(QLatin1String("fields")).toObject();
            fields.insert(QStringLiteral("provinceOfResidence"), code);
            form.insert(QStringLiteral("fields"), fields);
            forms.replace(i, form);
        }
        m.insert(QStringLiteral("forms"), forms);
        doc.insert(key, m);
    }
    return doc;
}

// The family a new return of code `to` makes for the person of a document of the other kind
// (a section 216 return and a T1 return), as the new-return wizard sets one up: the new main
// form with the identity and the address of the former one, the forms the new kind keeps (the
// rental statements into a section 216 return, every federal form out of one), the same slips
// and notes.
QJsonObject madeAsOtherKind(const QJsonObject &doc, int to)
{
    QJsonObject member = doc.value(QLatin1String("taxpayer")).toObject();
    QJsonObject main;
    QJsonArray kept;
    for (const QJsonValue &v : member.value(QLatin1String("forms")).toArray()) {
        const int type = v.toObject().value(QLatin1String("type")).toInt();
        if (type == 1 || type == 161)
            main = v.toObject().value(QLatin1String("fields")).toObject();
        else if (to == 15 ? type == 12 : true)
            kept.append(v);
    }
    QJsonObject fields;
    for (const char *key : {"firstName", "lastName", "sin", "birthDate"})
        fields.insert(QLatin1String(key), main.value(QLatin1String(key)));
    if (to == 15) {
        // The T1's mailing address on one line, as the T1 gives it.
        Family f = build(doc);
        fields.insert(QStringLiteral("address"), f ? f->self->GetT1()->GetFullAddressWithoutPostcode(1) : QString());
    } else {
        fields.insert(QStringLiteral("mailingAddress"), main.value(QLatin1String("address")));
        fields.insert(QStringLiteral("provinceOfResidence"), to);
        fields.insert(QStringLiteral("provinceName"), QString::fromUtf8(GetProvName(to)));
        fields.insert(QStringLiteral("maritalStatus"), -1);
    }
    kept.prepend(QJsonObject{{"type", to == 15 ? 161 : 1}, {"fields", fields}});
    member.insert(QStringLiteral("forms"), kept);
    member.insert(QStringLiteral("province"), to);
    member.remove(QStringLiteral("maritalStatus"));
    return QJsonObject{{"taxpayer", member}};
}

// A single person with one T5 slip: interest and eligible dividends (actual amounts; the
// slip's taxable amount and credit at the 2020 gross-up and rate), and one T3 slip of capital
// gains.
QJsonObject investor(int province, double interest, double eligibleActual, double capitalGains,
                     double carryover = 0)
{
    QJsonObject t1Fields{{"firstName", "Pat"}, {"lastName", "Rich"}, {"sin", "046454286"},
                         {"birthDate", "1960-06-06"}, {"provinceOfResidence", province},
                         {"mailingAddress", "100 Main Street"}, {"city", "Ottawa"},
                         {"mailingProvince", 9}, {"postalCode", "K1A 0B1"}};
    if (carryover > 0)
        t1Fields.insert(QStringLiteral("cfMinimumTax"), carryover);
    QJsonArray slips;
    slips.append(QJsonObject{{"type", 8},
                             {"fields", QJsonObject{{"issuer", "Holdings"}, {"box13", interest},
                                                    {"box24", eligibleActual},
                                                    {"box25", eligibleActual * 1.38},
                                                    {"box26", eligibleActual * 1.38 * 0.150198}}}});
    if (capitalGains > 0)
        slips.append(QJsonObject{{"type", 9}, {"fields", QJsonObject{{"issuer", "Fund"}, {"box21", capitalGains}}}});
    QJsonObject member{{"province", province}, {"maritalStatus", 5},
                       {"forms", QJsonArray{QJsonObject{{"type", 1}, {"fields", t1Fields}}}},
                       {"slips", slips}};
    return QJsonObject{{"taxpayer", member}};
}

// The provincial tax the return would pay without the minimum tax: its 428 worked again with
// the additional tax and the carryover taken out.
double provincialWithoutMinimumTax(const IndividualTaxData &r)
{
    TaxData_T1New t1;
    t1.assignFrom(r.GetT1());
    t1.minimumTaxAdditional = 0.0;
    t1.line40427 = 0.0;
    t1.setMainTaxProvince(r.province);
    tax2020::ProvincialTax out;
    return tax2020::provincialTaxOfT1(t1, r.province, tax2020::SpouseFigures(), out);
}

} // namespace

class TestCorpus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void families_data();
    void families();
    void provinceChange_data();
    void provinceChange();
    void provinceChangeNamesLostEntries();
    void provinceChangeBetweenKinds();
    void copyHoldsFormerProvinceForms();
    void minimumTax_data();
    void minimumTax();
    void minimumTaxCarryover_data();
    void minimumTaxCarryover();

private:
    QTemporaryDir m_dir;
};

void TestCorpus::initTestCase()
{
    // The edition the program runs as (a read adds its mandatory forms).
    gProductType = 1;
    InstallCalcHooks();
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(familiesDir()).exists());
}

void TestCorpus::families_data()
{
    QTest::addColumn<QString>("path");
    const QStringList names = QDir(familiesDir()).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    QVERIFY(!names.isEmpty());
    for (const QString &name : names)
        QTest::newRow(qPrintable(name.chopped(5))) << QDir(familiesDir()).filePath(name);
}

void TestCorpus::families()
{
    QFETCH(QString, path);
    const QString base = m_dir.filePath(QFileInfo(path).completeBaseName());
    Family made = build(readJson(path));
    QVERIFY(made);
    QVERIFY(!save(*made, base + QStringLiteral(".r20")).isEmpty());

    // Opened and recalculated as the preparer does: nothing to correct.
    Family f = open(base + QStringLiteral(".r20"));
    QVERIFY(f);
    f->Recalculate(-1, nullptr);
    const QStringList texts = validationTexts(*f);
    QVERIFY2(texts.isEmpty(), qPrintable(texts.join(QLatin1Char('\n'))));
    // The documents filed for the family add up, read as the agency reads them.
    for (const bool spouse : {false, true}) {
        const IndividualTaxData *m = spouse ? f->spouse : f->self;
        if (!m || !m->GetT1())
            continue;
        const QMap<int, qint64> doc = documentlines::of(*f, spouse);
        QVERIFY(!doc.isEmpty());
        const QStringList faults = documentlines::faults(doc);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
    // A second recalculation adds and removes nothing and changes no figure.
    const QString first = figures(*f);
    QCOMPARE(f->Recalculate(-1, nullptr), 0);
    QCOMPARE(figures(*f), first);
    const QString line = f->GetMemberResultsLine();

    // Saved and reopened: the same bytes again, and the same results line after the
    // recalculation that the results mode runs.
    const QByteArray saved = save(*f, base + QStringLiteral("-1.r20"));
    QVERIFY(!saved.isEmpty());
    Family reopened = open(base + QStringLiteral("-1.r20"));
    QVERIFY(reopened);
    QCOMPARE(save(*reopened, base + QStringLiteral("-2.r20")), saved);
    reopened->Recalculate(-1, nullptr);
    QCOMPARE(reopened->GetMemberResultsLine(), line);
}

void TestCorpus::provinceChange_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("from");   // 0: the family's own code
    QTest::addColumn<int>("to");
    auto add = [](const QString &family, int from, int to) {
        const QString name = from == 0 ? QStringLiteral("%1 to %2").arg(family, QLatin1String(kCodes[to]))
                                       : QStringLiteral("%1 as %2 to %3").arg(family, QLatin1String(kCodes[from]),
                                                                              QLatin1String(kCodes[to]));
        QTest::newRow(qPrintable(name)) << family << from << to;
    };
    // Every pair of jurisdictions, and each jurisdiction to the non-resident returns and to a
    // section 216 return.
    for (int from = 1; from <= 13; ++from) {
        const QString employee = QStringLiteral("%1_employee").arg(QLatin1String(kCodes[from]));
        for (int to = 1; to <= 16; ++to)
            if (to != from)
                add(employee, 0, to);
    }
    // Between the returns without a province, both ways; a section 216 return into every
    // jurisdiction; a landlord's T1 return (its rental statement) into a section 216 return.
    for (int from : {14, 16})
        for (int to : {14, 15, 16})
            if (to != from)
                add(QStringLiteral("nonresident"), from == 14 ? 0 : from, to);
    for (int to = 1; to <= 16; ++to)
        if (to != 15)
            add(QStringLiteral("section216"), 0, to);
    // A non-resident return into a province or territory takes on its module's interview.
    for (int to : {1, 9, 11})
        add(QStringLiteral("nonresident"), 0, to);
    add(QStringLiteral("on_landlord_profit"), 0, 15);
    // Every other family (couples change both returns) to two jurisdictions, and back from a
    // non-resident return.
    const QStringList names = QDir(familiesDir()).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    int k = 0;
    for (const QString &name : names) {
        const QString family = name.chopped(5);
        if (family.endsWith(QLatin1String("_employee")) || family == QLatin1String("section216"))
            continue;
        const int from = readJson(QDir(familiesDir()).filePath(name)).value(QLatin1String("taxpayer")).toObject()
                             .value(QLatin1String("province")).toInt();
        for (int step : {1, 6}) {
            const int to = (from + step + k) % 13 + 1;
            add(family, 0, to == from ? to % 13 + 1 : to);
        }
        ++k;
    }
}

void TestCorpus::provinceChange()
{
    QFETCH(QString, family);
    QFETCH(int, from);
    QFETCH(int, to);
    QJsonObject doc = readJson(QDir(familiesDir()).filePath(family + QStringLiteral(".json")));
    if (from != 0)
        doc = withProvince(doc, from);
    const QString base = m_dir.filePath(QStringLiteral("change_%1_%2_%3").arg(family).arg(from).arg(to));
    const bool couple = doc.contains(QLatin1String("spouse"));
    const int own = doc.value(QLatin1String("taxpayer")).toObject().value(QLatin1String("province")).toInt();

    // Read as one province, changed to another through the family's own operation (both returns
    // of a couple), recalculated, saved and reopened.
    Family made = build(doc);
    QVERIFY(made);
    QVERIFY(!save(*made, base + QStringLiteral("-a.r20")).isEmpty());
    Family f = open(base + QStringLiteral("-a.r20"));
    QVERIFY(f);
    f->Recalculate(-1, nullptr);
    QString why;
    QVERIFY2(f->CanChangeTaxProvince(to, couple, why), qPrintable(why));
    f->ChangeTaxProvince(to, 0, couple);
    f->Recalculate(-1, nullptr);
    const QString interviewsAfterChange = interviewTypes(*f);
    const QByteArray saved = save(*f, base + QStringLiteral("-b.r20"));
    QVERIFY(!saved.isEmpty());
    Family reopened = open(base + QStringLiteral("-b.r20"));
    QVERIFY2(reopened, "the changed return cannot be read back");
    QCOMPARE(reopened->self->province, to);
    QCOMPARE(save(*reopened, base + QStringLiteral("-c.r20")), saved);
    reopened->Recalculate(-1, nullptr);

    // Exactly the return made in the new jurisdiction from the start: its forms, its figures,
    // what validation says of it. Between a section 216 return and a T1 return, the return the
    // new-return wizard makes there for the person, holding what the new kind keeps.
    const bool otherKind = (own == 15) != (to == 15);
    Family fresh = build(otherKind ? madeAsOtherKind(doc, to) : withProvince(doc, to));
    QVERIFY(fresh);
    QVERIFY(!save(*fresh, base + QStringLiteral("-d.r20")).isEmpty());
    Family expected = open(base + QStringLiteral("-d.r20"));
    QVERIFY(expected);
    expected->Recalculate(-1, nullptr);
    QCOMPARE(formTypes(*reopened), formTypes(*expected));
    // The interview of the new jurisdiction is there at once, not only after reopening.
    QCOMPARE(interviewsAfterChange, interviewTypes(*expected));
    QCOMPARE(figures(*reopened), figures(*expected));
    QCOMPARE(validationTexts(*reopened), validationTexts(*expected));
    if (to == 15) {
        // The T1159 carries the same figures as one made there.
        double mine = 0, theirs = 0;
        for (int code : {150, 236, 260, 483}) {
            QVERIFY(reopened->self->GetT1Amount(code, mine));
            QVERIFY(expected->self->GetT1Amount(code, theirs));
            QCOMPARE(mine, theirs);
        }
        QCOMPARE(reopened->self->GetFirstName(), expected->self->GetFirstName());
        QCOMPARE(reopened->self->slips.size(), expected->self->slips.size());
    }
}

void TestCorpus::provinceChangeNamesLostEntries()
{
    // An Ontario return whose Ontario forms hold the person's entries: the change names them
    // before it frees them; a change to a province without the climate action incentive names
    // a claimed Schedule 14 too. Untouched forms are not named.
    Family f = build(readJson(QDir(familiesDir()).filePath(QStringLiteral("on_employee.json"))));
    QVERIFY(f);
    f->Recalculate(-1, nullptr);
    QVERIFY(f->EntriesLostByProvinceChange(2, false).isEmpty());
    QStringList entered;
    for (FormEntry *e : qAsConst(f->self->forms)) {
        const GlobalFormInfo *info = GetFormInfo(e->formType);
        if (!info || !info->provincial || !e->form)
            continue;
        // The first field of the person's own on the form.
        for (const FieldDesc &d : e->form->schema()) {
            if (d.kind == FieldKind::Amount && !(d.flags & (FF_Calc | FF_Spouse | FF_Internal))) {
                QVERIFY(e->form->setFieldValue(QLatin1String(d.key), 125.0));
                entered << QString::fromUtf8(info->shortName);
                break;
            }
        }
    }
    QVERIFY(!entered.isEmpty());
    auto *sch14 = f->self->GetFormData(166, true);
    QVERIFY(sch14->setFieldValue(QStringLiteral("claim"), 1));
    QCOMPARE(f->EntriesLostByProvinceChange(2, false), entered + QStringList{QStringLiteral("Schedule 14")});
    // Alberta pays the incentive: Schedule 14 stays.
    QCOMPARE(f->EntriesLostByProvinceChange(1, false), entered);
    f->ChangeTaxProvince(2, 0, false);
    for (const FormEntry *e : qAsConst(f->self->forms)) {
        const GlobalFormInfo *info = GetFormInfo(e->formType);
        QVERIFY2(!info || !info->provincial || info->province == 2, qPrintable(QString::number(e->formType)));
        QVERIFY(e->formType != 166);
    }
    QCOMPARE(int(f->self->GetT1()->provinceOfResidence), 2);
}

void TestCorpus::provinceChangeBetweenKinds()
{
    // A T1 return into a section 216 return: the T1 goes with what the T1159 does not take over
    // (the marital status here) and a schedule with entries; the rental statement stays and is
    // not named, nor the forms the calculation fills (Schedule 8, the summary).
    Family f = build(readJson(QDir(familiesDir()).filePath(QStringLiteral("on_landlord_profit.json"))));
    QVERIFY(f);
    f->Recalculate(-1, nullptr);
    QString why;
    QVERIFY2(f->CanChangeTaxProvince(15, false, why), qPrintable(why));
    QCOMPARE(f->EntriesLostByProvinceChange(15, false), QStringList{QStringLiteral("T1")});
    QVERIFY(f->self->GetFormData(7, true)->setFieldValue(QStringLiteral("contribFirst60"), 2500.0));
    QCOMPARE(f->EntriesLostByProvinceChange(15, false), (QStringList{QStringLiteral("T1"), QStringLiteral("Schedule 7")}));
    f->self->RemoveForm(f->self->GetFormData(7, false), true);
    f->ChangeTaxProvince(15, 0, false);
    QCOMPARE(f->self->province, 15);
    QVERIFY(!f->self->GetT1());
    QVERIFY(f->self->GetT1159());
    QCOMPARE(f->self->GetT1159()->address.value(), QStringLiteral("100 Main Street, Toronto, ON, M5V 2T6"));
    QCOMPARE(formTypes(*f), QStringLiteral("12 161"));
    QVERIFY(f->self->wizardData.isEmpty());

    // Back into a T1 return: the T1159 is named while it holds what a T1 does not take (the
    // country, the tax withheld); the identity and the address reach the new T1.
    f->Recalculate(-1, nullptr);
    QVERIFY(f->EntriesLostByProvinceChange(9, false).isEmpty());
    f->self->GetT1159()->taxWithheld = 1200.0;
    QCOMPARE(f->EntriesLostByProvinceChange(9, false), QStringList{QStringLiteral("T1159")});
    f->ChangeTaxProvince(9, 0, false);
    f->Recalculate(-1, nullptr);
    const TaxData_T1New *t1 = f->self->GetT1();
    QVERIFY(t1);
    QVERIFY(!f->self->GetT1159());
    QCOMPARE(t1->lastName.value(), QStringLiteral("Park"));
    QCOMPARE(t1->mailingAddress.value(), QStringLiteral("100 Main Street, Toronto, ON, M5V 2T6"));
    QCOMPARE(int(t1->provinceOfResidence), 9);
    QCOMPARE(f->self->CountFormsOfType(12), 1);
    QVERIFY(qvPresent(t1->line12600));

    // A coupled family is not made a section 216 return, neither both returns nor one.
    Family couple = build(readJson(QDir(familiesDir()).filePath(QStringLiteral("ab_pensioners.json"))));
    QVERIFY(couple && couple->IsCoupled());
    for (const bool both : {true, false}) {
        QVERIFY(!couple->CanChangeTaxProvince(15, both, why));
        QVERIFY(why.contains(QLatin1String("de-couple")));
    }
    QVERIFY(couple->CanChangeTaxProvince(14, true, why));
}

void TestCorpus::copyHoldsFormerProvinceForms()
{
    // A file written by an earlier version still holds the former province's forms after a
    // change of province: it reads, and the snapshot the workspace keeps to know of unsaved
    // changes holds every form, the former province's among them.
    Family made = build(readJson(QDir(familiesDir()).filePath(QStringLiteral("on_employee.json"))));
    QVERIFY(made);
    made->Recalculate(-1, nullptr);
    made->self->province = 2;
    made->self->provinceManager.setCurrentProvince(2);
    made->self->provinceManager.switchProvince(2);
    made->Recalculate(-1, nullptr);
    const QString path = m_dir.filePath(QStringLiteral("copy.r20"));
    QVERIFY(!save(*made, path).isEmpty());
    Family f = open(path);
    QVERIFY(f);
    int former = 0;
    for (const FormEntry *e : qAsConst(f->self->forms))
        if (const GlobalFormInfo *info = GetFormInfo(e->formType))
            former += info->provincial && info->province == 9 ? 1 : 0;
    QVERIFY(former > 0);
    const int formCount = f->self->forms.size();
    FamilyTaxData snapshot(0);
    snapshot = *f;
    QCOMPARE(snapshot.self->forms.size(), formCount);
    QVERIFY(!f->IsDifferentFrom(snapshot));
}

void TestCorpus::minimumTax_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<double>("eligibleDividends");
    QTest::addColumn<double>("capitalGains");
    QTest::addColumn<double>("additional");   // federal additional tax (line 41700)
    QTest::addColumn<double>("factor");       // the province's share of it, with its surtax

    // 100,000 of eligible dividends: taxable 138,000.
    //   Regular: tax 27,871.78 less the basic amount's credit 1,984.35 and the dividend credit
    //   20,727.32 = 5,160.11.
    //   Minimum: adjusted 138,000 - 38,000 gross-up = 100,000; 15% over 40,000 = 9,000, less the
    //   basic minimum tax credit 1,984.35 = 7,015.65. Additional tax 1,855.54.
    QTest::newRow("AB eligible dividends 100,000") << 1 << 100000.0 << 0.0 << 1855.54 << 0.35;
    // Ontario's surtax is on its tax before the dividend credit (11,223.33 here, past both
    // thresholds): the additional tax raises it by 20% + 36%.
    QTest::newRow("ON eligible dividends 100,000") << 9 << 100000.0 << 0.0 << 1855.54 << 0.3367 * 1.56;
    // 50,000 of eligible dividends (taxable 69,000) and 100,000 of capital gains (taxable 50,000):
    //   taxable income 119,000. Regular: 22,931.78 - 1,984.35 - 10,363.66 = 10,583.77.
    //   Minimum: 119,000 + 3/5 x 50,000 - 19,000 = 130,000; 15% over 40,000 = 13,500, less
    //   1,984.35 = 11,515.65. Additional tax 931.88.
    QTest::newRow("AB capital-gains year") << 1 << 50000.0 << 100000.0 << 931.88 << 0.35;
    // 60,000 of eligible dividends (taxable 82,800): regular tax nil after the dividend credit,
    // minimum 15% x (82,800 - 22,800 - 40,000) - 1,984.35 = 1,015.65.
    QTest::newRow("BC eligible dividends 60,000") << 2 << 60000.0 << 0.0 << 1015.65 << 0.337;
    // Under the threshold: no minimum tax.
    QTest::newRow("ON eligible dividends 30,000") << 9 << 30000.0 << 0.0 << 0.0 << 0.3367 * 1.56;
}

void TestCorpus::minimumTax()
{
    QFETCH(int, province);
    QFETCH(double, eligibleDividends);
    QFETCH(double, capitalGains);
    QFETCH(double, additional);
    QFETCH(double, factor);
    Family f = build(investor(province, 0.0, eligibleDividends, capitalGains));
    QVERIFY(f);
    f->Recalculate(-1, nullptr);
    const TaxData_T1New *t1 = f->self->GetT1();
    QVERIFY(std::abs(t1->minimumTaxAdditional - additional) <= 0.05);
    // Line 41700 is the federal tax after the credits, the additional tax for minimum tax included.
    QVERIFY(std::abs(t1->line41700 - (std::max(0.0, t1->line40600 - t1->line41600) + additional)) <= 0.05);
    // The federal tax is the minimum amount: the regular tax plus the additional tax.
    QVERIFY(std::abs(t1->line42000 - (t1->RegularBasicFederalTax() + additional)) <= 0.05);
    // The province adds its factor of the additional tax.
    const double provincial = t1->line42800 - provincialWithoutMinimumTax(*f->self);
    QVERIFY2(std::abs(provincial - additional * factor) <= 0.05,
             qPrintable(QStringLiteral("provincial minimum tax %1").arg(provincial)));
    // The return validates as it is, without a T691.
    const QStringList texts = validationTexts(*f);
    QVERIFY2(texts.isEmpty(), qPrintable(texts.join(QLatin1Char('\n'))));
}

void TestCorpus::minimumTaxCarryover_data()
{
    QTest::addColumn<double>("interest");
    QTest::addColumn<double>("eligible");   // eligible dividends, actual amount
    QTest::addColumn<double>("carryover");
    QTest::addColumn<double>("applied");
    QTest::addColumn<double>("regular");    // federal tax before the carryover
    QTest::addColumn<double>("line42800");
    QTest::addColumn<double>("line61540");  // Ontario's share, 33.67% of the carryover applied
    // 60,000 of interest in Ontario. Regular: 9,630.58 - 1,984.35 = 7,646.23. Minimum:
    // 15% x 20,000 - 1,984.35 = 1,015.65. Room for a carryover: 6,630.58. Ontario: 2,259.37 +
    // 15,260 x 9.15% = 3,655.66 - 544.54 = 3,111.12 (no surtax), less 33.67% of the carryover
    // applied, + health premium 600: 3,542.77 with 500 (168.35 off), 1,478.60 with 6,630.58
    // (2,232.52 off), 3,711.12 with none.
    QTest::newRow("all of it") << 60000.0 << 0.0 << 500.0 << 500.0 << 7646.23 << 3542.77 << 168.35;
    QTest::newRow("down to the minimum amount") << 60000.0 << 0.0 << 10000.0 << 6630.58 << 7646.23 << 1478.60 << 2232.52;
    QTest::newRow("none") << 60000.0 << 0.0 << 0.0 << 0.0 << 7646.23 << 3711.12 << 0.0;
    // 50,000 of interest and 60,000 of eligible dividends (taxable 82,800): 26000 = 132,800.
    // Regular: 17,229.72 + 35,731 x 26% = 26,519.78 - 1,984.35 - 82,800 x 15.0198% (12,436.39) =
    // 12,099.04; minimum amount 132,800 - 22,800 of gross-up - 40,000 = 70,000 x 15% - 1,984.35 =
    // 8,515.65: the 3,000 carried over is applied whole. Ontario: 11,187.55 - 544.54 = 10,643.01,
    // less the carryover 33.67% x 3,000 = 1,010.10 before the surtax: 9,632.91; surtax 20% x
    // 4,802.91 + 36% x 3,450.91 = 2,202.91; less the dividend credit 8,280: 3,555.82; + health
    // premium 750: 4,305.82.
    QTest::newRow("carryover before the Ontario surtax") << 50000.0 << 60000.0 << 3000.0 << 3000.0 << 12099.04 << 4305.82 << 1010.10;
}

void TestCorpus::minimumTaxCarryover()
{
    QFETCH(double, interest);
    QFETCH(double, eligible);
    QFETCH(double, carryover);
    QFETCH(double, applied);
    QFETCH(double, regular);
    QFETCH(double, line42800);
    QFETCH(double, line61540);
    QJsonObject doc = investor(9, interest, eligible, 0.0, carryover);
    // The year with the T691: what is left is carried on.
    QJsonObject member = doc.value(QStringLiteral("taxpayer")).toObject();
    QJsonArray forms = member.value(QStringLiteral("forms")).toArray();
    forms.append(QJsonObject{{"type", 31}});
    member.insert(QStringLiteral("forms"), forms);
    doc.insert(QStringLiteral("taxpayer"), member);
    Family f = build(doc);
    QVERIFY(f);
    f->Recalculate(-1, nullptr);
    const TaxData_T1New *t1 = f->self->GetT1();
    QVERIFY(std::abs(t1->line40427 - applied) <= 0.01);
    QCOMPARE(double(t1->minimumTaxAdditional), 0.0);
    QVERIFY(std::abs(t1->line42000 - (regular - applied)) <= 0.05);
    QVERIFY2(std::abs(t1->line42800 - line42800) <= 0.005,
             qPrintable(QStringLiteral("line 42800 %1").arg(double(t1->line42800), 0, 'f', 2)));
    auto *t691 = dynamic_cast<TaxData_T691New *>(f->self->GetFormData(31));
    QVERIFY(t691);
    QVERIFY(std::abs(t691->carryover - (carryover - applied)) <= 0.01);
    const QStringList texts = validationTexts(*f);
    QVERIFY2(texts.isEmpty(), qPrintable(texts.join(QLatin1Char('\n'))));

    // The ON428 page shows the carryover, and its Part C adds up to the tax of line 42800.
    const auto *on428 = dynamic_cast<const TaxData_ProvTax *>(f->self->GetFormData(24));
    QVERIFY(on428);
    QVERIFY(std::abs(on428->minimumTaxCarryover - line61540) <= 0.005);
    const double partC = on428->taxOnIncome - on428->totalCredits - on428->minimumTaxCarryover
                         + on428->surtax + on428->minimumTaxAdditional - on428->dividendCredit
                         - on428->taxReduction - on428->foreignTaxCredit - on428->labourSponsoredCredit
                         - on428->politicalCredit - on428->liftCredit + on428->healthPremium;
    QVERIFY2(std::abs(partC - on428->netProvincialTax) <= 0.005,
             qPrintable(QStringLiteral("Part C %1, net %2").arg(partC, 0, 'f', 2).arg(double(on428->netProvincialTax), 0, 'f', 2)));
}

QV_TEST_GUILESS_MAIN(TestCorpus)
#include "tst_corpus.moc"
