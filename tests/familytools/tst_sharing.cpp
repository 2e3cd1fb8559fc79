// Sharing forms and slips between spouses: a link is mutual and unique, un-sharing and
// de-coupling leave no stale link, and nothing is created where nothing was asked for.

#include "ctaxdata_t776.h"
#include "familyfixture.h"
#include "formfactory.h"
#include "taxdata_sch9.h"
#include "cslipdata_t5003.h"
#include "mydatastream.h"
#include "taxdata_slip_t5.h"
#include "taxdata_slip_t5006.h"
#include "validation.h"
#include "taxdata_t1new.h"
#include "testmain.h"
#include "validationtexts.h"

#include <QBuffer>

#include <numeric>

using namespace familytest;

class TestSharing : public QObject
{
    Q_OBJECT

private slots:
    void shareSingleCopyForm_data();
    void shareSingleCopyForm();
    void shareSeparateCopies_data();
    void shareSeparateCopies();
    void shareWithUnknownLinkChangesNothing();
    void relinkReleasesThePreviousPair_data();
    void relinkReleasesThePreviousPair();
    void unshare();
    void unshareNeverCreates();
    void sharedOnlyWhenCoupled();
    void familyBalance();
    void decouple_data();
    void decouple();
    void sharedSlipCountsOnce_data();
    void sharedSlipCountsOnce();
    void removedCopyLeavesSlipWhole_data();
    void removedCopyLeavesSlipWhole();
    void sharedLabourFundSlipCountsOnce_data();
    void sharedLabourFundSlipCountsOnce();
    void slipWrittenBeforeItsShareIsWhole_data();
    void slipWrittenBeforeItsShareIsWhole();
    void bothCopiesWholeAreNamed();
    void medicalExpenseClaimedOnce_data();
    void medicalExpenseClaimedOnce();
};

namespace {

// A T5 of interest and eligible dividends, its boxes at a part of the whole slip.
void fillT5(TaxData_Slip_T5 *t5, double part)
{
    t5->issuer = QStringLiteral("Joint account");
    t5->box13 = 4000.0 * part;
    t5->box24 = 1000.0 * part;
    t5->box25 = 1380.0 * part;
    t5->box26 = 1380.0 * 0.150198 * part;
}

// What the shares must leave as they are: the income, tax and balance of both returns.
QString familyFigures(const FamilyTaxData &f)
{
    QStringList parts;
    for (const IndividualTaxData *m : {f.self, f.spouse}) {
        const TaxData_T1New *t1 = m->GetT1();
        for (double v : {double(t1->line12000), double(t1->line12100), double(t1->line15000),
                         double(t1->line23600), double(t1->line26000), double(t1->line42000),
                         double(t1->line42800), double(t1->balance)})
            parts << QString::number(v, 'f', 2);
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

void TestSharing::shareSingleCopyForm_data()
{
    QTest::addColumn<int>("partnerForms");
    QTest::addColumn<bool>("linked");
    QTest::newRow("none there: one is made") << 0 << true;
    QTest::newRow("one there: linked to it") << 1 << true;
    QTest::newRow("two there: nothing linked") << 2 << false;
}

void TestSharing::shareSingleCopyForm()
{
    QFETCH(int, partnerForms);
    QFETCH(bool, linked);
    auto f = makeFamily(true);
    auto *mine = dynamic_cast<TaxData_Sch9 *>(f->self->GetFormData(9, true));
    QVERIFY(mine);
    mine->donations1 = 500.0;
    for (int i = 0; i < partnerForms; ++i)
        f->spouse->AddFormEntry(9, 0, true, 0, true);
    const int before = f->spouse->CountFormsOfType(9);

    f->ShareForm(mine, 0);

    QCOMPARE(f->IsFormShared(mine), linked);
    QCOMPARE(f->spouse->CountFormsOfType(9), partnerForms == 0 ? 1 : before);
    QCOMPARE(linkFault(*f), QString());
    if (linked) {
        auto *copy = dynamic_cast<TaxData_Sch9 *>(f->spouse->GetFormData(9));
        QVERIFY(copy);
        // No values travel until the recalculation names the shared form.
        QCOMPARE(double(copy->donations1), 0.0);
        f->Recalculate(0, mine);
        QCOMPARE(double(copy->donations1), 500.0);
    }
}

void TestSharing::shareSeparateCopies_data()
{
    QTest::addColumn<bool>("slip");
    QTest::newRow("T776 statement") << false;
    QTest::newRow("T5 slip") << true;
}

void TestSharing::shareSeparateCopies()
{
    QFETCH(bool, slip);
    auto f = makeFamily(true);
    CTaxData_Form *item = nullptr;
    if (slip) {
        f->spouse->AddSlipEntry(8);
        auto *t5 = dynamic_cast<TaxData_Slip_T5 *>(f->self->AddSlipEntry(8)->slip);
        t5->issuer = QStringLiteral("Bank of Ottawa");
        item = t5;
        f->ShareSlip(item, 0);
        QVERIFY(f->IsSlipShared(item));
        QCOMPARE(f->spouse->CountSlipsOfType(8), 2);
    } else {
        f->spouse->AddFormEntry(12, 0, true, 0, true);
        auto *t776 = dynamic_cast<CTaxData_T776 *>(f->self->AddFormEntry(12, 0, true, 0, true)->form);
        t776->businessName = QStringLiteral("Duplex on Elm");
        item = t776;
        f->ShareForm(item, 0);
        QVERIFY(f->IsFormShared(item));
        QCOMPARE(f->spouse->CountFormsOfType(12), 2);
    }
    QCOMPARE(linkFault(*f), QString());
    // The new copy holds every value of the shared item.
    const int link = slip ? f->self->GetSlipLink(item) : f->self->GetFormLink(item);
    CTaxData_Form *copy = slip ? f->spouse->FindSlip(8, link) : f->spouse->FindForm(12, link);
    QVERIFY(copy);
    QVERIFY(copy != item);
    QVERIFY(!copy->differsFrom(item));
}

void TestSharing::shareWithUnknownLinkChangesNothing()
{
    auto f = makeFamily(true);
    CTaxData_Form *t776 = f->self->AddFormEntry(12, 0, true, 0, true)->form;
    CTaxData_Form *t5 = f->self->AddSlipEntry(8)->slip;
    f->ShareForm(t776, 4242);
    f->ShareSlip(t5, 4242);
    QVERIFY(!f->IsFormShared(t776));
    QVERIFY(!f->IsSlipShared(t5));
    QCOMPARE(f->spouse->CountFormsOfType(12), 0);
    QCOMPARE(f->spouse->CountSlipsOfType(8), 0);
}

void TestSharing::relinkReleasesThePreviousPair_data()
{
    QTest::addColumn<bool>("slip");
    QTest::newRow("forms") << false;
    QTest::newRow("slips") << true;
}

void TestSharing::relinkReleasesThePreviousPair()
{
    QFETCH(bool, slip);
    auto f = makeFamily(true);
    auto add = [&](IndividualTaxData *r) {
        return slip ? r->AddSlipEntry(8)->slip : r->AddFormEntry(12, 0, true, 0, true)->form;
    };
    auto share = [&](CTaxData_Form *o, int link) {
        slip ? f->ShareSlip(o, link) : f->ShareForm(o, link);
    };
    auto idOf = [&](IndividualTaxData *r, CTaxData_Form *o) {
        return slip ? r->GetSlipId(o) : r->GetFormId(o);
    };
    auto linkOf = [&](IndividualTaxData *r, CTaxData_Form *o) {
        return slip ? r->GetSlipLink(o) : r->GetFormLink(o);
    };
    CTaxData_Form *a1 = add(f->self);
    CTaxData_Form *a2 = add(f->self);
    CTaxData_Form *b1 = add(f->spouse);
    CTaxData_Form *b2 = add(f->spouse);

    share(a1, idOf(f->spouse, b1));
    QCOMPARE(linkOf(f->spouse, b1), idOf(f->self, a1));
    // b1 is taken by a2: a1 loses its partner instead of pointing at b1 one-sidedly.
    share(a2, idOf(f->spouse, b1));
    QCOMPARE(linkOf(f->self, a1), 0);
    QCOMPARE(linkOf(f->self, a2), idOf(f->spouse, b1));
    QCOMPARE(linkOf(f->spouse, b1), idOf(f->self, a2));
    QCOMPARE(linkFault(*f), QString());
    // a2 moves on to b2: b1 is released.
    share(a2, idOf(f->spouse, b2));
    QCOMPARE(linkOf(f->spouse, b1), 0);
    QCOMPARE(linkOf(f->spouse, b2), idOf(f->self, a2));
    QCOMPARE(linkFault(*f), QString());
}

void TestSharing::unshare()
{
    auto f = makeFamily(true);
    CTaxData_Form *t776 = f->self->AddFormEntry(12, 0, true, 0, true)->form;
    CTaxData_Form *t5 = f->self->AddSlipEntry(8)->slip;
    f->ShareForm(t776, 0);
    f->ShareSlip(t5, 0);
    CTaxData_Form *copy = f->spouse->FindForm(12, f->self->GetFormLink(t776));
    QVERIFY(copy);

    QVERIFY(f->UnshareForm(t776));
    QVERIFY(f->UnshareSlip(t5));
    QCOMPARE(f->self->GetFormLink(t776), 0);
    QCOMPARE(f->spouse->GetFormLink(copy), 0);
    QCOMPARE(f->spouse->slips.first()->linkId, 0);
    // Both keep an independent item.
    QCOMPARE(f->spouse->CountFormsOfType(12), 1);
    QCOMPARE(f->spouse->CountSlipsOfType(8), 1);
    QCOMPARE(linkFault(*f), QString());

    // Un-sharing after the partner's copy went: only this side, still found.
    f->ShareForm(t776, 0);
    CTaxData_Form *second = f->spouse->FindForm(12, f->self->GetFormLink(t776));
    f->spouse->RemoveForm(second, true);
    QVERIFY(f->UnshareForm(t776));
    QCOMPARE(f->self->GetFormLink(t776), 0);

    // An object of no entry.
    TaxData_Sch9 loose;
    QVERIFY(!f->UnshareForm(&loose));
    QVERIFY(!f->UnshareSlip(&loose));
}

void TestSharing::unshareNeverCreates()
{
    auto f = makeFamily(true);
    // A single-copy form whose link names a partner form that is not there.
    FormEntry *e = f->self->FindFormEntry(9, true);
    e->linkId = 777;
    const int formsBefore = f->spouse->GetFormCount();
    QVERIFY(f->UnshareForm(e->form));
    QCOMPARE(f->spouse->GetFormCount(), formsBefore);
    QCOMPARE(f->spouse->CountFormsOfType(9), 0);
    QCOMPARE(e->linkId, 0);
}

void TestSharing::sharedOnlyWhenCoupled()
{
    auto f = makeFamily(false);
    FormEntry *e = f->self->FindFormEntry(9, true);
    e->linkId = 120;
    SlipEntry *s = f->self->AddSlipEntry(8, 0, 130);
    QVERIFY(!f->IsFormShared(e->form));
    QVERIFY(!f->IsSlipShared(s->slip));
    QCOMPARE(f->SyncT778WithSpouse(), 0);
    QCOMPARE(f->CopyMailingAddressToSpouse(), 0);
}

void TestSharing::familyBalance()
{
    double a = 1, b = 1, t = 1;
    auto single = makeFamily(false);
    single->self->GetT1()->balance = -250.0;
    single->GetFamilyBalance(a, b, t);
    QCOMPARE(a, -250.0);
    QCOMPARE(b, 0.0);
    QCOMPARE(t, -250.0);

    auto coupled = makeFamily(true);
    coupled->self->GetT1()->balance = 100.0;
    coupled->spouse->GetT1()->balance = -40.0;
    coupled->GetFamilyBalance(a, b, t);
    QCOMPARE(a, 100.0);
    QCOMPARE(b, -40.0);
    QCOMPARE(t, 60.0);

    // The taxpayer's return without a T1: three zeros.
    coupled->self->RemoveForm(coupled->self->GetT1(), true);
    coupled->GetFamilyBalance(a, b, t);
    QCOMPARE(a, 0.0);
    QCOMPARE(b, 0.0);
    QCOMPARE(t, 0.0);
}

void TestSharing::decouple_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("keep the taxpayer") << 0;
    QTest::newRow("keep the spouse") << 1;
}

void TestSharing::decouple()
{
    QFETCH(int, index);
    auto f = makeFamily(true);
    f->self->AddSlipEntry(1);
    CTaxData_Form *t776 = f->self->AddFormEntry(12, 0, true, 0, true)->form;
    f->ShareForm(t776, 0);
    f->ShareSlip(f->self->AddSlipEntry(8)->slip, 0);
    f->SetCurrentMember(FamilyTaxData::SpouseIndex);
    IndividualTaxData *kept = index == 0 ? f->self : f->spouse;
    const QString keptSin = kept->GetSIN();
    const int keptForms = kept->GetFormCount();
    const int keptSlips = kept->slips.size();

    f->DecoupleKeeping(index);

    QCOMPARE(f->GetCurrentMemberIndex(), int(FamilyTaxData::SelfIndex));
    QVERIFY(!f->IsCoupled());
    QCOMPARE(f->self->GetSIN(), keptSin);
    QCOMPARE(f->self->GetFormCount(), keptForms);
    QCOMPARE(f->self->slips.size(), keptSlips);
    QCOMPARE(f->spouse->GetFormCount(), 0);
    QVERIFY(!f->self->IsCoupled());
    for (const FormEntry *e : f->self->forms)
        QCOMPARE(e->linkId, 0);
    for (const SlipEntry *e : f->self->slips)
        QCOMPARE(e->linkId, 0);
    QString caption;
    f->self->GetFormCaption(true, f->self->FindEntryOfForm(index == 0 ? t776 : f->self->forms.last()->form), caption);
    QVERIFY2(!caption.startsWith(QLatin1String("S-")), qPrintable(caption));
}

void TestSharing::sharedSlipCountsOnce_data()
{
    QTest::addColumn<double>("share");   // the taxpayer's share, in percent
    QTest::newRow("all the taxpayer's") << 100.0;
    QTest::newRow("even") << 50.0;
    QTest::newRow("all the spouse's") << 0.0;
}

void TestSharing::sharedSlipCountsOnce()
{
    QFETCH(double, share);
    // A joint T5 shared between the spouses carries each one's share (the two add up to 100):
    // the family counts it once, as a family in which each spouse holds a slip of their share.
    auto f = makeFamily(true);
    auto *t5 = dynamic_cast<TaxData_Slip_T5 *>(f->self->AddSlipEntry(8, 0, 0)->slip);
    QVERIFY(t5);
    fillT5(t5, 1.0);
    f->ShareSlip(t5, 0);
    auto *copy = dynamic_cast<TaxData_Slip_T5 *>(f->spouse->slips.last()->slip);
    QVERIFY(copy);
    // Shared, a slip held whole is split evenly to begin with.
    QCOMPARE(double(t5->share), 50.0);
    QCOMPARE(double(copy->share), 50.0);
    t5->share = share;
    f->Recalculate(1, t5);
    QCOMPARE(double(copy->share), 100.0 - share);
    QCOMPARE(double(copy->box13), 4000.0);

    auto held = makeFamily(true);
    if (share > 0.0)
        fillT5(dynamic_cast<TaxData_Slip_T5 *>(held->self->AddSlipEntry(8, 0, 0)->slip), share / 100.0);
    if (share < 100.0)
        fillT5(dynamic_cast<TaxData_Slip_T5 *>(held->spouse->AddSlipEntry(8, 0, 0)->slip), 1.0 - share / 100.0);
    held->Recalculate(-1, nullptr);
    QCOMPARE(familyFigures(*f), familyFigures(*held));
}

void TestSharing::removedCopyLeavesSlipWhole_data()
{
    QTest::addColumn<bool>("spouseRemoves");   // the spouse removes the copy, not the taxpayer
    QTest::newRow("the taxpayer's copy removed") << false;
    QTest::newRow("the spouse's copy removed") << true;
}

void TestSharing::removedCopyLeavesSlipWhole()
{
    QFETCH(bool, spouseRemoves);
    // A joint T5 shared 70/30: removing one copy leaves the other holding the whole slip, not
    // its 70 or 30 percent, so the family counts the slip once and whole.
    auto f = makeFamily(true);
    auto *t5 = dynamic_cast<TaxData_Slip_T5 *>(f->self->AddSlipEntry(8, 0, 0)->slip);
    QVERIFY(t5);
    fillT5(t5, 1.0);
    f->ShareSlip(t5, 0);
    auto *copy = dynamic_cast<TaxData_Slip_T5 *>(f->spouse->slips.last()->slip);
    QVERIFY(copy);
    // The "joint" answer follows the sharing.
    QCOMPARE(int(t5->joint), 1);
    QCOMPARE(int(copy->joint), 1);
    t5->share = 70.0;
    f->Recalculate(1, t5);
    QCOMPARE(double(copy->share), 30.0);

    TaxData_Slip_T5 *removed = spouseRemoves ? copy : t5;
    TaxData_Slip_T5 *kept = spouseRemoves ? t5 : copy;
    QCOMPARE(f->SetCurrentMember(spouseRemoves ? FamilyTaxData::SpouseIndex : FamilyTaxData::SelfIndex),
             spouseRemoves ? FamilyTaxData::SpouseIndex : FamilyTaxData::SelfIndex);
    QVERIFY(f->LeaveSlipWholeWithPartner(removed));
    f->RemoveSlip(removed);
    f->Recalculate(-1, nullptr);
    QCOMPARE(double(kept->share), 100.0);
    QCOMPARE(int(kept->joint), 0);
    QCOMPARE(linkFault(*f), QString());
    for (IndividualTaxData *m : {f->self, f->spouse})
        for (const SlipEntry *e : qAsConst(m->slips))
            QCOMPARE(int(e->linkId), 0);

    // As a family in which that spouse holds the whole slip alone.
    auto held = makeFamily(true);
    fillT5(dynamic_cast<TaxData_Slip_T5 *>((spouseRemoves ? held->self : held->spouse)->AddSlipEntry(8, 0, 0)->slip), 1.0);
    held->Recalculate(-1, nullptr);
    QCOMPARE(familyFigures(*f), familyFigures(*held));
}

void TestSharing::sharedLabourFundSlipCountsOnce_data()
{
    sharedSlipCountsOnce_data();
}

void TestSharing::sharedLabourFundSlipCountsOnce()
{
    QFETCH(double, share);
    // A T5006 of shares bought together: 6,000 net cost, a federal credit of 15% within 750.
    // Shared, each spouse counts a share of it, as a family in which each holds a slip of theirs.
    auto fill = [](CTaxData_Form *slip, double part) {
        auto *t5006 = dynamic_cast<TaxData_Slip_T5006 *>(slip);
        QVERIFY(t5006);
        t5006->issuer = QStringLiteral("Growth Fund");
        t5006->box10 = 6000.0 * part;
        t5006->box12 = 900.0 * part;
    };
    auto f = makeFamily(true);
    CTaxData_Form *slip = f->self->AddSlipEntry(16, 0, 0)->slip;
    fill(slip, 1.0);
    QCOMPARE(slip->fieldValue(QStringLiteral("share")).toDouble(), 100.0);
    f->ShareSlip(slip, 0);
    CTaxData_Form *copy = f->spouse->slips.last()->slip;
    QCOMPARE(slip->fieldValue(QStringLiteral("share")).toDouble(), 50.0);
    QCOMPARE(copy->fieldValue(QStringLiteral("share")).toDouble(), 50.0);
    slip->setFieldValue(QStringLiteral("share"), share);
    f->Recalculate(1, slip);
    QCOMPARE(copy->fieldValue(QStringLiteral("share")).toDouble(), 100.0 - share);

    auto held = makeFamily(true);
    if (share > 0.0)
        fill(held->self->AddSlipEntry(16, 0, 0)->slip, share / 100.0);
    if (share < 100.0)
        fill(held->spouse->AddSlipEntry(16, 0, 0)->slip, 1.0 - share / 100.0);
    held->Recalculate(-1, nullptr);
    QCOMPARE(familyFigures(*f), familyFigures(*held));
    const TaxData_T1New *a = f->self->GetT1();
    const TaxData_T1New *b = f->spouse->GetT1();
    QCOMPARE(double(a->line41300), 6000.0 * share / 100.0);
    QCOMPARE(double(b->line41300), 6000.0 * (100.0 - share) / 100.0);
    QCOMPARE(double(a->line41400), qMin(750.0, 900.0 * share / 100.0));
    QCOMPARE(double(b->line41400), qMin(750.0, 900.0 * (100.0 - share) / 100.0));
}

void TestSharing::slipWrittenBeforeItsShareIsWhole_data()
{
    QTest::addColumn<int>("slipType");
    QTest::newRow("T5003") << 10;
    QTest::newRow("T5006") << 16;
}

void TestSharing::slipWrittenBeforeItsShareIsWhole()
{
    QFETCH(int, slipType);
    // The slip as a file of an earlier version holds it: its payload without the share, the
    // last field of the table. Read again, it is the person's whole slip, not a share of 0.
    std::unique_ptr<CTaxData_Form> written(NewSlipObject(slipType));
    QVERIFY(written);
    written->setFieldValue(QStringLiteral("share"), 30.0);
    QByteArray payload;
    {
        QBuffer buf(&payload);
        buf.open(QIODevice::WriteOnly);
        MyDataStream out(&buf, true);
        QCOMPARE(written->Serialize(0, CString(), out), 0);
    }
    const int fields = written->fieldKeys().size();
    QCOMPARE(written->fieldKeys().last(), QStringLiteral("share"));
    payload.chop(8);                                  // the share's double
    payload[1] = char(((fields - 1) >> 8) & 0xff);    // the field count after the state byte
    payload[2] = char((fields - 1) & 0xff);

    std::unique_ptr<CTaxData_Form> read(NewSlipObject(slipType));
    read->setFieldValue(QStringLiteral("share"), 30.0);
    QBuffer buf(&payload);
    buf.open(QIODevice::ReadOnly);
    MyDataStream in(&buf, false);
    QCOMPARE(read->Serialize(0, CString(), in), 0);
    QCOMPARE(read->fieldValue(QStringLiteral("share")).toDouble(), 100.0);

    // Written now and read again, the share entered stays.
    QByteArray current;
    {
        QBuffer out(&current);
        out.open(QIODevice::WriteOnly);
        MyDataStream ar(&out, true);
        QCOMPARE(written->Serialize(0, CString(), ar), 0);
    }
    QBuffer again(&current);
    again.open(QIODevice::ReadOnly);
    MyDataStream ar(&again, false);
    QCOMPARE(read->Serialize(0, CString(), ar), 0);
    QCOMPARE(read->fieldValue(QStringLiteral("share")).toDouble(), 30.0);
}

void TestSharing::bothCopiesWholeAreNamed()
{
    // A file written before shared slips carried each spouse's share holds both copies of a
    // joint T5 at 100: validation says so on both returns, until the shares add up to 100.
    auto f = makeFamily(true);
    auto *t5 = dynamic_cast<TaxData_Slip_T5 *>(f->self->AddSlipEntry(8, 0, 0)->slip);
    fillT5(t5, 1.0);
    f->ShareSlip(t5, 0);
    auto *copy = dynamic_cast<TaxData_Slip_T5 *>(f->spouse->slips.last()->slip);
    t5->share = 100.0;
    copy->share = 100.0;
    f->Recalculate(-1, nullptr);
    const QString expected = QStringLiteral(
        "The T5 slip \"Joint account\" is shared with the spouse, but this return takes 100% of it and "
        "the spouse's return 100%, so the family counts its amounts more than once. Enter each "
        "spouse's share on the slip: the two shares add up to 100.");
    auto messages = [&f](bool spouse) { return validationTexts(*f, spouse); };
    QVERIFY2(messages(false).contains(expected), qPrintable(messages(false).join(QLatin1Char('\n'))));
    QVERIFY(messages(true).contains(expected));

    t5->share = 60.0;
    f->Recalculate(1, t5);
    QCOMPARE(double(copy->share), 40.0);
    for (bool spouse : {false, true})
        for (const QString &m : messages(spouse))
            QVERIFY2(!m.contains(QLatin1String("shared with the spouse")), qPrintable(m));
}

void TestSharing::medicalExpenseClaimedOnce_data()
{
    QTest::addColumn<bool>("coupled");
    QTest::addColumn<QString>("entered");          // where: "child" (the dependant's row), "self-spouse"
    QTest::addColumn<QVector<double>>("taxpayer"); // the amounts on the taxpayer's return
    QTest::addColumn<QVector<double>>("spouse");   // the amounts on the spouse's return
    QTest::addColumn<QString>("named");            // who the message names; empty: no message
    QTest::addColumn<QString>("inParts");          // whose return holds the expense in parts, if either does
    QTest::newRow("a child's expense on both returns") << true << "child" << QVector<double>{2500} << QVector<double>{2500}
                                                       << "Max Roy" << "";
    QTest::newRow("different expenses of a child, one on each") << true << "child" << QVector<double>{2500}
                                                                << QVector<double>{300} << "" << "";
    QTest::newRow("the child's expense on one return") << true << "child" << QVector<double>{2500} << QVector<double>{}
                                                       << "" << "";
    QTest::newRow("Anne's own expense, also as the spouse's on Paul's") << true << "self-spouse" << QVector<double>{800}
                                                                      << QVector<double>{800} << "Anne Roy" << "";
    // One receipt of 2,500 entered whole on one return and as 1,000 + 1,500 on the other.
    QTest::newRow("Anne's 2,500 whole, in parts as the spouse's on Paul's")
        << true << "self-spouse" << QVector<double>{2500} << QVector<double>{1000, 1500} << "Anne Roy" << "spouse";
    QTest::newRow("a child's 2,500 in parts on the taxpayer's, whole on the spouse's")
        << true << "child" << QVector<double>{1000, 1500} << QVector<double>{2500} << "Max Roy" << "taxpayer";
    QTest::newRow("in three parts") << true << "self-spouse" << QVector<double>{1000} << QVector<double>{300, 200, 500}
                                    << "Anne Roy" << "spouse";
    // Each spouse claims a part of one receipt: it is claimed once.
    QTest::newRow("a receipt shared, 1,000 and 1,500 of 2,500") << true << "child" << QVector<double>{1000}
                                                               << QVector<double>{1500} << "" << "";
    QTest::newRow("two expenses on one return, another amount on the other")
        << true << "child" << QVector<double>{1000, 1500} << QVector<double>{2600} << "" << "";
}

// An expense entered on both spouses' returns (whole on both, or whole on one and in parts on the
// other) is claimed twice by the family: validation names it on both returns, and says nothing
// when each expense is entered once.
void TestSharing::medicalExpenseClaimedOnce()
{
    QFETCH(bool, coupled);
    QFETCH(QString, entered);
    QFETCH(QVector<double>, taxpayer);
    QFETCH(QVector<double>, spouse);
    QFETCH(QString, named);
    QFETCH(QString, inParts);
    auto f = makeFamily(coupled);
    f->dependants.AllocData(12);
    DependantRecord *max = f->dependants.GetAt(0);
    DependantRecord::setText(max->firstName, DependantRecord::NameSize, "Max");
    DependantRecord::setText(max->lastName, DependantRecord::NameSize, "Roy");
    max->birthYear = 2012;
    max->birthMonth = 4;
    TaxData_T1New *anne = f->self->GetT1();
    TaxData_T1New *paul = f->spouse->GetT1();
    QVERIFY(anne && paul);
    if (entered == QLatin1String("child")) {
        for (auto pair : {qMakePair(anne, taxpayer), qMakePair(paul, spouse)}) {
            pair.first->medDependants.resize(12);
            for (int k = 0; k < pair.second.size(); ++k)
                pair.first->medDependants.rowAt(0)->amount[k] = pair.second.at(k);
        }
    } else {
        CFloatField *own[] = {&anne->medSelf1, &anne->medSelf2, &anne->medSelf3};
        CFloatField *asSpouse[] = {&paul->medSpouse2, &paul->medSpouse3, &paul->medSpouse4};
        for (int k = 0; k < taxpayer.size(); ++k)
            *own[k] = taxpayer.at(k);
        for (int k = 0; k < spouse.size(); ++k)
            *asSpouse[k] = spouse.at(k);
    }
    f->Recalculate(-1, nullptr);
    auto total = [](const QVector<double> &amounts) { return std::accumulate(amounts.begin(), amounts.end(), 0.0); };
    // Both returns claim it: the lines carry it twice.
    if (!named.isEmpty() && entered == QLatin1String("child")) {
        QCOMPARE(double(anne->line33099), total(taxpayer));
        QCOMPARE(double(paul->line33099), total(spouse));
    }
    auto shown = [](const QVector<double> &amounts) {
        QStringList parts;
        for (double a : amounts)
            parts << QString::number(a, 'f', 2);
        return parts.join(QStringLiteral(" + "));
    };
    for (bool onSpouse : {false, true}) {
        QStringList found;
        for (const QString &m : validationTexts(*f, onSpouse))
            if (m.contains(QLatin1String("medical expense")))
                found << m;
        if (named.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
            continue;
        }
        QCOMPARE(found.size(), 1);
        QString holding;
        if (!inParts.isEmpty())
            holding = QStringLiteral(", %1 holding it in parts (%2)")
                          .arg((inParts == QLatin1String("spouse")) == onSpouse ? QStringLiteral("this return")
                                                                                : QStringLiteral("the spouse's return"),
                               shown(inParts == QLatin1String("spouse") ? spouse : taxpayer));
        QCOMPARE(found.first(), QStringLiteral("The medical expense of %1 for %2 is entered on both spouses' returns%3, "
                                               "so the family claims it twice. Either spouse may claim it, but only "
                                               "one: remove it from one of the returns.")
                                    .arg(QString::number(total(taxpayer), 'f', 2), named, holding));
    }
}

QV_TEST_MAIN_IMPL(TestSharing, QCoreApplication)
#include "tst_sharing.moc"
