// The generic page of a form: one editor per field of the table, typed values taken into the
// form, refused values leave the form unchanged.

#include "cgenericformpage.h"
#include "choicebox.h"
#include "doublelineedit.h"
#include "fieldlabel.h"
#include "refusalnote.h"
#include "crowtableeditor.h"
#include "formfactory.h"
#include "provincialforms.h"
#include "rowtotals.h"
#include "typeddate.h"
#include "taxdata_slip_t5013.h"
#include "taxdata_t1013new.h"
#include "taxdata_t1032_new.h"
#include "taxdata_t185.h"
#include "taxdata_t1new.h"
#include "taxdata_t2125_new.h"
#include "taxdata_t778new.h"
#include "testmain.h"

#include "choicelists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <memory>

namespace {

// The keys of the fields a form's pages show, page after page.
QStringList shownKeys(const CTaxData_Form *form)
{
    QStringList keys;
    for (const CGenericFormPage::Section &s : CGenericFormPage::sectionsOf(form))
        for (int i : s.fields)
            keys << QString::fromLatin1(form->schema().at(i).key);
    return keys;
}

} // namespace

class TestGenericFormPage : public QObject
{
    Q_OBJECT

private slots:
    void editorsFollowTheTable();
    void typedValues_data();
    void typedValues();
    void computedFieldsAreReadOnly();
    void fieldsWorkedByTheRole();
    void fieldsWorkedAsTheFormStands_data();
    void fieldsWorkedAsTheFormStands();
    void repaymentRateTypedAsZero();
    void debitAmountTypedAsTheBalance();
    void higherIncomeSpouseWithoutASpouse();
    void readOnlyFieldsSayWhereTheirValueComesFrom_data();
    void readOnlyFieldsSayWhereTheirValueComesFrom();
    void totalOfRowsIsReadOnlyWhileRowsExist();
    void choicesByName_data();
    void choicesByName();
    void yesNoIsChecked_data();
    void yesNoIsChecked();
    void createPagesUsesTheGenericPage();
    void typedDates_data();
    void typedDates();
    void provincialPagesShowTheirOwnLines_data();
    void provincialPagesShowTheirOwnLines();
    void creditAmountsShownInPartB_data();
    void creditAmountsShownInPartB();
    void provincialInterviewOffersWhatCounts_data();
    void provincialInterviewOffersWhatCounts();
    void earlierRowsShowUntilRemoved();
    void capitalCostClassesWorkedOnThePage();
    void codesAndMonths_data();
    void codesAndMonths();
    void rowAmountsBelowZero_data();
    void rowAmountsBelowZero();
    void fieldLabelDrawsAsAWrappedLabel_data();
    void fieldLabelDrawsAsAWrappedLabel();
    void choiceBoxSizedAsAComboBox();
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
    QTest::newRow("amount") << "line23200" << "52,345.60" << true << "52,345.60";
    QTest::newRow("amount with dollar") << "interestExtra" << "$12" << true << "12.00";
    QTest::newRow("empty amount") << "line23200" << "" << false << "0.00";
    QTest::newRow("bad amount") << "line23200" << "12a" << false << "0.00";
    QTest::newRow("integer") << "childrenForLine30500" << "4" << true << "4";
    QTest::newRow("bad integer") << "childrenForLine30500" << "4.5" << false << "0";
    QTest::newRow("date") << "birthDate" << "1970-02-03" << true << "1970-02-03";
    QTest::newRow("bad date") << "birthDate" << "1970-13-45" << false << "";
    QTest::newRow("date with slashes") << "birthDate" << "1984/03/02" << true << "1984-03-02";
    QTest::newRow("date in eight digits") << "birthDate" << "19840302" << true << "1984-03-02";
    QTest::newRow("date with the year last") << "birthDate" << "03/02/1984" << true << "1984-03-02";
    QTest::newRow("date of a year and month") << "birthDate" << "2015-13" << false << "";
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

// The T1032's figures are typed or worked by the role the return takes: the pensioner's return
// works the pensioner's eligible pension income, the receiver's works its own; without a role
// both are typed. The page follows the role as it changes.
void TestGenericFormPage::fieldsWorkedByTheRole()
{
    TaxData_T1032_New t1032;
    t1032.role = 0;
    CGenericFormPage page(&t1032, QStringLiteral("T1032"));
    auto *pension = qobject_cast<QLineEdit *>(page.editorFor(QStringLiteral("pensionInput")));
    auto *transferee = qobject_cast<QLineEdit *>(page.editorFor(QStringLiteral("transfereePension")));
    auto *name = qobject_cast<QLineEdit *>(page.editorFor(QStringLiteral("transfereeLastName")));
    auto *elected = qobject_cast<QLineEdit *>(page.editorFor(QStringLiteral("electedAmount")));
    QVERIFY(pension && transferee && name && elected);
    QVERIFY(pension->isReadOnly() && !pension->toolTip().isEmpty());
    QVERIFY(!transferee->isReadOnly());
    QVERIFY(name->isReadOnly());
    QVERIFY(!elected->isReadOnly());

    t1032.role = 1;
    page.syncData();
    QVERIFY(!pension->isReadOnly());
    QVERIFY(transferee->isReadOnly() && !transferee->toolTip().isEmpty());
    QCOMPARE(transferee->focusPolicy(), Qt::ClickFocus);

    t1032.role = -1;
    page.syncData();
    QVERIFY(!pension->isReadOnly() && !transferee->isReadOnly() && !name->isReadOnly());
    QCOMPARE(transferee->focusPolicy(), Qt::StrongFocus);
}

// A field the calculation fills as the form stands (in a coupled file, without an answer, beside
// rows that give it) is read-only and says where its value comes from; otherwise it is typed.
void TestGenericFormPage::fieldsWorkedAsTheFormStands_data()
{
    QTest::addColumn<bool>("slip");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("key");
    // "coupled", "periods" (a session period with months), "key=worked/typed" (the value that
    // makes the form work the field, and one that does not), or "" (always worked)
    QTest::addColumn<QString>("worked");
    QTest::addColumn<QString>("says");

    QTest::newRow("Schedule 2 age amount") << false << 3 << "line35200" << "coupled" << "spouse's return";
    QTest::newRow("Schedule 2 tuition") << false << 3 << "line36000" << "coupled" << "spouse's return";
    QTest::newRow("Schedule 2 own credits") << false << 3 << "spouseCredits" << "coupled" << "spouse's return";
    QTest::newRow("Schedule 5 spouse's net income") << false << 6 << "spouseNetIncome" << "coupled" << "spouse's return";
    QTest::newRow("T778 other person's deduction") << false << 13 << "otherSupportingDeduction" << "coupled"
                                                   << "spouse's return";
    QTest::newRow("Schedule 13 special benefits earnings") << false << 139 << "line54493" << "overrideSlips=0/1"
                                                           << "From the T4 slips";
    QTest::newRow("Schedule 13 other earnings") << false << 139 << "line54494" << "overrideSlips=0/1"
                                                << "From the T4 slips";
    QTest::newRow("T183 preparer's name") << false << 96 << "preparerName" << "" << "preferences";
    QTest::newRow("T1219 carryover") << false << 89 << "carryover" << "" << "line 40427";
    QTest::newRow("T90 exempt employment income") << false << 171 << "line10026" << "" << "field 10000";
    QTest::newRow("T1032 tax deducted split") << false << 118 << "line68050" << "role=0/-1" << "split-pension amount";
    QTest::newRow("T4E box 26") << true << 5 << "box26" << "" << "box 7";
    QTest::newRow("T2202 full-time months") << true << 25 << "box25" << "periods" << "session periods";
}

void TestGenericFormPage::fieldsWorkedAsTheFormStands()
{
    QFETCH(bool, slip);
    QFETCH(int, type);
    QFETCH(QString, key);
    QFETCH(QString, worked);
    QFETCH(QString, says);

    for (bool stands : {true, false}) {
        if (!stands && worked.isEmpty())
            continue;
        std::unique_ptr<CTaxData_Form> form(slip ? NewSlipObject(type) : NewFormObject(type));
        QVERIFY(form);
        if (worked == QLatin1String("coupled")) {
            form->setCoupledReturn(stands);
        } else if (worked == QLatin1String("periods")) {
            if (stands)
                QVERIFY(form->setFieldValue(QStringLiteral("periods"),
                                            QVariantList{QVariantMap{{"amounts", QVariantList{0, 4, 1800}}}}));
        } else if (!worked.isEmpty()) {
            const QStringList kv = worked.split(QLatin1Char('='));
            const QStringList values = kv.at(1).split(QLatin1Char('/'));
            QVERIFY(form->setFieldValue(kv.at(0), values.at(stands ? 0 : 1).toInt()));
        }
        CGenericFormPage page(form.get(), QStringLiteral("Form"));
        auto *edit = qobject_cast<QLineEdit *>(page.editorFor(key));
        QVERIFY(edit);
        QCOMPARE(edit->isReadOnly(), stands);
        if (stands)
            QVERIFY2(edit->toolTip().contains(says), qPrintable(edit->toolTip()));
    }
}

// Box 7 of a T4E typed 0 is a rate given (a first claimant), not a blank; cleared, it is not given.
void TestGenericFormPage::repaymentRateTypedAsZero()
{
    std::unique_ptr<CTaxData_Form> t4e(NewSlipObject(5));
    QVERIFY(t4e);
    CGenericFormPage page(t4e.get(), QStringLiteral("T4E"));
    QSignalSpy changed(&page, &CGenericFormPage::fieldChanged);
    auto *box7 = qobject_cast<DoubleLineEdit *>(page.editorFor(QStringLiteral("box7")));
    QVERIFY(box7);
    auto type = [box7](const QString &text) {
        box7->setText(text);
        emit box7->editingFinished();
    };
    type(QStringLiteral("0"));
    QCOMPARE(t4e->fieldValue(QStringLiteral("box7Flag")).toInt(), 1);
    QCOMPARE(t4e->fieldValue(QStringLiteral("box7")).toDouble(), 0.0);
    QVERIFY(!changed.isEmpty());

    type(QStringLiteral("30"));
    QCOMPARE(t4e->fieldValue(QStringLiteral("box7")).toDouble(), 30.0);
    QCOMPARE(t4e->fieldValue(QStringLiteral("box7Flag")).toInt(), 1);

    // Cleared: not given.
    type(QString());
    QCOMPARE(t4e->fieldValue(QStringLiteral("box7")).toDouble(), 0.0);
    QCOMPARE(t4e->fieldValue(QStringLiteral("box7Flag")).toInt(), 0);

    // Left without typing (the amount shown as it stands), the answer stays as it is.
    t4e->setFieldValue(QStringLiteral("box7Flag"), 1);
    type(DoubleLineEdit::formatAmount(0.0));
    QCOMPARE(t4e->fieldValue(QStringLiteral("box7Flag")).toInt(), 1);
}

// The amount to debit typed on the T185 is the amount the client agreed to, even when it is the
// balance owing itself: the balance moving afterwards leaves it as typed. Passed over without
// typing, or cleared, the debit follows the balance owing.
void TestGenericFormPage::debitAmountTypedAsTheBalance()
{
    TaxData_T185 t185;
    // As the calculation leaves it: a balance owing of 10,401.96 to debit, no amount entered.
    t185.takeBalanceOwing(10401.96);
    CGenericFormPage page(&t185, QStringLiteral("T185"));
    auto *amount = qobject_cast<DoubleLineEdit *>(page.editorFor(QStringLiteral("amount")));
    QVERIFY(amount);
    auto type = [amount](const QString &text) {
        amount->setFocus();
        amount->selectAll();
        if (text.isEmpty())
            QTest::keyClick(amount, Qt::Key_Delete);
        else
            QTest::keyClicks(amount, text);
        emit amount->editingFinished();
    };

    // Passed over: still the balance, whatever it becomes (instalments of 1,000 paid: 9,401.96).
    emit amount->editingFinished();
    QCOMPARE(int(t185.amountEntered), 0);
    t185.takeBalanceOwing(9401.96);
    QCOMPARE(double(t185.amount), 9401.96);

    // The balance typed as it stands is a typed amount: a later balance of 8,401.96 leaves it.
    type(QStringLiteral("9401.96"));
    QCOMPARE(int(t185.amountEntered), 1);
    t185.takeBalanceOwing(8401.96);
    QCOMPARE(double(t185.amount), 9401.96);

    // Cleared: the balance owing again.
    type(QString());
    QCOMPARE(int(t185.amountEntered), 0);
    t185.takeBalanceOwing(8401.96);
    QCOMPARE(double(t185.amount), 8401.96);
}

// The T778's answer which spouse has the higher net income shows no answer for a person without a
// spouse (its unanswered value reads "your spouse"), and cannot be given; with a spouse it is
// asked again.
void TestGenericFormPage::higherIncomeSpouseWithoutASpouse()
{
    TaxData_T778New t778;
    t778.personHasSpouse = false;
    CGenericFormPage page(&t778, QStringLiteral("T778"));
    auto *box = qobject_cast<QComboBox *>(page.editorFor(QStringLiteral("higherIncome")));
    QVERIFY(box);
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(box->currentText(), QString());
    QVERIFY(!box->isEnabled());
    QVERIFY2(box->toolTip().contains(QStringLiteral("No spouse")), qPrintable(box->toolTip()));

    t778.personHasSpouse = true;
    page.syncData();
    QVERIFY(box->isEnabled());
    QCOMPARE(box->currentData().toInt(), 0);
    QCOMPARE(box->currentText(), QStringLiteral("Your spouse or common-law partner"));
    QVERIFY(box->toolTip().isEmpty());
}

void TestGenericFormPage::computedFieldsAreReadOnly()
{
    TaxData_T1New t1;
    CGenericFormPage page(&t1, QStringLiteral("T1"));
    auto *total = qobject_cast<QLineEdit *>(page.editorFor(QStringLiteral("line15000")));
    QVERIFY(total && total->isReadOnly());
    // It looks so: the page's background, not an entry's, passed over by Tab, and it says why.
    QCOMPARE(total->palette().color(QPalette::Base), page.palette().color(QPalette::Window));
    QVERIFY(total->palette().color(QPalette::Base) != page.palette().color(QPalette::Base));
    QCOMPARE(total->focusPolicy(), Qt::ClickFocus);
    QVERIFY(!total->toolTip().isEmpty());
    auto *typed = qobject_cast<QLineEdit *>(page.editorFor(QStringLiteral("line23200")));
    QVERIFY(typed && !typed->isReadOnly());
    QCOMPARE(typed->palette().color(QPalette::Base), page.palette().color(QPalette::Base));
    QCOMPARE(typed->focusPolicy(), Qt::StrongFocus);
    // Typing into it changes nothing.
    total->setFocus();
    QTest::keyClicks(total, QStringLiteral("123"));
    emit total->editingFinished();
    QCOMPARE(double(t1.line15000), 0.0);
    QCOMPARE(total->text(), QStringLiteral("0.00"));
    // The dependants' medical expenses come from the interview: shown, not typed here.
    auto *rows = qobject_cast<CRowTableEditor *>(page.editorFor(QStringLiteral("medDependants")));
    QVERIFY(rows && rows->model()->isReadOnly());
    QVERIFY(!rows->addButton() && !rows->removeButton());
    QVERIFY(!(rows->model()->flags(rows->model()->index(0, 0)) & Qt::ItemIsEditable));
    QCOMPARE(rows->model()->data(rows->model()->index(0, 0), Qt::BackgroundRole).value<QBrush>().color(),
             page.palette().color(QPalette::Window));
}

// A field the calculation, another form or the filing fills cannot be typed into, and says where
// its value comes from; a figure kept on another form offers to go there.
void TestGenericFormPage::readOnlyFieldsSayWhereTheirValueComesFrom_data()
{
    QTest::addColumn<int>("formType");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("says");
    QTest::addColumn<bool>("goesToForm");

    QTest::newRow("T1 employment income") << 1 << "line10100" << "box 14 of the T4 slips" << false;
    QTest::newRow("T1 interest") << 1 << "line12100" << "Schedule 4" << true;
    QTest::newRow("T1 carrying charges") << 1 << "line22100" << "Schedule 4" << true;
    QTest::newRow("T1 union dues") << 1 << "line21200" << "Box 44 of the T4 slips" << false;
    QTest::newRow("T1 RRSP deduction limit") << 1 << "cfRrspLimit" << "Schedule 7" << true;
    QTest::newRow("T1 provincial tuition") << 1 << "cfProvTuition" << "provincial or territorial Schedule 11" << false;
    QTest::newRow("T1 province name") << 1 << "provinceName" << "Change the tax province" << false;
    QTest::newRow("T1013 filing status") << 117 << "filingStatus" << "when the T1013 is filed" << false;
    QTest::newRow("T1013 confirmation number") << 117 << "confirmation" << "when the T1013 is filed" << false;
}

void TestGenericFormPage::readOnlyFieldsSayWhereTheirValueComesFrom()
{
    QFETCH(int, formType);
    QFETCH(QString, key);
    QFETCH(QString, says);
    QFETCH(bool, goesToForm);

    std::unique_ptr<CTaxData_Form> form(formType == 1 ? static_cast<CTaxData_Form *>(new TaxData_T1New)
                                                      : new TaxData_T1013New);
    const QVariant before = form->fieldValue(key);
    CGenericFormPage page(form.get(), QStringLiteral("Form"));
    QWidget *editor = page.editorFor(key);
    QVERIFY(editor);
    QVERIFY2(editor->toolTip().contains(says), qPrintable(editor->toolTip()));
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        QVERIFY(edit->isReadOnly());
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("123"));
        emit edit->editingFinished();
    } else {
        QVERIFY(!editor->isEnabled());
    }
    QCOMPARE(form->fieldValue(key), before);
    QCOMPARE(page.findChild<QToolButton *>(QStringLiteral("go_") + key) != nullptr, goesToForm);
}

// A total kept beside its rows is typed while there are none, and shown read-only as their sum
// while there are.
void TestGenericFormPage::totalOfRowsIsReadOnlyWhileRowsExist()
{
    TaxData_T778New t778;
    CGenericFormPage page(&t778, QStringLiteral("T778"));
    auto *total = qobject_cast<QLineEdit *>(page.editorFor(QStringLiteral("totalExpenses")));
    QVERIFY(total && !total->isReadOnly());
    total->setText(QStringLiteral("800"));
    emit total->editingFinished();
    QCOMPARE(double(t778.totalExpenses), 800.0);

    // Children entered, the calculation run, the page refreshed.
    CFormRow &child = t778.children.append();
    child.text = QStringLiteral("Max");
    child.amount[1] = 500.0;
    rowtotals::update(&t778);
    page.refresh();
    QVERIFY(total->isReadOnly());
    QCOMPARE(total->text(), QStringLiteral("500.00"));
    QCOMPARE(total->palette().color(QPalette::Base), page.palette().color(QPalette::Window));
    QVERIFY(!total->toolTip().isEmpty());
    total->setText(QStringLiteral("900"));
    emit total->editingFinished();
    QCOMPARE(double(t778.totalExpenses), 500.0);

    // The children removed: the total is 0 and typed again.
    t778.children.clear();
    rowtotals::update(&t778);
    page.refresh();
    QVERIFY(!total->isReadOnly());
    QCOMPARE(total->text(), QStringLiteral("0.00"));
    QCOMPARE(total->palette().color(QPalette::Base), page.palette().color(QPalette::Base));
    QVERIFY(total->toolTip().isEmpty());
}

// Every code of a field's list is picked by its name from the keyboard and stored as the code;
// every stored code shows its name; a code outside the list is shown as it is and kept.
void TestGenericFormPage::choicesByName_data()
{
    QTest::addColumn<int>("formType");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("unlisted");
    QTest::newRow("marital status") << 1 << "maritalStatus" << QVariant(9);
    QTest::newRow("language") << 1 << "language" << QVariant(7);
    QTest::newRow("current province") << 1 << "currentProvince" << QVariant(17);
    QTest::newRow("mailing province") << 1 << "mailingProvince" << QVariant(-3);
    QTest::newRow("citizen, not answered") << 1 << "citizen" << QVariant(5);
    QTest::newRow("Schedule 6 answer with 0 for yes") << 119 << "spouseField" << QVariant(3);
    QTest::newRow("dependant's relationship") << 6 << "dependantRelationship" << QVariant(8);
    QTest::newRow("country code") << 101 << "country" << QVariant(QStringLiteral("XQZ"));
    QTest::newRow("summary's province") << 93 << "provinceCode" << QVariant(40);
}

void TestGenericFormPage::choicesByName()
{
    QFETCH(int, formType);
    QFETCH(QString, key);
    QFETCH(QVariant, unlisted);
    std::unique_ptr<CTaxData_Form> f(NewFormObject(formType));
    QVERIFY(f);
    const int index = f->schema().indexOf(key);
    QVERIFY(index >= 0);
    const ChoiceList list = choicelists::listOf(f->schema().at(index));
    const QVector<choicelists::Choice> choices = choicelists::choices(list);
    QVERIFY(choices.size() >= 2);
    CGenericFormPage page(f.get(), QStringLiteral("page"));
    auto *box = qobject_cast<QComboBox *>(page.editorFor(key));
    QVERIFY(box);
    QCOMPARE(box->count(), choices.size());

    // From the keyboard: Home, then Down through the list.
    QSignalSpy changed(&page, &CGenericFormPage::fieldChanged);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Home);
    QCOMPARE(f->fieldValue(key).toString(), choices.first().value.toString());
    for (int i = 1; i < choices.size(); ++i) {
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->currentText(), choices.at(i).name);
        QCOMPARE(f->fieldValue(key).toString(), choices.at(i).value.toString());
    }
    QVERIFY(changed.count() >= choices.size() - 1);

    // Each stored code shows its name.
    for (const choicelists::Choice &c : choices) {
        QVERIFY(f->setFieldValue(key, c.value));
        page.refresh();
        QCOMPARE(box->currentText(), c.name);
        QCOMPARE(choicelists::nameOf(list, c.value), c.name);
    }

    // A code the list does not hold stays as stored, and leaves again when a listed one comes.
    QVERIFY(f->setFieldValue(key, unlisted));
    changed.clear();
    page.refresh();
    QCOMPARE(box->currentText(), unlisted.toString());
    QCOMPARE(box->count(), choices.size() + 1);
    QVERIFY(!page.storeData());
    QCOMPARE(f->fieldValue(key).toString(), unlisted.toString());
    QCOMPARE(changed.count(), 0);
    QVERIFY(choicelists::nameOf(list, unlisted).isEmpty());
    QVERIFY(f->setFieldValue(key, choices.last().value));
    page.refresh();
    QCOMPARE(box->count(), choices.size());
    QCOMPARE(box->currentText(), choices.last().name);
}

// A yes/no answer kept as a number is a check box: ticked is 1, cleared 0; a stored value is
// shown without being changed.
void TestGenericFormPage::yesNoIsChecked_data()
{
    QTest::addColumn<int>("formType");
    QTest::addColumn<QString>("key");
    QTest::newRow("home is the mailing address") << 1 << "homeIsMailing";
    QTest::newRow("Elections Canada") << 1 << "electionsCanada";
    QTest::newRow("T1-DD on the summary") << 93 << "t1ddFlag";
    QTest::newRow("full-time student (Schedule 6)") << 119 << "fullTimeStudent";
}

void TestGenericFormPage::yesNoIsChecked()
{
    QFETCH(int, formType);
    QFETCH(QString, key);
    std::unique_ptr<CTaxData_Form> f(NewFormObject(formType));
    QVERIFY(f);
    CGenericFormPage page(f.get(), QStringLiteral("page"));
    auto *box = qobject_cast<QCheckBox *>(page.editorFor(key));
    QVERIFY(box);
    QVERIFY(!box->isChecked());
    QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(f->fieldValue(key).toInt(), 1);
    QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(f->fieldValue(key).toInt(), 0);
    QVERIFY(f->setFieldValue(key, 1));
    page.refresh();
    QVERIFY(box->isChecked());
    QCOMPARE(f->fieldValue(key).toInt(), 1);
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

// Every date box, field and table cell reads a typed date alike: what it says, or refused with
// the reason.
void TestGenericFormPage::typedDates_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("order");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("why"); // part of the refusal; empty when taken
    const int md = TypedDate::MonthBeforeDay;
    const int dm = TypedDate::DayBeforeMonth;
    const QDate march2(1984, 3, 2);
    QTest::newRow("year-month-day") << "1984-03-02" << md << march2 << "";
    QTest::newRow("slashes") << "1984/03/02" << md << march2 << "";
    QTest::newRow("points and one digit") << "1984.3.2" << md << march2 << "";
    QTest::newRow("blanks around") << "  1984 03 02 " << md << march2 << "";
    QTest::newRow("eight digits") << "19840302" << md << march2 << "";
    QTest::newRow("year last, month first") << "03/02/1984" << md << march2 << "";
    QTest::newRow("year last, day first") << "02/03/1984" << dm << march2 << "";
    QTest::newRow("year first whatever the box") << "1984-03-02" << dm << march2 << "";
    QTest::newRow("empty") << "" << md << QDate() << "";
    QTest::newRow("leap day") << "2020-02-29" << md << QDate(2020, 2, 29) << "";
    QTest::newRow("no leap day") << "2019-02-29" << md << QDate() << "days 1 to 28";
    QTest::newRow("month 13") << "2015-13-01" << md << QDate() << "no month 13";
    QTest::newRow("year and month only") << "2015-13" << md << QDate() << "year-month-day";
    QTest::newRow("two-digit year") << "84-03-02" << md << QDate() << "four digits";
    QTest::newRow("mixed separators") << "1984-03/02" << md << QDate() << "year-month-day";
    QTest::newRow("letters") << "March 2" << md << QDate() << "year-month-day";
    QTest::newRow("day 0") << "1984-03-00" << md << QDate() << "days 1 to 31";
    QTest::newRow("seven digits") << "1984032" << md << QDate() << "year-month-day";
}

void TestGenericFormPage::typedDates()
{
    QFETCH(QString, typed);
    QFETCH(int, order);
    QFETCH(QDate, date);
    QFETCH(QString, why);
    QDate read(2000, 1, 1);
    QString reason;
    QCOMPARE(TypedDate::parse(typed, read, &reason, TypedDate::Order(order)), why.isEmpty());
    QCOMPARE(read, date);
    if (!why.isEmpty()) {
        QVERIFY2(reason.contains(why), qPrintable(reason));
        QVERIFY(reason.contains(typed.trimmed()));
        QCOMPARE(TypedDate::refusal(typed, TypedDate::Order(order)), reason);
    }
}

void TestGenericFormPage::provincialPagesShowTheirOwnLines_data()
{
    QTest::addColumn<int>("formType");
    QTest::addColumn<QStringList>("shows");
    QTest::addColumn<QStringList>("notShown");
    const QStringList taxLines{QStringLiteral("taxableIncome"), QStringLiteral("basicPersonalAmount"),
                               QStringLiteral("netProvincialTax")};
    // Part C shows every step from the tax to the net tax, the jurisdiction's own steps on its form.
    const QStringList partC{QStringLiteral("minimumTaxCarryover"), QStringLiteral("minimumTaxAdditional"),
                            QStringLiteral("foreignTaxCredit"), QStringLiteral("labourSponsoredCredit")};
    QTest::newRow("ON428") << 24 << (taxLines + partC + QStringList{QStringLiteral("politicalContributions"),
                                                                    QStringLiteral("liftCredit"), QStringLiteral("healthPremium")})
                           << QStringList{QStringLiteral("rentPaid"), QStringLiteral("propertyTaxPaid"), QStringLiteral("schoolTaxes"),
                                          QStringLiteral("childAmount"), QStringLiteral("familyTaxBenefit")};
    QTest::newRow("ON479") << 25 << QStringList{QStringLiteral("refundableCredits")}
                           << (taxLines + QStringList{QStringLiteral("rentPaid"), QStringLiteral("politicalContributions")});
    QTest::newRow("ON-BEN") << 62 << QStringList{QStringLiteral("rentPaid"), QStringLiteral("propertyTaxPaid"), QStringLiteral("studentResidence")}
                            << (taxLines + QStringList{QStringLiteral("refundableCredits"), QStringLiteral("schoolTaxes")});
    QTest::newRow("MB479") << 85 << QStringList{QStringLiteral("schoolTaxes"), QStringLiteral("schoolTaxCredits"), QStringLiteral("refundableCredits")}
                           << (taxLines + QStringList{QStringLiteral("politicalContributions")});
    QTest::newRow("SK428") << 81 << (taxLines + partC + QStringList{QStringLiteral("childAmount"), QStringLiteral("seniorSupplement")})
                           << QStringList{QStringLiteral("familyTaxBenefit"), QStringLiteral("rentPaid"),
                                          QStringLiteral("liftCredit"), QStringLiteral("healthPremium")};
    QTest::newRow("MB428") << 84 << (taxLines + QStringList{QStringLiteral("familyTaxBenefit")})
                           << QStringList{QStringLiteral("childAmount"), QStringLiteral("seniorSupplement")};
    QTest::newRow("BC479") << 42 << QStringList{QStringLiteral("refundableCredits")}
                           << (taxLines + QStringList{QStringLiteral("schoolTaxes"), QStringLiteral("rentPaid")});
}

// The provincial forms share one field table; each page shows its own form's lines, so a
// figure has one form to be typed on.
void TestGenericFormPage::provincialPagesShowTheirOwnLines()
{
    QFETCH(int, formType);
    QFETCH(QStringList, shows);
    QFETCH(QStringList, notShown);
    std::unique_ptr<CTaxData_Form> f(NewProvincialFormObject(formType));
    QVERIFY(f);
    QStringList keys = shownKeys(f.get());
    for (const QString &k : shows)
        QVERIFY2(keys.contains(k), qPrintable(k));
    for (const QString &k : notShown)
        QVERIFY2(!keys.contains(k), qPrintable(k));
    QCOMPARE(keys.removeDuplicates(), 0);
}

// Part B of a 428 shows each credit amount its calculation works, in the order of the form,
// read-only with where it comes from: Saskatchewan's amounts for children under 18 (58210) and
// its senior supplementary amount (58220), Manitoba's family tax benefit, and every
// jurisdiction's caregiver, transferred disability, child's tuition and medical amounts.
void TestGenericFormPage::creditAmountsShownInPartB_data()
{
    QTest::addColumn<int>("formType");
    QTest::addColumn<QStringList>("partB");   // in this order
    QTest::addColumn<QString>("key");         // one of them, read-only
    QTest::addColumn<QString>("says");

    const QString spouse = QStringLiteral("spouseAmount");
    const QString adoption = QStringLiteral("adoptionAmount");
    const QString pension = QStringLiteral("pensionAmount");
    QTest::newRow("SK428 children under 18")
        << 81 << QStringList{spouse, QStringLiteral("caregiverAmount"), QStringLiteral("childAmount"),
                             QStringLiteral("seniorSupplement"), adoption, pension}
        << "childAmount" << "each child under 18 in the dependants table";
    QTest::newRow("SK428 senior supplementary amount")
        << 81 << QStringList{QStringLiteral("seniorSupplement"), QStringLiteral("disabilityTransfer"),
                             QStringLiteral("tuitionFromChild"), QStringLiteral("medicalExpenses"),
                             QStringLiteral("totalCredits")}
        << "seniorSupplement" << "65 or older";
    QTest::newRow("MB428 family tax benefit")
        << 84 << QStringList{QStringLiteral("spouseTransfer"), QStringLiteral("medicalExpenses"),
                             QStringLiteral("familyTaxBenefit"), QStringLiteral("donations")}
        << "familyTaxBenefit" << "children in the dependants table";
    QTest::newRow("ON428 caregiver amount")
        << 24 << QStringList{spouse, QStringLiteral("caregiverAmount"), adoption, pension}
        << "caregiverAmount" << "dependants table";
    QTest::newRow("YT428 child's tuition")
        << 112 << QStringList{QStringLiteral("tuitionAmount"), QStringLiteral("tuitionFromChild"),
                              QStringLiteral("spouseTransfer")}
        << "tuitionFromChild" << "line 32400";
}

void TestGenericFormPage::creditAmountsShownInPartB()
{
    QFETCH(int, formType);
    QFETCH(QStringList, partB);
    QFETCH(QString, key);
    QFETCH(QString, says);

    std::unique_ptr<CTaxData_Form> f(NewProvincialFormObject(formType));
    QVERIFY(f);
    QStringList shown;
    for (const CGenericFormPage::Section &s : CGenericFormPage::sectionsOf(f.get()))
        if (s.title.startsWith(QLatin1String("Part B")))
            for (int i : s.fields)
                shown << QString::fromLatin1(f->schema().at(i).key);
    int at = -1;
    for (const QString &k : partB) {
        const int next = shown.indexOf(k);
        QVERIFY2(next > at, qPrintable(k + QLatin1String(" in Part B: ") + shown.join(QLatin1Char(' '))));
        at = next;
    }

    const QVariant before = f->fieldValue(key);
    CGenericFormPage page(f.get(), QStringLiteral("428"), QVector<int>{f->schema().indexOf(key)}, nullptr);
    auto *edit = qobject_cast<QLineEdit *>(page.editorFor(key));
    QVERIFY(edit);
    QVERIFY(edit->isReadOnly());
    QVERIFY2(edit->toolTip().contains(says), qPrintable(edit->toolTip()));
    QTest::keyClicks(edit, QStringLiteral("123"));
    emit edit->editingFinished();
    QCOMPARE(f->fieldValue(key), before);
}

void TestGenericFormPage::provincialInterviewOffersWhatCounts_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<bool>("residenceFacts");
    QTest::newRow("Ontario, whose benefit application files them") << 9 << true;
    QTest::newRow("Alberta") << 1 << false;
    QTest::newRow("British Columbia") << 2 << false;
}

// The provincial interview asks the facts of the principal residence only where a form of the
// jurisdiction files them; its carry-forward and the firefighters' answer everywhere.
void TestGenericFormPage::provincialInterviewOffersWhatCounts()
{
    QFETCH(int, jurisdiction);
    QFETCH(bool, residenceFacts);
    std::unique_ptr<CTaxData_Form> w(NewProvincialWizardObject(jurisdiction));
    QVERIFY(w);
    const QStringList keys = shownKeys(w.get());
    for (const char *key : {"rentPaid", "propertyTaxPaid", "studentResidence", "longTermCare"})
        QVERIFY2(keys.contains(QLatin1String(key)) == residenceFacts, key);
    for (const char *key : {"cfProvTuition", "volunteerFirefighter"})
        QVERIFY2(keys.contains(QLatin1String(key)), key);
}

// A table no longer offered shows while it holds rows an earlier version kept (a T5013's other
// information), so that the preparer can move them and remove them; empty, it is not shown.
void TestGenericFormPage::earlierRowsShowUntilRemoved()
{
    TaxData_Slip_T5013 slip;
    {
        CGenericFormPage page(&slip, QStringLiteral("T5013"));
        QVERIFY(!page.findChild<QWidget *>(QStringLiteral("fld_otherInfo")));
    }
    CFormRow &row = slip.otherInfo.append();
    row.number = 171;
    row.amount[0] = 50.0;
    CGenericFormPage page(&slip, QStringLiteral("T5013"));
    auto *rows = qobject_cast<CRowTableEditor *>(page.editorFor(QStringLiteral("otherInfo")));
    QVERIFY(rows);
    // Its rows can be removed; it takes no new one.
    QVERIFY(!rows->addButton());
    QCOMPARE(rows->model()->addRow(), -1);
    QCOMPARE(slip.otherInfo.count(), 1);
}

// The classes of a business statement are typed in the form's order; the maximum is claimed by
// the row's check, and the class's CCA and closing UCC are worked, shown read-only.
void TestGenericFormPage::capitalCostClassesWorkedOnThePage()
{
    TaxData_T2125_New t2125(125);
    CGenericFormPage page(&t2125, QStringLiteral("T2125"));
    auto *rows = qobject_cast<CRowTableEditor *>(page.editorFor(QStringLiteral("assets")));
    QVERIFY(rows);
    RowTableModel *model = rows->model();
    QStringList headers;
    for (int c = 0; c < model->columnCount(); ++c)
        headers << model->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"Class", "UCC at the start", "Additions", "Of which AII", "Dispositions",
                                   "Rate (%)", "Rate used (%)", "Claim the maximum", "CCA claimed",
                                   "CCA for the year", "UCC at the end", "No property left"}));
    const int row = model->addRow();
    QCOMPARE(row, 0);
    QVERIFY(model->setData(model->index(row, 0), QStringLiteral("8")));
    QVERIFY(model->setData(model->index(row, 1), QStringLiteral("10,000")));
    QVERIFY(model->setData(model->index(row, 2), QStringLiteral("4000")));
    QVERIFY(model->flags(model->index(row, 7)) & Qt::ItemIsUserCheckable);
    QVERIFY(model->setData(model->index(row, 7), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(t2125.assets.row(0).number, 1);
    for (int c : {6, 9, 10})
        QVERIFY(!(model->flags(model->index(row, c)) & Qt::ItemIsEditable));

    // Class 8 (20%): 10,000 + 4,000 less half the additions = 12,000; CCA 2,400; UCC 11,600.
    // The rate left blank shows blank, and the class's rate beside it.
    t2125.Calculate01();
    page.refresh();
    QCOMPARE(model->data(model->index(row, 5)).toString(), QString());
    QCOMPARE(model->data(model->index(row, 6)).toString(), QStringLiteral("20"));
    QCOMPARE(model->data(model->index(row, 9)).toString(), QStringLiteral("2,400.00"));
    QCOMPARE(model->data(model->index(row, 10)).toString(), QStringLiteral("11,600.00"));
    QCOMPARE(double(t2125.cca), 2400.0);

    // A typed rate is the one worked at: 15% of 12,000 = 1,800.
    QVERIFY(model->setData(model->index(row, 5), QStringLiteral("15")));
    t2125.Calculate01();
    page.refresh();
    QCOMPARE(model->data(model->index(row, 5)).toString(), QStringLiteral("15.00"));
    QCOMPARE(model->data(model->index(row, 6)).toString(), QStringLiteral("15"));
    QCOMPARE(double(t2125.cca), 1800.0);

    // No property left in the class (kept in the row's line of a text field): the class's
    // balance of 14,000 is a terminal loss, with no CCA.
    QVERIFY(model->flags(model->index(row, 11)) & Qt::ItemIsUserCheckable);
    QVERIFY(model->setData(model->index(row, 11), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(QString(t2125.noPropertyLeft), QStringLiteral("1"));
    t2125.Calculate01();
    QCOMPARE(double(t2125.cca), 0.0);
    QCOMPARE(double(t2125.terminalLoss), 14000.0);
    QCOMPARE(double(t2125.netIncome), -14000.0);
}


void TestGenericFormPage::codesAndMonths_data()
{
    QTest::addColumn<bool>("slip");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("shown");
    QTest::newRow("industry code of letters") << false << 125 << "industryCode" << "abc" << false << "";
    QTest::newRow("industry code of five digits") << false << 125 << "industryCode" << "54110" << false << "";
    QTest::newRow("industry code of six digits") << false << 125 << "industryCode" << "541100" << true << "541100";
    QTest::newRow("rental industry code of six digits") << false << 12 << "industryCode" << "531111" << true << "531111";
    QTest::newRow("T2202 months, 12") << true << 25 << "box24" << "12" << true << "12";
    QTest::newRow("T2202 months, 13") << true << 25 << "box25" << "13" << false << "0";
    QTest::newRow("T2202 months, part of one") << true << 25 << "box25" << "4.5" << false << "0";
    QTest::newRow("T2202 months, below 0") << true << 25 << "box24" << "-1" << false << "0";
    QTest::newRow("Schedule 8 month, 5") << false << 150 << "line50372" << "5" << true << "5";
    QTest::newRow("Schedule 8 month, 5.5") << false << 150 << "line50374" << "5.5" << false << "0";
    QTest::newRow("Schedule 8 month, 13") << false << 150 << "line50372" << "13" << false << "0";
}

// Codes and counts take what they are: an industry code six digits, months whole months from 0
// to 12, shown as whole numbers; anything else is refused with the reason beside the field.
void TestGenericFormPage::codesAndMonths()
{
    QFETCH(bool, slip);
    QFETCH(int, type);
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(QString, shown);
    std::unique_ptr<CTaxData_Form> f(slip ? NewSlipObject(type) : NewFormObject(type));
    QVERIFY(f);
    const QVariant before = f->fieldValue(key);
    CGenericFormPage page(f.get(), QStringLiteral("page"));
    auto *edit = qobject_cast<QLineEdit *>(page.editorFor(key));
    QVERIFY(edit);
    QVERIFY(!qobject_cast<DoubleLineEdit *>(edit));
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), shown);
    if (taken) {
        QCOMPARE(f->fieldValue(key).toString(), typed);
        QVERIFY(refusalnote::shownFor(edit).isEmpty());
    } else {
        QCOMPARE(f->fieldValue(key), before);
        QVERIFY2(refusalnote::shownFor(edit).contains(typed), qPrintable(refusalnote::shownFor(edit)));
    }
    // From the test tool and the downloaded data alike, the same rule holds.
    QCOMPARE(f->setFieldValue(key, typed), taken);
}

void TestGenericFormPage::rowAmountsBelowZero_data()
{
    QTest::addColumn<bool>("slip");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::newRow("T4A other information, CERB") << true << 2 << "otherInfo" << 1 << "-2,000" << false;
    QTest::newRow("T4A other information, a cent") << true << 2 << "otherInfo" << 1 << "-0.01" << false;
    QTest::newRow("T4A other information, positive") << true << 2 << "otherInfo" << 1 << "2,000" << true;
    QTest::newRow("Schedule 9 receipt") << false << 9 << "receipts" << 1 << "-2000" << false;
    QTest::newRow("Schedule 3 proceeds") << false << 4 << "equity" << 2 << "-2000" << false;
    QTest::newRow("Schedule 3 adjusted cost base") << false << 4 << "realEstate" << 3 << "-150000" << false;
    QTest::newRow("capital cost additions") << false << 125 << "assets" << 2 << "-4000" << false;
    QTest::newRow("child's year of birth") << false << 13 << "children" << 1 << "-2015" << false;
    QTest::newRow("child care expenses") << false << 13 << "children" << 2 << "-800" << false;
    QTest::newRow("farming income line") << false << 21 << "lines" << 1 << "-500" << false;
    // What the 2020 forms show below zero: a loss of foreign property, a line revised downward,
    // a partnership's loss in its financial data.
    QTest::newRow("foreign property income, a loss") << false << 101 << "properties" << 3 << "-300" << true;
    QTest::newRow("foreign property gain, a loss") << false << 101 << "properties" << 4 << "-1,250.50" << true;
    QTest::newRow("revised rental loss") << false << 116 << "changes" << 2 << "-1,500" << true;
    QTest::newRow("partnership financial data") << false << 38 << "sfdLines" << 2 << "-500" << true;
}

// A row's amount that no 2020 form shows below zero is refused where it is typed, with the
// reason beside the table, as a single field's is; losses are taken.
void TestGenericFormPage::rowAmountsBelowZero()
{
    QFETCH(bool, slip);
    QFETCH(int, type);
    QFETCH(QString, key);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    std::unique_ptr<CTaxData_Form> f(slip ? NewSlipObject(type) : NewFormObject(type));
    QVERIFY(f);
    CGenericFormPage page(f.get(), QStringLiteral("page"));
    auto *rows = qobject_cast<CRowTableEditor *>(page.editorFor(key));
    QVERIFY(rows);
    RowTableModel *model = rows->model();
    const int row = model->addRow();
    QVERIFY(row >= 0);
    const QModelIndex cell = model->index(row, column);
    QVERIFY(model->flags(cell) & Qt::ItemIsEditable);
    QCOMPARE(model->setData(cell, typed), taken);
    if (taken)
        QVERIFY(model->refusalLines().isEmpty());
    else
        QCOMPARE(model->refusalAt(cell), QStringLiteral("\"%1\" is refused: %2 here cannot be negative.")
                                             .arg(typed, type == 13 && column == 1 ? "a number" : "an amount"));
    // The row holds what was typed, or nothing.
    const int field = f->schema().indexOf(key);
    const RowColumn c = rowlayouts::layoutOf(f.get(), field).columns.at(column);
    QCOMPARE(rowlayouts::cell(f.get(), field, c, row).toDouble(), taken ? QString(typed).remove(QLatin1Char(',')).toDouble() : 0.0);
}

void TestGenericFormPage::fieldLabelDrawsAsAWrappedLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("one line") << QStringLiteral("14  Employment income") << true;
    QTest::newRow("wrapped") << QStringLiteral("Box 26 given (CPP/QPP pensionable earnings entered) for every month of 2020") << true;
    QTest::newRow("word longer than the width") << QStringLiteral("Pensionableearningsenteredforeverymonthof2020 and so on") << true;
    QTest::newRow("mnemonic") << QStringLiteral("Gains && losses & more") << true;
    QTest::newRow("rich text") << QStringLiteral("<b>Gains</b> and losses") << true;
    QTest::newRow("disabled") << QStringLiteral("14  Employment income") << false;
}

// A field's label is measured and drawn once for its width, and looks exactly as a word-wrapped
// label of that width: same height, same pixels.
void TestGenericFormPage::fieldLabelDrawsAsAWrappedLabel()
{
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QWidget host;
    QLineEdit buddy(&host);
    const int width = host.fontMetrics().averageCharWidth() * 24;
    FieldLabel mine(text, width, &host);
    QLabel theirs(text, &host);
    theirs.setWordWrap(true);
    theirs.setFixedWidth(width);
    for (QLabel *label : {static_cast<QLabel *>(&mine), &theirs}) {
        label->setBuddy(&buddy);
        label->setEnabled(enabled);
    }
    const int height = theirs.heightForWidth(width);
    QCOMPARE(mine.minimumSizeHint().height(), height);
    QCOMPARE(mine.sizeHint().height(), height);
    QCOMPARE(mine.heightForWidth(width), height);
    // Drawn in a row taller than the text (centred in it), twice: the kept lines draw again.
    for (int pass = 0; pass < 2; ++pass) {
        mine.resize(width, height + 9);
        theirs.resize(width, height + 9);
        QCOMPARE(mine.grab().toImage(), theirs.grab().toImage());
    }
}

// A list's drop-down is measured once per list and font, and is sized exactly as a QComboBox of
// the same items: the first box, the next ones of the same list, a box with a value outside the
// list added first, and a box given that value after it was measured (which keeps its size, as a
// QComboBox does).
void TestGenericFormPage::choiceBoxSizedAsAComboBox()
{
    QWidget host;
    const QStringList provinces{QStringLiteral("Alberta"), QStringLiteral("British Columbia"),
                                QStringLiteral("Newfoundland and Labrador"), QStringLiteral("Yukon")};
    auto compare = [&](const QStringList &items, const QString &addedLater) {
        ChoiceBox mine(&host);
        QComboBox theirs(&host);
        for (QComboBox *box : {static_cast<QComboBox *>(&mine), &theirs}) {
            box->addItems(items);
            box->sizeHint();
            box->minimumSizeHint();
            if (!addedLater.isEmpty())
                box->addItem(addedLater);
        }
        QCOMPARE(mine.sizeHint(), theirs.sizeHint());
        QCOMPARE(mine.minimumSizeHint(), theirs.minimumSizeHint());
    };
    compare(provinces, QString());
    compare(provinces, QString());
    compare(provinces + QStringList{QStringLiteral("A value from an earlier version, much longer")}, QString());
    compare(provinces, QStringLiteral("A value from an earlier version, much longer"));
    QFont larger = host.font();
    larger.setPointSize(larger.pointSize() + 6);
    host.setFont(larger);
    compare(provinces, QString());
}

QV_TEST_WIDGETS_MAIN(TestGenericFormPage)
#include "tst_genericformpage.moc"
