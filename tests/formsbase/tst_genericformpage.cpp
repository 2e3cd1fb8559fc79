// The generic page of a form: one editor per field of the table, typed values taken into the
// form, refused values leave the form unchanged.

#include "cgenericformpage.h"
#include "formfactory.h"
#include "taxdata_t1new.h"
#include "testmain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <memory>

class TestGenericFormPage : public QObject
{
    Q_OBJECT

private slots:
    void editorsFollowTheTable();
    void typedValues_data();
    void typedValues();
    void computedFieldsAreReadOnly();
    void createPagesUsesTheGenericPage();
};

void TestGenericFormPage::editorsFollowTheTable()
{
    TaxData_T1New t1;
    CGenericFormPage page(&t1, QStringLiteral("T1"));
    QVERIFY(page.findChild<QLineEdit *>(QStringLiteral("fld_line10100")));
    QVERIFY(page.findChild<QLineEdit *>(QStringLiteral("fld_birthDate")));
    QVERIFY(!page.editorFor(QStringLiteral("line48300")));   // a working value: not shown
    QVERIFY(!page.editorFor(QStringLiteral("noSuchField")));
    t1.line10100 = 1500.5;
    page.refresh();
    QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("fld_line10100"))->text(), QStringLiteral("1,500.50"));
}

void TestGenericFormPage::typedValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("amount") << "line10100" << "52,345.60" << true << "52,345.60";
    QTest::newRow("amount with dollar") << "line12100" << "$12" << true << "12.00";
    QTest::newRow("empty amount") << "line10100" << "" << false << "0.00";
    QTest::newRow("bad amount") << "line10100" << "12a" << false << "0.00";
    QTest::newRow("integer") << "maritalStatus" << "4" << true << "4";
    QTest::newRow("bad integer") << "maritalStatus" << "4.5" << false << "0";
    QTest::newRow("date") << "birthDate" << "1970-02-03" << true << "1970-02-03";
    QTest::newRow("bad date") << "birthDate" << "1970-13-45" << false << "";
    QTest::newRow("text") << "lastName" << QString::fromUtf8("Côté") << true << QString::fromUtf8("Côté");
}

void TestGenericFormPage::typedValues()
{
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(bool, changes);
    QFETCH(QString, shown);
    TaxData_T1New t1;
    CGenericFormPage page(&t1, QStringLiteral("T1"));
    QSignalSpy changed(&page, &CGenericFormPage::fieldChanged);
    auto *edit = qobject_cast<QLineEdit *>(page.editorFor(key));
    QVERIFY(edit);
    edit->setText(typed);
    emit edit->editingFinished();
    QCOMPARE(edit->text(), shown);
    QCOMPARE(changed.count(), changes ? 1 : 0);
    // A refused value says why; an empty amount is simply 0.
    QCOMPARE(edit->toolTip().isEmpty(), changes || typed.isEmpty());
}

void TestGenericFormPage::computedFieldsAreReadOnly()
{
    TaxData_T1New t1;
    CGenericFormPage page(&t1, QStringLiteral("T1"));
    auto *total = qobject_cast<QLineEdit *>(page.editorFor(QStringLiteral("line15000")));
    QVERIFY(total && total->isReadOnly());
    auto *rows = qobject_cast<QLineEdit *>(page.editorFor(QStringLiteral("medDependants")));
    QVERIFY(rows && rows->isReadOnly());
}

void TestGenericFormPage::createPagesUsesTheGenericPage()
{
    std::unique_ptr<CTaxData_Form> f(NewFormObject(6));
    QList<QWidget *> pages;
    CTaxData_Form::setPageFactory(nullptr);
    QCOMPARE(f->createPages(nullptr, pages), 0);
    CGenericFormPage::install();
    QCOMPARE(f->createPages(nullptr, pages), 1);
    auto *page = qobject_cast<CGenericFormPage *>(pages.value(0));
    QVERIFY(page);
    QCOMPARE(page->form(), f.get());
    qDeleteAll(pages);
    CTaxData_Form::setPageFactory(nullptr);
}

QV_TEST_WIDGETS_MAIN(TestGenericFormPage)
#include "tst_genericformpage.moc"
