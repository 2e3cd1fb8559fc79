// A program that calculates returns but never validates one still learns which forms the
// return's totals call for.

#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "taxdata_slip_t5.h"
#include "testmain.h"

#include <QDate>
#include <memory>

class TestFormsNeeded : public QObject
{
    Q_OBJECT

private slots:
    void calledForWithoutValidation();
};

void TestFormsNeeded::calledForWithoutValidation()
{
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(1));
    IndividualTaxData *r = f->self;
    r->InitNewReturn(9, QStringLiteral("Anne"), QStringLiteral("Roy"), QStringLiteral("046454286"),
                     QDate(1980, 1, 1), 5, {}, {}, {}, {});
    f->Recalculate(-1, nullptr);
    QVERIFY(!r->IsFormNeeded(35));

    // Foreign tax paid on a T5 calls for the foreign tax credit form.
    SlipEntry *e = r->AddSlipEntry(8);
    QVERIFY(e);
    auto *t5 = dynamic_cast<TaxData_Slip_T5 *>(e->slip);
    QVERIFY(t5);
    t5->share = 100;
    t5->box15 = 100;
    f->Recalculate(-1, nullptr);
    QVERIFY(r->IsFormNeeded(35));
}

QV_TEST_GUILESS_MAIN(TestFormsNeeded)
#include "tst_formsneeded.moc"
