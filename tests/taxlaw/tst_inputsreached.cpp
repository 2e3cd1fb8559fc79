// Every input field of every form and slip counts for something: changing it changes what the
// calculation gives (a figure of the return or of another form) or the filed document; otherwise
// it is listed below as information that is printed only or that only the validation reads. An
// amount a preparer types that counts for nothing cannot come back unnoticed.
//
// Each form or slip is put in the return of an Ontario employee (T4 of 60,000) or of its own
// jurisdiction; its input fields are set in a few ways (all blank; small amounts with the
// answers 0 or 1; large amounts), and each field is changed in turn from each of them until a
// change shows.

#include "documentlines.h"
#include "familytaxdata.h"
#include "formfactory.h"
#include "formschema.h"
#include "globalformsinfo.h"
#include "individualtaxdata.h"
#include "provincialforms.h"
#include "tax2020params.h"
#include "taxdata_t1new.h"
#include "taxlawfixture.h"
#include "testmain.h"

#include <QRegularExpression>
#include <QtTest>
#include <algorithm>
#include <memory>

using namespace taxlawfixture;

namespace {

// Fields read by no calculation and not filed, by "Class.key" (a provincial form's by its short
// name; wildcards allowed): what is information, what only the validation reads, and what is
// read only beside entries this walk does not make. The last groups name what counts for
// nothing today, so that the list says so until it is worked.
const char *const kInformationOnly[] = {
    // Boxes and markers of slips that the slips' table gives as information (included in another
    // box, claimed on another form, or kept for the agency).
    "CSlipData_T4.box24Flag", "CSlipData_T4.box26Flag", "CSlipData_T4.box28ei",
    "CSlipData_T4.box28ppip", "CSlipData_T4.province", "CSlipData_T4AOAS.box19",
    "CSlipData_T4AP.box14", "CSlipData_T4AP.box15", "CSlipData_T4AP.box17", "CSlipData_T4AP.box18",
    "CSlipData_T4AP.box19", "CSlipData_T4AP.box21", "CSlipData_T4AP.box23",
    "CSlipData_T4RIF.box24", "CSlipData_T4RIF.box35", "CSlipData_T5003.box121",
    "CSlipData_T5003.box124", "CSlipData_T5003.box126", "CSlipData_T5003.box127",
    "CSlipData_T5003.box128", "CSlipData_T5003.joint", "CSlipData_T5003.share",
    "TaxData_Slip_MBShelterAssist.box10", "TaxData_Slip_NR4.box16", "TaxData_Slip_NR4.box26",
    "TaxData_Slip_PRPP.spousal", "TaxData_Slip_T1204.box82", "TaxData_Slip_T1204.box84",
    "TaxData_Slip_T2202.box24", "TaxData_Slip_T2202.periods", "TaxData_Slip_T2202.transferTo",
    "TaxData_Slip_T3.box23", "TaxData_Slip_T3.box30", "TaxData_Slip_T3.box39",
    "TaxData_Slip_T3.box49", "TaxData_Slip_T3.box51", "TaxData_Slip_T3.joint",
    "TaxData_Slip_T4E.box17", "TaxData_Slip_T4E.box20", "TaxData_Slip_T4E.box26",
    "TaxData_Slip_T4E.box33",
    "TaxData_Slip_T4PS.box41", "TaxData_Slip_T4RSP.box24", "TaxData_Slip_T4RSP.box25",
    "TaxData_Slip_T4RSP.box35", "TaxData_Slip_T5.box12", "TaxData_Slip_T5.box26",
    "TaxData_Slip_T5.joint", "TaxData_Slip_T5006.box11", "TaxData_Slip_T5006.box12",
    "TaxData_Slip_T5006.joint", "TaxData_Slip_T5013.box010", "TaxData_Slip_T5013.joint",
    // Identity, answers and filing choices of a form or statement: the printed copy, the barcode or
    // another document carries them; the proceeds of gifted property beside their gains.
    "CTaxData_RC71.amountPaid", "CTaxData_RC71.refundExpected", "CTaxData_Schedule_3.equityCount",
    "CTaxData_Schedule_3.equityFlag", "CTaxData_Schedule_3.gifted1", "CTaxData_Schedule_3.gifted3",
    "CTaxData_Schedule_3.gifted5", "CTaxData_Schedule_3.gifted7", "CTaxData_T1ADJ.changes",
    "CTaxData_T1DD.changeFlag", "CTaxData_T2042.businessProvince", "CTaxData_T2042.coOwners",
    "CTaxData_T2042.partnerPercent", "CTaxData_T2042.partnership", "CTaxData_T2042.sfdMarker1",
    "CTaxData_T2042.sfdMarker2", "CTaxData_T2121.businessProvince", "CTaxData_T2121.coOwners",
    "CTaxData_T2121.partnerPercent", "CTaxData_T2121.partnership", "CTaxData_T2121.sfdMarker1",
    "CTaxData_T2121.sfdMarker2", "CTaxData_T5013.barcodeSfdParts", "CTaxData_T5013.partnerPercent",
    "CTaxData_T5013.record1Marker1", "CTaxData_T5013.record1Marker2",
    "CTaxData_T5013.record1Percent", "CTaxData_T5013.record2Marker1",
    "CTaxData_T5013.record2Marker2", "CTaxData_T5013.record2Percent",
    "CTaxData_T5013.record3Marker1", "CTaxData_T5013.record3Marker2",
    "CTaxData_T5013.record3Percent", "CTaxData_T5013.record4Marker1",
    "CTaxData_T5013.record4Marker2", "CTaxData_T5013.record4Percent", "CTaxData_T5013.sfdParts",
    "CTaxData_T776.businessProvince", "CTaxData_T776.coOwners", "CTaxData_T776.partnerPercent",
    "CTaxData_T776.partnership", "CTaxData_T776.sfdMarker1", "CTaxData_T776.sfdMarker2",
    "CTaxData_T776.units", "TaxData_RC59_e.level", "TaxData_T1013New.cancel",
    "TaxData_T1013New.filingStatus", "TaxData_T1013New.level", "TaxData_T1134.controlled",
    "TaxData_T1135New.filingStatus", "TaxData_T1135New.method", "TaxData_T1135New.properties",
    "TaxData_T1135New.province", "TaxData_T183New.consentNoa", "TaxData_T183New.esigned",
    "TaxData_T183New.noaRetrieval", "TaxData_T183New.postAssessment",
    "TaxData_T183New.preAssessment", "TaxData_T183New.preparerRepresent",
    "TaxData_T2125_New.activityCount", "TaxData_T2125_New.businessProvince",
    "TaxData_T2125_New.coOwners", "TaxData_T2125_New.kind", "TaxData_T2125_New.productPercent",
    "TaxData_T2125_New.sfdMarker1", "TaxData_T2125_New.sfdMarker2",
    // Read only by the validation.
    "CTaxData_Schedule_3.principalResidence", "CTaxData_T1163.farmsteadProvince",
    "CTaxData_T1219.province", "CTaxData_T2121.line5345", "TaxData_CPT20_New.elected",
    "TaxData_RC383.election", "TaxData_Sch5.spouseFlag", "TaxData_Sch5.topCheckbox",
    "TaxData_Sch6.claim1", "TaxData_Sch6.claim2", "TaxData_Sch8_14.electedAmount",
    "TaxData_Sch8_14.election", "TaxData_Sch8_14.electionState",
    "TaxData_T1New.cppRetirementBenefit", "TaxData_T1New.supporting68150",
    "TaxData_T1New.supportingExempt", "TaxData_T1New.t4fTaxedIncome",
    "TaxData_T2125_New.placementAgency", "TaxData_T778New.notApplicable",
    // Carried forward for next year's return and the interview.
    "CTaxData_T1219.carryover", "TaxData_Sch7.contribPriorYear", "TaxData_Sch7.hbpBalance",
    "TaxData_Sch7.llpBalance", "TaxData_Sch7.spouseContribPriorYear", "TaxData_T1KSNew.age",
    "TaxData_T1KSNew.balance", "TaxData_T1KSNew.balanceOwing", "TaxData_T1KSNew.fedCredits",
    "TaxData_T1KSNew.higherIncomeElection", "TaxData_T1KSNew.maritalStatus",
    "TaxData_T1KSNew.netFedTax", "TaxData_T1KSNew.netIncome", "TaxData_T1KSNew.provAmounts",
    "TaxData_T1KSNew.provLines", "TaxData_T1KSNew.provTax", "TaxData_T1KSNew.provinceCode",
    "TaxData_T1KSNew.sch11Unused", "TaxData_T1KSNew.sch7Unused", "TaxData_T1KSNew.t1172Tax",
    "TaxData_T1KSNew.t1212Balance", "TaxData_T1KSNew.t1Lines", "TaxData_T1KSNew.t1aCarryback",
    "TaxData_T1KSNew.t1ddFlag", "TaxData_T1KSNew.t2017Reserve", "TaxData_T1KSNew.t5004Claim",
    "TaxData_T1KSNew.t626Credit", "TaxData_T1KSNew.t691Carryover",
    "TaxData_T1KSNew.t691MinimumTax", "TaxData_T1KSNew.t936Cnil", "TaxData_T1KSNew.taxableIncome",
    "TaxData_T1KSNew.totalIncome", "TaxData_T1KSNew.totalPayable", "TaxData_T1MNew.carryForward",
    "TaxData_T1New.cfCapitalLosses", "TaxData_T1New.cfDonations", "TaxData_T1New.cfFedTuition",
    "TaxData_T1New.cfHbpBalance", "TaxData_T1New.cfLlpBalance", "TaxData_T1New.cfMovingExpenses",
    "TaxData_T1New.cfNonCapitalLosses", "TaxData_T1New.cfRrspLimit", "TaxData_T1New.cfRrspUnused",
    "TaxData_T1New.cfSecurityOptions", "TaxData_T1New.cfTrainingLimit", "TaxData_T1New.wizAmount1",
    "TaxData_T1New.wizAmount2", "TaxData_T1New.wizAmount3",
    // Read by the calculation only beside entries this walk does not make (a spouse's return, a
    // benefit that applies, a dependant, a coded statement line, a section 216 return, regular EI
    // benefits over the repayment threshold).
    "TaxData_Slip_T4E.box7", "TaxData_Slip_T4E.box7Flag",
    "CTaxData_T1163.lines", "CTaxData_T2042.lines", "CTaxData_T2121.lines",
    "CTaxData_T5013.sfdLines", "TaxData_Sch14.smallCommunity", "TaxData_Sch5.dependantNetIncome",
    "TaxData_Sch5.dependantRelationship", "TaxData_Sch6.confinedToPrison",
    "TaxData_Sch6.fullTimeStudent", "TaxData_Sch6.inNetfile", "TaxData_Sch6.indicatorS1",
    "TaxData_Sch6.partnerAnswer", "TaxData_Sch7.transfers", "TaxData_Slip_T4A.scholarshipExempt",
    "TaxData_T1032_New.transferringSpouse", "TaxData_T1159.taxWithheld",
    "TaxData_T1172New.aipAmount", "TaxData_T1172New.rrspDeduction", "TaxData_T1212New.deferred",
    "TaxData_T1MNew.distanceNew", "TaxData_T1MNew.distanceOld",
    "TaxData_T2209_2036.overrideAmount", "TaxData_T224.amount", "TaxData_T225.amount",
    "TaxData_T626_New.income", "TaxData_T778New.otherSupportingDeduction", "TaxData_TL2_New.trips",
    "TaxData_Sch2.spouseCredits", "TaxData_Sch5.dependantInfirm", "TaxData_Sch11.noTransfer",
    "TaxData_T778New.otherPersonReason", "TaxData_T778New.otherPersonWeeks",
    // Read only beside a gift of property on Schedule 3 (the T1170's share exempt) or a gain on
    // the residence (the T2091's exemption), which this walk does not make.
    "CTaxData_T1170.eligible1", "CTaxData_T1170.eligible2", "CTaxData_T1170.gain1",
    "CTaxData_T1170.gain2", "CTaxData_T1170.proceeds1", "CTaxData_T1170.proceeds2",
    "TaxData_T2091.yearAcquired", "TaxData_T2091.yearsDesignated", "TaxData_T2091.yearsOwned",
    // Provincial forms (by short name; * any jurisdiction). The residence and school-tax facts that
    // the shared provincial class shows on every 428, 479 and provincial Schedule 12: Manitoba's
    // credits read the school taxes and advances, Ontario's benefit application files the rent,
    // property tax and student residence; elsewhere they count for nothing.
    "*428.educationPropertyAdvance", "*479.educationPropertyAdvance",
    "*(S12).educationPropertyAdvance", "ONBEN.educationPropertyAdvance", "*428.longTermCare",
    "*479.longTermCare", "*(S12).longTermCare", "ONBEN.longTermCare", "*428.propertyTaxPaid",
    "*479.propertyTaxPaid", "*(S12).propertyTaxPaid", "ONBEN.propertyTaxPaid", "*428.rentPaid",
    "*479.rentPaid", "*(S12).rentPaid", "ONBEN.rentPaid", "*428.schoolTaxes", "*479.schoolTaxes",
    "*(S12).schoolTaxes", "ONBEN.schoolTaxes", "*428.seniorsRecoveryAdvance",
    "*479.seniorsRecoveryAdvance", "*(S12).seniorsRecoveryAdvance", "ONBEN.seniorsRecoveryAdvance",
    "*428.spouseSeniorsRecoveryAdvance", "*479.spouseSeniorsRecoveryAdvance",
    "*(S12).spouseSeniorsRecoveryAdvance", "ONBEN.spouseSeniorsRecoveryAdvance",
    "*428.seniorsRecoveryNotReceived", "*479.seniorsRecoveryNotReceived",
    "*(S12).seniorsRecoveryNotReceived", "ONBEN.seniorsRecoveryNotReceived",
    "*428.spouseSeniorsRecoveryNotReceived", "*479.spouseSeniorsRecoveryNotReceived",
    "*(S12).spouseSeniorsRecoveryNotReceived", "ONBEN.spouseSeniorsRecoveryNotReceived",
    "*428.studentResidence", "*479.studentResidence", "*(S12).studentResidence",
    "ONBEN.studentResidence",
    // Ontario's seniors' public transit costs count for a person 65 or older (ON479) only.
    "*428.seniorsTransitCosts", "*479.seniorsTransitCosts", "*(S12).seniorsTransitCosts",
    "ONBEN.seniorsTransitCosts",
    // The provincial Schedule 11's transfer and months where the jurisdiction has no 2020
    // education amounts; its fees where it has no 2020 tuition amount.
    "*(S11).amountTransferred", "*(S11).fullTimeMonths",
    "*(S11).partTimeMonths", "AB(S11).currentTuition", "ON(S11).currentTuition",
    "PE(S11).currentTuition", "SK(S11).currentTuition",
    nullptr,
};

enum class Setting { Blank, SmallNo, SmallYes, Large };

bool isInput(const FieldDesc &d)
{
    if (d.flags & (FF_Calc | FF_Internal | FF_Spouse))
        return false;
    return d.kind == FieldKind::Amount || d.kind == FieldKind::Int || d.kind == FieldKind::Bool
           || d.kind == FieldKind::Rows || d.kind == FieldKind::ProvAmounts;
}

QVariant rowsOf(double first, int number = 1)
{
    QVariantMap m;
    m.insert(QStringLiteral("text"), QStringLiteral("Row"));
    m.insert(QStringLiteral("text2"), QString());
    m.insert(QStringLiteral("number"), number);
    QVariantList a;
    for (int k = 0; k < 8; ++k)
        a.append(first + 10.0 * k);
    m.insert(QStringLiteral("amounts"), a);
    return QVariantList{m};
}

// The value a field takes in a setting (its index keeps the amounts apart).
QVariant settingValue(const FieldDesc &d, int index, Setting s)
{
    const double amount = s == Setting::Blank ? 0.0 : s == Setting::Large ? 20000.0 + 250.0 * index : 40.0 + index;
    switch (d.kind) {
    case FieldKind::Amount:
        return amount;
    case FieldKind::Int:
        return s == Setting::SmallYes ? 1 : 0;
    case FieldKind::Bool:
        return s == Setting::SmallYes;
    case FieldKind::Rows:
        return s == Setting::Blank ? QVariant(QVariantList()) : rowsOf(amount);
    case FieldKind::ProvAmounts: {
        QVariantList l;
        for (int code = 0; code < 17; ++code)
            l.append(s == Setting::Blank ? 0.0 : amount);
        return l;
    }
    default:
        return QVariant();
    }
}

// Other values than the one of the setting: more and less of an amount, other answers and
// months, rows under codes of slips' other information and years.
QVariantList changedValues(const FieldDesc &d, int index, Setting s)
{
    const QVariant v = settingValue(d, index, s);
    QVariantList out;
    switch (d.kind) {
    case FieldKind::Amount:
        out << v.toDouble() + (s == Setting::Blank ? 3000.0 : 1500.0);
        if (s != Setting::Blank)
            out << v.toDouble() * 0.5;
        break;
    case FieldKind::Int:
        for (int other : {v.toInt() == 0 ? 1 : 0, 2, 12, -1})
            if (other != v.toInt())
                out << other;
        break;
    case FieldKind::Bool:
        out << !v.toBool();
        break;
    case FieldKind::Rows: {
        const double first = s == Setting::Large ? 9000.0 : 3000.0;
        for (int number : {1, 40, 71, 2019, 2020})
            out << rowsOf(first, number);
        break;
    }
    case FieldKind::ProvAmounts: {
        QVariantList l;
        for (int code = 0; code < 17; ++code)
            l.append(3000.0 + code);
        out << QVariant(l);
        break;
    }
    default:
        break;
    }
    return out;
}

struct Target
{
    int jurisdiction;
    bool slip;
    int type;
};

// What the return holds after a calculation: every field of every form and slip, and the
// document's lines.
struct Snapshot
{
    QMap<QString, QVariant> fields;
    QMap<int, qint64> lines;
};

QString keyOf(const char *kind, int type, int n, const char *field)
{
    return QStringLiteral("%1 %2/%3 %4").arg(QLatin1String(kind)).arg(type).arg(n).arg(QLatin1String(field));
}

// The snapshot's key of a field of the form or slip.
QString ownKey(const IndividualTaxData &r, bool slip, int type, const CTaxData_Form *form, const char *field)
{
    int n = 0;
    if (slip) {
        for (const SlipEntry *e : qAsConst(r.slips))
            if (e->slipType == type && e->slip) {
                if (e->slip == form)
                    break;
                ++n;
            }
    } else {
        for (const FormEntry *e : qAsConst(r.forms))
            if (e->formType == type && e->form) {
                if (e->form == form)
                    break;
                ++n;
            }
    }
    return keyOf(slip ? "slip" : "form", type, n, field);
}

Snapshot snapshot(FamilyTaxData &f)
{
    Snapshot s;
    IndividualTaxData *r = f.self;
    QMap<int, int> seen;
    for (const FormEntry *e : qAsConst(r->forms)) {
        if (!e->form)
            continue;
        const int n = seen[e->formType]++;
        for (const FieldDesc &d : e->form->schema())
            s.fields.insert(keyOf("form", e->formType, n, d.key), e->form->fieldValue(QLatin1String(d.key)));
    }
    seen.clear();
    for (const SlipEntry *e : qAsConst(r->slips)) {
        if (!e->slip)
            continue;
        const int n = seen[e->slipType]++;
        for (const FieldDesc &d : e->slip->schema())
            s.fields.insert(keyOf("slip", e->slipType, n, d.key), e->slip->fieldValue(QLatin1String(d.key)));
    }
    s.lines = documentlines::of(f);
    return s;
}

// The family with the target in it, every input field of the target set as the setting says
// (and the one field `changed`, when not null, to `changedTo`); null when the target cannot be
// made.
std::unique_ptr<FamilyTaxData> family(const Target &t, Setting s, const FieldDesc *changed, const QVariant &changedTo,
                                      CTaxData_Form **made)
{
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    const int jurisdiction = t.jurisdiction;
    fillMember(f->self, employee(jurisdiction, 60000), 40, false, QStringLiteral("046454286"));
    CTaxData_Form *form = nullptr;
    if (t.slip) {
        // A slip of its own beside the employee's T4.
        form = f->self->FindSlip(t.type, 77, true);
    } else {
        form = t.type == 1 ? f->self->GetT1() : f->self->GetFormData(t.type, true);
    }
    if (!form)
        return nullptr;
    const FormSchema &schema = form->schema();
    for (int i = 0; i < schema.count(); ++i) {
        const FieldDesc &d = schema.at(i);
        if (!isInput(d))
            continue;
        const QVariant v = &d == changed ? changedTo : settingValue(d, i, s);
        if (t.type == 1 && !t.slip && d.kind != FieldKind::Amount && &d != changed)
            continue; // the T1's answers and identity stay as the return was made
        form->setFieldValue(QLatin1String(d.key), v);
    }
    // A form the calculation removes again (an automatic form the return does not need) is
    // none of the return's: its entry is looked for by its id, never by the address of an
    // object that may have been freed.
    const int id = t.slip ? 77 : f->self->GetFormId(form);
    f->Recalculate(-1, nullptr);
    CTaxData_Form *kept = nullptr;
    if (t.slip) {
        kept = f->self->FindSlip(t.type, 77, false);
    } else if (t.type == 1) {
        kept = f->self->GetT1();
    } else {
        for (const FormEntry *e : qAsConst(f->self->forms))
            if (e->formType == t.type && e->id == id)
                kept = e->form;
    }
    if (made)
        *made = kept;
    return f;
}

// True when the two calculations differ anywhere but in the changed field itself: in another
// field, or in the document (the field's own line included: the agency takes it).
bool differs(const Snapshot &a, const Snapshot &b, const QString &ownKey)
{
    for (auto it = a.fields.cbegin(); it != a.fields.cend(); ++it) {
        if (it.key() == ownKey)
            continue;
        if (b.fields.value(it.key()) != it.value())
            return true;
    }
    for (auto it = b.fields.cbegin(); it != b.fields.cend(); ++it)
        if (it.key() != ownKey && !a.fields.contains(it.key()))
            return true;
    return a.lines != b.lines;
}

} // namespace

class TestInputsReached : public QObject
{
    Q_OBJECT

private slots:
    void everyInputCounts_data();
    void everyInputCounts();
};

void TestInputsReached::everyInputCounts_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<bool>("slip");
    QTest::addColumn<int>("type");
    for (int type = 1; type < 400; ++type) {
        std::unique_ptr<CTaxData_Form> probe(NewFormObject(type));
        if (probe)
            QTest::addRow("form %d", type) << int(tax2020::ON) << false << type;
    }
    for (int type = 1; type < 40; ++type) {
        std::unique_ptr<CTaxData_Form> probe(NewSlipObject(type));
        if (probe)
            QTest::addRow("slip %d", type) << int(tax2020::ON) << true << type;
    }
    for (int code = tax2020::AB; code <= tax2020::YT; ++code)
        for (int type : ProvincialFormTypes(code))
            QTest::addRow("%s form %d", kCodes[code], type) << code << false << type;
}

void TestInputsReached::everyInputCounts()
{
    QFETCH(int, jurisdiction);
    QFETCH(bool, slip);
    QFETCH(int, type);
    const Target target{jurisdiction, slip, type};

    CTaxData_Form *form = nullptr;
    auto probe = family(target, Setting::Blank, nullptr, QVariant(), &form);
    if (!probe || !form)
        QSKIP("the return does not take or keep this form");
    const FormSchema &schema = form->schema();
    // The provincial forms share their classes: their fields go by the form's short name.
    QString className = QString::fromLatin1(schema.className());
    if (!slip && ProvincialFormTypes(jurisdiction).contains(type))
        if (const GlobalFormInfo *info = GetFormInfo(type); info && info->shortName)
            className = QString::fromLatin1(info->shortName);
    QList<QRegularExpression> listed;
    for (const char *const *k = kInformationOnly; *k; ++k)
        listed << QRegularExpression(QRegularExpression::wildcardToRegularExpression(QString::fromLatin1(*k)));
    auto isListed = [&listed](const QString &name) {
        return std::any_of(listed.cbegin(), listed.cend(),
                           [&name](const QRegularExpression &e) { return e.match(name).hasMatch(); });
    };

    QStringList unread;
    QStringList listedButRead;
    const Setting settings[] = {Setting::Blank, Setting::SmallNo, Setting::SmallYes, Setting::Large};
    QMap<int, Snapshot> base;
    for (int i = 0; i < schema.count(); ++i) {
        const FieldDesc &d = schema.at(i);
        if (!isInput(d))
            continue;
        if (type == 1 && !slip && d.kind != FieldKind::Amount)
            continue; // the T1's answers are the interview's
        const QString name = className + QLatin1Char('.') + QLatin1String(d.key);
        bool read = false;
        for (Setting s : settings) {
            if (read)
                break;
            if (!base.contains(int(s))) {
                auto f = family(target, s, nullptr, QVariant(), nullptr);
                QVERIFY(f);
                base.insert(int(s), snapshot(*f));
            }
            for (const QVariant &to : changedValues(d, i, s)) {
                CTaxData_Form *changedForm = nullptr;
                auto f = family(target, s, &d, to, &changedForm);
                QVERIFY(f);
                // A field the calculation sets itself is the calculation's, not an input; a
                // change that makes the calculation remove the form counts.
                if (!changedForm || changedForm->fieldValue(QLatin1String(d.key)) != to) {
                    read = true;
                    break;
                }
                if (differs(base.value(int(s)), snapshot(*f), ownKey(*f->self, slip, type, changedForm, d.key))) {
                    read = true;
                    break;
                }
            }
        }
        if (!read && !isListed(name))
            unread << name;
        if (read && isListed(name))
            listedButRead << name;
    }
    if (!listedButRead.isEmpty())
        qInfo("listed as information but read: %s", qPrintable(listedButRead.join(QLatin1String(", "))));
    QVERIFY2(unread.isEmpty(), qPrintable(QStringLiteral("read by nothing: ") + unread.join(QLatin1String(", "))));
}

QV_TEST_GUILESS_MAIN(TestInputsReached)
#include "tst_inputsreached.moc"
