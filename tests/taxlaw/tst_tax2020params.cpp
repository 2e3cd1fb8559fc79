#include "tax2020params.h"
#include "testmain.h"

#include <QtTest>

using namespace tax2020;

class TestTax2020Params : public QObject
{
    Q_OBJECT
private slots:
    void lookup();
};

void TestTax2020Params::lookup()
{
    QVERIFY(provincial(-1) == nullptr);
    QVERIFY(provincial(17) == nullptr);
    QVERIFY(provincial(16) != nullptr);
}

QV_TEST_GUILESS_MAIN(TestTax2020Params)
#include "tst_tax2020params.moc"
