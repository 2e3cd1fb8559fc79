// The interview wizards offscreen, driven as a person would through the scripted dialog runner:
// the binding of fields to widgets, the new-return road, province change, coupling, shareable
// amounts, the after-filing links and the e-mail sign-up page. With QV_SCREENSHOTS naming a
// folder, every page shown is saved there as a picture.

#include "appcore.h"
#include "ct1combobox.h"
#include "datadlgchangeprov.h"
#include "datappgsignupemail.h"
#include "datashareamtdlg.h"
#include "dlgchangeprov_tab1.h"
#include "dlgcouplereturn_tab1.h"
#include "doublelineedit.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "ppgafternetfile_tab1.h"
#include "ppgdatanewreturnbasic.h"
#include "ppgnewreturnbasic_formoption.h"
#include "ppgnewreturnbasic_spouse.h"
#include "ppgnewreturnbasic_tab1.h"
#include "ppgsignupemail_tab1.h"
#include "scripteddialoghandler.h"
#include "scriptedmsgresponder.h"
#include "shareamtdlg_tab1.h"
#include "stringlineedit.h"
#include "styledcheckbox.h"
#include "styleddateedit.h"
#include "taxdata_t1new.h"
#include "testmain.h"
#include "urlcatcher.h"
#include "wizardbase.h"
#include "wizardstarters.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>

namespace {

// Saves a picture of a page when QV_SCREENSHOTS names a folder.
void snap(QWidget *w, const QString &name)
{
    // Read at each call, so a run without the variable does no picture work at all and the tests
    // pass or fail the same way with or without pictures.
    const QString dir = qEnvironmentVariable("QV_SCREENSHOTS");
    if (dir.isEmpty() || !w)
        return;
    QDir().mkpath(dir);
    // The whole top-level window is grabbed, so a page inside a wizard is pictured with its title
    // and buttons. A name used again overwrites the earlier picture: the rows of newReturnApply
    // all save as apply_page0 and so on, and only the last row's pictures remain.
    QWidget *top = w->window();
    top->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// The page id goes into the name, so one walk leaves a picture for each page it stops at: road
// "single" gives single_page0.png and single_page2.png.
void snapCurrent(QWizard *wizard, const QString &road)
{
    snap(wizard, QStringLiteral("%1_page%2").arg(road).arg(wizard->currentId()));
}

// Types a text into an edit as a person would (the edit has the focus).
void type(QLineEdit *edit, const QString &text)
{
    // Select all and Delete empty the edit before typing. The Delete matters most when the text is
    // empty, because keyClicks then sends nothing and the old content would stay. The edit is left
    // without finishing, so a caller can check that Next or Finish picks up an edit still in
    // progress.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Types and leaves the edit with Return: its editing is finished.
void typeAndFinish(QLineEdit *edit, const QString &text)
{
    type(edit, text);
    // Return makes a QLineEdit emit editingFinished, the signal on which the tests below expect a
    // bound field to take the text.
    QTest::keyClick(edit, Qt::Key_Return);
}

// Clicks a check box or radio button on its indicator, as a mouse would.
void clickBox(QAbstractButton *b)
{
    // Without a position QTest clicks the middle of the widget. In a box stretched wide by its
    // layout that point can lie to the right of the label, where a click changes nothing, so the
    // click goes 6 pixels in from the left edge at half height.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

void press(QWizard *wizard, QWizard::WizardButton which)
{
    // QVERIFY leaves only the function it stands in. A failure here is recorded and press returns,
    // but the calling step runs on, so steps compare currentId or the dialog result afterwards to
    // learn what the button did.
    QAbstractButton *b = wizard->button(which);
    QVERIFY(b);
    QVERIFY(b->isVisible());
    b->click();
}

template <class T> T *child(QWidget *parent, const char *name)
{
    // The search goes through the whole tree under the parent and matches both type and object
    // name. Callers use the result straight away, so the warning is printed first to name the
    // widget that was looked for.
    T *w = parent->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qWarning("no widget %s", name);
    return w;
}

// ---- a data object and page with one widget of every binding kind ----

class KindsData : public CWSBaseData
{
public:
    // The keys are the same strings that KindsPage gives its widgets as object names. A field
    // added here needs its widget and its bind call in KindsPage, and a row and checks in
    // bindingKinds.
    KindsData()
    {
        registerField(fld_amount, QStringLiteral("fld_amount"));
        registerField(fld_shown, QStringLiteral("fld_shown"));
        registerField(fld_flag, QStringLiteral("fld_flag"));
        registerField(fld_choice, QStringLiteral("fld_choice"));
        registerField(fld_prov, QStringLiteral("fld_prov"));
        registerField(fld_date, QStringLiteral("fld_date"));
        registerField(fld_text, QStringLiteral("fld_text"));
    }
    // Caps the amount at 1000, so that the page shows what the fix-up left.
    int AdjustData() override
    {
        // The count lets adjustAfterEdit tell that validatePage ran this adjustment, apart from
        // what the amount shows. As a worked case, 5000 typed comes back as 1000, while 250.75 is
        // under the cap and stays as it is.
        ++adjusted;
        if (fld_amount > 1000.0)
            fld_amount = 1000.0;
        return 0;
    }

    CFloatField fld_amount;
    CFloatField fld_shown;
    CBoolField fld_flag;
    // -1 means that no button was chosen. It cannot be 0, because 0 is the first button, and it
    // equals what QButtonGroup::checkedId returns when nothing is checked.
    CIntField fld_choice{-1};
    // 0 is the code of the blank item at the head of the list, so an untouched combo and an
    // untouched field agree.
    CIntField fld_prov{0};
    CDateField fld_date;
    CStringField fld_text;
    int adjusted = 0;
};

class KindsPage : public PpgWizardPage
{
public:
    explicit KindsPage(CWSBaseData *data)
        : PpgWizardPage(data, nullptr, nullptr), m_data(dynamic_cast<KindsData *>(data))
    {
        // The widgets are built whether or not the data object fits. Only the binding depends on
        // m_data, which the dynamic_cast leaves null for a missing object or one of another class.
        auto *layout = new QVBoxLayout(this);
        auto add = [this, layout](QWidget *w, const char *name) {
            w->setObjectName(QString::fromLatin1(name));
            layout->addWidget(w);
        };
        add(amount = new DoubleLineEdit, "fld_amount");
        add(shown = new DoubleLineEdit, "fld_shown");
        add(flag = new StyledCheckBox(QStringLiteral("Flag")), "fld_flag");
        // A button group is not a widget, so it gets its name here instead of through add and
        // takes no place in the layout. The page as its parent deletes it.
        choice = new QButtonGroup(this);
        choice->setObjectName(QStringLiteral("fld_choice"));
        for (int i = 0; i < 3; ++i) {
            auto *r = new QRadioButton(QStringLiteral("Choice %1").arg(i));
            add(r, "fld_choice_n");
            choice->addButton(r); // automatic (negative) ids, as a form gives them
        }
        add(prov = new CT1ComboBox, "fld_prov");
        add(date = new StyledDateEdit, "fld_date");
        add(text = new StringLineEdit, "fld_text");
    }
    void bindFieldWidgets() override
    {
        if (!m_data)
            return;
        bindAmount(amount, &m_data->fld_amount);
        bindAmountDisplay(shown, &m_data->fld_shown);
        bindBool(flag, &m_data->fld_flag);
        bindRadio(choice, &m_data->fld_choice);
        // The items must be in the list before the field is bound to it, since a stored code such
        // as 9 can only be shown by selecting the item that carries it.
        prov->LoadProvs();
        bindCombo(prov, &m_data->fld_prov);
        bindDate(date, &m_data->fld_date);
        bindString(text, &m_data->fld_text);
    }

    DoubleLineEdit *amount, *shown;
    StyledCheckBox *flag;
    QButtonGroup *choice;
    CT1ComboBox *prov;
    StyledDateEdit *date;
    StringLineEdit *text;

private:
    // The same object that the base class received, seen as its real type. The page does not
    // delete it, so the tests declare the data before the page and it outlives the page.
    KindsData *m_data;
};

// ---- the new-return road ----

struct NewReturnAnswers
{
    // The defaults describe a filer who needs no spouse page. The numbers are codes: prov is the
    // item data of the combo, with 9 for Ontario, and status is the number at the end of the radio
    // button's name, with -1 leaving the question unanswered.
    QString first, last, sin;
    int prov = 9;
    int status = 5;
    QString spouseFirst, spouseLast, spouseSin;
    int spouseProv = 0; // 0: keep the taxpayer's
    bool coupled = false;
    bool nonResident = false;
    // Object names of the check boxes to click on the last page, such as fld_bSch3.
    QStringList boxes;
};

// A single Ontario filer.
NewReturnAnswers anneRoy()
{
    // Table rows copy this filer and change one or two answers, so its values must pass every
    // page. The SIN does: doubling every second digit of 046454286 and adding the digits gives
    // 0+8+6+8+5+8+2+7+6 = 50, a multiple of 10.
    NewReturnAnswers a;
    a.first = QStringLiteral("Anne");
    a.last = QStringLiteral("Roy");
    a.sin = QStringLiteral("046454286");
    return a;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the struct inside a QVariant. The macro specializes a Qt
// template, so it has to stand outside the unnamed namespace and after the complete struct.
Q_DECLARE_METATYPE(NewReturnAnswers)

class TestWizards : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds these slots through the meta-object. It calls a slot ending in _data to fill
    // the table, then runs the slot of the same name once for each row, so the two names must stay
    // in step.
    void bindingKinds_data();
    void bindingKinds();
    void radioNeverClicked();
    void comboStoresData();
    void adjustAfterEdit();
    void pagesWithoutData_data();
    void pagesWithoutData();

    void newReturnRoad_data();
    void newReturnRoad();
    void newReturnBackAndCancel_data();
    void newReturnBackAndCancel();
    void newReturnAsksBeforeDiscarding_data();
    void newReturnAsksBeforeDiscarding();
    void newReturnApply_data();
    void newReturnApply();

    void changeProvince();

    void coupling_data();
    void coupling();
    void couplingBrowse();

    void shareCaps_data();
    void shareCaps();
    void sharePage();

    void afterFiling_data();
    void afterFiling();
    void afterFilingLinkClick();

    void signup_data();
    void signup();

private:
    // Runs the new-return wizard through the runner with a step that answers its pages; records
    // the pages shown.
    bool walkNewReturn(const NewReturnAnswers &a, PPgDataNewReturnBasic &data, QList<int> &pages,
                       const QString &road);
};

// ---- binding kinds ----

void TestWizards::bindingKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("preset");
    // The edits in the test body are mostly written out there: 250.75 typed, button 2 clicked,
    // code 2 looked up. This column holds what the field should then contain, so both places
    // change together. Only the date row feeds the column's value to the widget.
    QTest::addColumn<QVariant>("edited");
    QTest::newRow("amount") << "amount" << QVariant(12.5) << QVariant(250.75);
    // No edited value, because a display binding has to leave the field alone.
    QTest::newRow("amount display") << "shown" << QVariant(99.0) << QVariant();
    QTest::newRow("bool") << "bool" << QVariant(true) << QVariant(false);
    QTest::newRow("radio") << "radio" << QVariant(1) << QVariant(2);
    QTest::newRow("combo") << "combo" << QVariant(9) << QVariant(2);
    QTest::newRow("date") << "date" << QVariant(QDate(1975, 6, 30)) << QVariant(QDate(1980, 1, 1));
    QTest::newRow("string") << "string" << QVariant(QStringLiteral("Anne")) << QVariant(QStringLiteral("Marie"));
}

// Each kind: a preset shows before the first show and comes back unchanged from an untouched
// widget; an edit reaches the field on the widget's own signal.
void TestWizards::bindingKinds()
{
    QFETCH(QString, kind);
    QFETCH(QVariant, preset);
    QFETCH(QVariant, edited);

    KindsData data;
    // Just the field of the row's kind is preset. The others keep their starting values, which the
    // checks after PutDataToDoc rely on.
    if (kind == "amount") data.fld_amount = preset.toDouble();
    if (kind == "shown") data.fld_shown = preset.toDouble();
    if (kind == "bool") data.fld_flag = preset.toBool();
    if (kind == "radio") data.fld_choice = preset.toInt();
    if (kind == "combo") data.fld_prov = preset.toInt();
    if (kind == "date") data.fld_date = preset.toDate();
    if (kind == "string") data.fld_text = preset.toString();

    KindsPage page(&data);
    // The preset has to be in the field by now, because the widgets are expected to show it after
    // this call without any further load.
    page.prepareFirstShow();
    page.show();
    snap(&page, QStringLiteral("binding_%1").arg(kind));

    // Field to widget.
    if (kind == "amount") QCOMPARE(page.amount->value(), preset.toDouble());
    if (kind == "shown") QCOMPARE(page.shown->value(), preset.toDouble());
    if (kind == "bool") QCOMPARE(page.flag->isChecked(), preset.toBool());
    if (kind == "radio") {
        QCOMPARE(page.choice->checkedId(), preset.toInt());
        // The buttons were added with automatic ids, which are negative. After binding, the id
        // must be the button's position, or the stored answer would not be 0, 1 or 2.
        QCOMPARE(page.choice->id(page.choice->buttons().at(2)), 2);
    }
    if (kind == "combo") QCOMPARE(page.prov->GetCurSelData(), preset.toInt());
    if (kind == "date") QCOMPARE(page.date->dateValue(), preset.toDate());
    if (kind == "string") QCOMPARE(page.text->text(), preset.toString());

    // Untouched: the same values come back.
    page.PutDataToDoc();
    // All seven fields are compared whatever the kind, so a binding that wrote into a neighbour's
    // field would fail here. The expected leftovers are 0 for amounts and combo, -1 for the radio
    // group, and an empty date and text.
    QCOMPARE(double(data.fld_amount), kind == "amount" ? preset.toDouble() : 0.0);
    QCOMPARE(double(data.fld_shown), kind == "shown" ? preset.toDouble() : 0.0);
    QCOMPARE(bool(data.fld_flag), kind == "bool" && preset.toBool());
    QCOMPARE(int(data.fld_choice), kind == "radio" ? preset.toInt() : -1);
    QCOMPARE(int(data.fld_prov), kind == "combo" ? preset.toInt() : 0);
    QCOMPARE(data.fld_date.date(), kind == "date" ? preset.toDate() : QDate());
    QCOMPARE(data.fld_text.value(), kind == "string" ? preset.toString() : QString());

    // Widget to field on its signal, without PutDataToDoc.
    if (kind == "amount") {
        typeAndFinish(page.amount, QStringLiteral("250.75"));
        QCOMPARE(double(data.fld_amount), edited.toDouble());
    }
    if (kind == "shown") {
        // Shown only: an edit never reaches the field.
        page.shown->setText(QStringLiteral("5.00"));
        // setText does not emit editingFinished, so the signal is sent by hand. Neither it nor the
        // PutDataToDoc that follows may carry the 5.00 over: the field must still hold 99.
        emit page.shown->editingFinished();
        page.PutDataToDoc();
        QCOMPARE(double(data.fld_shown), preset.toDouble());
    }
    if (kind == "bool") {
        clickBox(page.flag);
        QCOMPARE(bool(data.fld_flag), edited.toBool());
    }
    if (kind == "radio") {
        clickBox(page.choice->button(2));
        QCOMPARE(int(data.fld_choice), edited.toInt());
    }
    if (kind == "combo") {
        // The item is found by its code and selected by its index, and the field must receive the
        // code. The change of index is itself the signal under test.
        page.prov->setCurrentIndex(page.prov->findData(2));
        QCOMPARE(int(data.fld_prov), edited.toInt());
    }
    if (kind == "date") {
        page.date->setDate(edited.toDate());
        QCOMPARE(data.fld_date.date(), edited.toDate());
    }
    if (kind == "string") {
        // Typed with blanks around it; the field must get "Marie", so the trimming is checked
        // along with the storing.
        typeAndFinish(page.text, QStringLiteral("  Marie "));
        QCOMPARE(data.fld_text.value(), edited.toString());
    }
}

void TestWizards::radioNeverClicked()
{
    KindsData data;
    KindsPage page(&data);
    page.prepareFirstShow();
    page.show();
    QVERIFY(!page.choice->checkedButton());
    // An unanswered group does not hold this page. It must also leave -1 in the field and not 0,
    // which would read as the first choice.
    QVERIFY(page.validatePage());
    QCOMPARE(int(data.fld_choice), -1);
    // A field set back to -1 clears the shown answer.
    page.choice->button(0)->click();
    QCOMPARE(int(data.fld_choice), 0);
    data.fld_choice = -1;
    // An exclusive button group does not let its checked button simply be unchecked, so going back
    // to no answer is a case of its own for the load from field to widget.
    page.GetDataFromDoc();
    QVERIFY(!page.choice->checkedButton());
}

void TestWizards::comboStoresData()
{
    KindsData data;
    KindsPage page(&data);
    page.prepareFirstShow();
    // The list starts with a blank item whose code is 0; an untouched combo keeps 0.
    QCOMPARE(page.prov->itemData(0).toInt(), 0);
    QVERIFY(page.validatePage());
    QCOMPARE(int(data.fld_prov), 0);
    // The item at index 11 is Quebec (11) only by chance of order: pick one whose index differs.
    const int index = page.prov->findData(13);
    page.prov->setCurrentIndex(index);
    // Compared first with the item's own data and then with the literal 13, so the test fails if
    // the index is stored, and also if the lookup had landed on some other item.
    QCOMPARE(int(data.fld_prov), page.prov->itemData(index).toInt());
    QCOMPARE(int(data.fld_prov), 13);
    // The list of any return offers the non-resident codes as well.
    CT1ComboBox all;
    all.LoadProvForNonResi();
    for (int code : {0, 1, 13, 14, 15, 16})
        QVERIFY2(all.findData(code) >= 0, qPrintable(QString::number(code)));
}

void TestWizards::adjustAfterEdit()
{
    KindsData data;
    KindsPage page(&data);
    page.prepareFirstShow();
    page.show();
    // The field first takes 5000, AdjustData cuts it to 1000, and the edit must then be refreshed
    // from the field. Without that refresh the page would go on showing an amount that is no
    // longer stored.
    typeAndFinish(page.amount, QStringLiteral("5000"));
    QCOMPARE(double(data.fld_amount), 1000.0);
    QCOMPARE(page.amount->text(), DoubleLineEdit::formatAmount(1000.0));
    // A refused text shows the stored amount again and stores nothing.
    for (const char *bad : {"inf", "nan", "1e400", "100000000000.00"}) {
        typeAndFinish(page.amount, QString::fromLatin1(bad));
        QCOMPARE(double(data.fld_amount), 1000.0);
        QCOMPARE(page.amount->text(), DoubleLineEdit::formatAmount(1000.0));
    }
    // validatePage adjusts as well.
    const int before = data.adjusted;
    // The field and the edit are both set over the cap in code, with no typing, so only the
    // adjustment made by validatePage can bring them back to 1000.
    data.fld_amount = 2000.0;
    page.amount->setValue(2000.0);
    QVERIFY(page.validatePage());
    QVERIFY(data.adjusted > before);
    QCOMPARE(double(data.fld_amount), 1000.0);
    QCOMPARE(page.amount->value(), 1000.0);
}

void TestWizards::pagesWithoutData_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("wrongClass");
    for (const char *p : {"tab1", "spouse", "forms", "signup", "changeprov", "share"}) {
        // Each of the six page names gets two rows, one with a null data object and one with a
        // KindsData, which none of these pages is made for.
        QTest::newRow(qPrintable(QStringLiteral("%1, no data").arg(QLatin1String(p)))) << QString::fromLatin1(p) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, other data").arg(QLatin1String(p)))) << QString::fromLatin1(p) << true;
    }
}

// A page given no data object, or one of another class, binds nothing and refuses to go on.
void TestWizards::pagesWithoutData()
{
    QFETCH(QString, page);
    QFETCH(bool, wrongClass);
    // Declared before the page pointer, so the page is destroyed first and never holds a pointer
    // to a dead object.
    KindsData other;
    CWSBaseData *data = wrongClass ? &other : nullptr;
    QScopedPointer<PpgWizardPage> p;
    if (page == "tab1") p.reset(new PpgNewReturnBasic_tab1(data));
    if (page == "spouse") p.reset(new PpgNewReturnBasic_Spouse(data));
    if (page == "forms") p.reset(new PpgNewReturnBasic_FormOption(data));
    if (page == "signup") p.reset(new PpgSignupEmail_tab1(data));
    if (page == "changeprov") p.reset(new DlgChangeProv_tab1(data));
    if (page == "share") p.reset(new ShareAmtDlg_tab1(data, nullptr));
    QVERIFY(p);
    // A wizard would normally call initializePage when the page comes up. There is no wizard here,
    // so the steps are made by hand in the order of a first show.
    p->prepareFirstShow();
    p->initializePage();
    p->show();
    // Goes through each binding kind by number up to BindKindCount, so a kind added to the enum
    // before that end mark is covered without a change here.
    for (int k = 0; k < BindKindCount; ++k)
        QCOMPARE(p->boundCount(FieldBindingKind(k)), 0);
    QVERIFY(!p->validatePage());
}

// ---- new return ----

bool TestWizards::walkNewReturn(const NewReturnAnswers &a, PPgDataNewReturnBasic &data,
                                QList<int> &pages, const QString &road)
{
    ScriptedDialogHandler runner;
    // The step runs while runNewReturnWizard is waiting on its dialog, so the references it
    // captures are still alive. It answers either with a fixed dialog code or with FromDialog,
    // which keeps the result the wizard's own button produced.
    runner.onDialog([&](QDialog *dlg) {
        auto *wizard = qobject_cast<QWizard *>(dlg);
        // The first page is noted here and a later one only after Next has really left the page
        // before it. A married road thus gives 0, 1, 2, and a road held on the spouse page gives
        // 0, 1.
        pages << wizard->currentId();
        snapCurrent(wizard, road);
        QWidget *p0 = wizard->page(0);
        // Typed, then Next pressed at once: the last edit never finished by itself.
        type(child<QLineEdit>(p0, "fld_FirstName"), a.first);
        type(child<QLineEdit>(p0, "fld_LastName"), a.last);
        type(child<QLineEdit>(p0, "fld_sin"), a.sin);
        auto *prov = child<CT1ComboBox>(p0, "fld_TaxPronv");
        prov->setCurrentIndex(prov->findData(a.prov));
        if (a.status >= 0)
            child<QRadioButton>(p0, qPrintable(QStringLiteral("fld_MaritalStatus%1").arg(a.status)))->click();
        press(wizard, QWizard::NextButton);
        // press reports nothing, so a page that refused Next is recognised by the id not having
        // moved. Rejected then ends the wizard in place of a Cancel, which would bring up the
        // question about discarding the answers.
        if (wizard->currentId() == 0)
            return int(QDialog::Rejected); // held on page 0
        pages << wizard->currentId();
        snapCurrent(wizard, road);
        if (wizard->currentId() == 1) {
            QWidget *p1 = wizard->page(1);
            type(child<QLineEdit>(p1, "fld_FirstNameSpouse"), a.spouseFirst);
            type(child<QLineEdit>(p1, "fld_LastNameSpouse"), a.spouseLast);
            type(child<QLineEdit>(p1, "fld_sinSpouse"), a.spouseSin);
            // A click toggles the box, so it is sent only for an answer that is to be turned on.
            if (a.coupled)
                clickBox(child<QCheckBox>(p1, "fld_Coupled"));
            if (a.nonResident)
                clickBox(child<QCheckBox>(p1, "fld_SpouseNonResident"));
            // With 0 the combo is not touched and the page keeps whatever it offers, which is the
            // case the "code 15: spouse picks a jurisdiction" row depends on.
            if (a.spouseProv) {
                auto *sp = child<CT1ComboBox>(p1, "fld_TaxPronvSpouse");
                sp->setCurrentIndex(sp->findData(a.spouseProv));
            }
            press(wizard, QWizard::NextButton);
            if (wizard->currentId() == 1)
                return int(QDialog::Rejected); // held on the spouse page
            pages << wizard->currentId();
            snapCurrent(wizard, road);
        }
        QWidget *p2 = wizard->page(2);
        for (const QString &box : a.boxes)
            clickBox(child<QCheckBox>(p2, qPrintable(box)));
        press(wizard, QWizard::FinishButton);
        return ScriptedDialogHandler::FromDialog;
    });
    const bool ok = runNewReturnWizard(nullptr, data);
    const auto rec = runner.lastRecord();
    // This function returns a bool, so QCOMPARE, which returns without a value on failure, cannot
    // be used here. A different title gives a warning only.
    if (rec.title != QLatin1String("Create a new tax return"))
        qWarning("wizard title %s", qPrintable(rec.title));
    return ok;
}

void TestWizards::newReturnRoad_data()
{
    QTest::addColumn<NewReturnAnswers>("answers");
    QTest::addColumn<bool>("accepted");
    // The ids in the order shown. When a page is held, its own id is the last in the list.
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<QString>("message");   // why a page is held, when it says so

    const NewReturnAnswers single = anneRoy();
    NewReturnAnswers a = single;
    a.first.clear();
    QTest::newRow("blank first name held") << a << false << QList<int>{0} << QString();
    a = single;
    a.first = QStringLiteral("   ");
    a.last = QStringLiteral(" ");
    QTest::newRow("blank-only names held") << a << false << QList<int>{0} << QString();
    a = single;
    a.prov = 0;
    QTest::newRow("jurisdiction 0 held") << a << false << QList<int>{0} << QString();
    QTest::newRow("single") << single << true << QList<int>{0, 2} << QString();
    a = single;
    a.status = -1;
    QTest::newRow("status not answered") << a << true << QList<int>{0, 2} << QString();
    a = single;
    // Status 0 brings in the spouse page, as does status 1 in the last row, while 5 and an
    // unanswered status go straight from page 0 to page 2.
    a.status = 0;
    a.spouseFirst = QStringLiteral("Paul");
    a.spouseLast = QStringLiteral("Roy");
    QTest::newRow("married: spouse page") << a << true << QList<int>{0, 1, 2} << QString();
    NewReturnAnswers m = a;
    m.spouseLast = QStringLiteral("  ");
    QTest::newRow("married: blank spouse name held") << m << false << QList<int>{0, 1} << QString();
    m = a;
    // With code 15 for the taxpayer the spouse page does not let go until a jurisdiction is picked
    // there. The next row changes nothing but that pick, 9, and is accepted.
    m.prov = 15;
    QTest::newRow("married, code 15: spouse picks a jurisdiction") << m << false << QList<int>{0, 1} << QString();
    m.spouseProv = 9;
    QTest::newRow("married, code 15, spouse in Ontario") << m << true << QList<int>{0, 1, 2} << QString();
    // The numbers typed: blanks and hyphens are taken out; one failing the check holds the page
    // and is named.
    a = single;
    a.sin = QStringLiteral("046 454-286");
    QTest::newRow("SIN typed in groups") << a << true << QList<int>{0, 2} << QString();
    // Fails the check: doubling every second digit and adding the digits gives 1+4+3+8+5+3+7+7+9 =
    // 47, not a multiple of 10.
    a.sin = QStringLiteral("123 456 789");
    QTest::newRow("SIN failing the check digit held") << a << false << QList<int>{0}
        << QStringLiteral("The social insurance number of Anne Roy, 123 456 789, is not valid.");
    // One digit short. The message shows it as it stands, while nine digits are shown in groups of
    // three.
    a.sin = QStringLiteral("04645428");
    QTest::newRow("eight-digit SIN held") << a << false << QList<int>{0}
        << QStringLiteral("The social insurance number of Anne Roy, 04645428, is not valid.");
    m = single;
    m.status = 1;
    m.spouseFirst = QStringLiteral("Paul");
    m.spouseLast = QStringLiteral("Roy");
    // The sum is 0+8+6+8+5+8+2+9+5 = 51, so the check fails. Typed with hyphens, the number still
    // appears in the message with blanks between its groups.
    m.spouseSin = QStringLiteral("046-454-295");
    QTest::newRow("spouse's SIN failing held") << m << false << QList<int>{0, 1}
        << QStringLiteral("The social insurance number of Paul Roy, 046 454 295, is not valid.");
}

void TestWizards::newReturnRoad()
{
    QFETCH(NewReturnAnswers, answers);
    QFETCH(bool, accepted);
    QFETCH(QList<int>, pages);
    QFETCH(QString, message);
    ScriptedMsgResponder msgs;
    PPgDataNewReturnBasic data;
    QList<int> shown;
    // The row's name becomes the picture name: "married, code 15, spouse in Ontario" turns into
    // married_code_15_spouse_in_Ontario. The colon in particular must go, since some file systems
    // do not allow it.
    QCOMPARE(walkNewReturn(answers, data, shown, QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(':')).remove(QLatin1Char(','))), accepted);
    QCOMPARE(shown, pages);
    // Refusals say nothing, but of a number that is not valid.
    QCOMPARE(msgs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // What was typed reached the fields, trimmed by the edits.
    QCOMPARE(data.fld_FirstName.value(), answers.first.trimmed());
    QCOMPARE(data.fld_LastName.value(), answers.last.trimmed());
    // The SIN is typed last and Next pressed at once: its editing never finished by itself. It is
    // kept without blanks and hyphens.
    QCOMPARE(data.fld_sin.value(), QString(answers.sin).remove(QLatin1Char(' ')).remove(QLatin1Char('-')));
    QCOMPARE(int(data.fld_TaxPronv), answers.prov);
    QCOMPARE(int(data.fld_MaritalStatus), answers.status);
    // The walk never touches the birth date, so this is the date the wizard starts with. A changed
    // default shows up here and in newReturnApply.
    QCOMPARE(data.fld_dob.date(), QDate(1980, 1, 1));
    // The spouse's name is compared untrimmed, which works because the rows type that first name
    // without blanks around it.
    if (pages.contains(1))
        QCOMPARE(data.fld_FirstNameSpouse.value(), answers.spouseFirst);
}

void TestWizards::newReturnBackAndCancel_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("cancelOn");
    // The page that Back must land on, or -1 for a row that does not press Back. A single filer
    // goes from 2 to 0, past the spouse page; a married one goes from 2 to 1.
    QTest::addColumn<int>("backTo");
    QTest::newRow("cancel on page 0") << 5 << 0 << -1;
    QTest::newRow("cancel on the spouse page") << 0 << 1 << -1;
    QTest::newRow("cancel on page 2") << 5 << 2 << -1;
    QTest::newRow("back from page 2, single") << 5 << 2 << 0;
    QTest::newRow("back from page 2, married") << 1 << 2 << 1;
}

void TestWizards::newReturnBackAndCancel()
{
    QFETCH(int, status);
    QFETCH(int, cancelOn);
    QFETCH(int, backTo);
    ScriptedDialogHandler runner;
    // Cancelling a wizard that holds answers asks first; Yes discards them.
    ScriptedMsgResponder msgs;
    msgs.enqueue(MsgButton::Yes);
    // Neither a page id nor the -1 of the table, so a Back that was never pressed cannot pass for
    // one that landed.
    int backLanded = -2;
    runner.onDialog([&](QDialog *dlg) {
        auto *wizard = qobject_cast<QWizard *>(dlg);
        QWidget *p0 = wizard->page(0);
        type(child<QLineEdit>(p0, "fld_FirstName"), QStringLiteral("Anne"));
        type(child<QLineEdit>(p0, "fld_LastName"), QStringLiteral("Roy"));
        child<CT1ComboBox>(p0, "fld_TaxPronv")->SetCurSelData(2);
        child<QRadioButton>(p0, qPrintable(QStringLiteral("fld_MaritalStatus%1").arg(status)))->click();
        // Next is pressed until the page to cancel on is reached. The spouse's names are filled in
        // on the way because a blank one holds that page.
        while (wizard->currentId() != cancelOn) {
            if (wizard->currentId() == 1) {
                QWidget *p1 = wizard->page(1);
                type(child<QLineEdit>(p1, "fld_FirstNameSpouse"), QStringLiteral("Paul"));
                type(child<QLineEdit>(p1, "fld_LastNameSpouse"), QStringLiteral("Roy"));
            }
            const int before = wizard->currentId();
            press(wizard, QWizard::NextButton);
            // A page refusing Next would keep this loop going for ever. Accepted is the answer
            // that the check on runNewReturnWizard below does not allow.
            if (wizard->currentId() == before)
                return int(QDialog::Accepted); // stuck: the test fails on the pages check
        }
        if (backTo >= 0) {
            press(wizard, QWizard::BackButton);
            backLanded = wizard->currentId();
        }
        press(wizard, QWizard::CancelButton);
        return ScriptedDialogHandler::FromDialog;
    });
    PPgDataNewReturnBasic data;
    QVERIFY(!runNewReturnWizard(nullptr, data));
    if (backTo >= 0)
        QCOMPARE(backLanded, backTo);
    // Exactly one question, also on the rows that went back a page before cancelling.
    QCOMPARE(msgs.count(), 1);
    QCOMPARE(runner.lastRecord().answer, int(QDialog::Rejected));
}

void TestWizards::newReturnAsksBeforeDiscarding_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addColumn<int>("answer"); // to the question, when one is asked
    QTest::addColumn<bool>("closes");
    QTest::newRow("nothing entered: closes at once") << false << int(MsgButton::NoButton) << true;
    QTest::newRow("a name typed, No: stays") << true << int(MsgButton::No) << false;
    QTest::newRow("a name typed, Yes: discarded") << true << int(MsgButton::Yes) << true;
}

// Escape in the new-return wizard asks before it throws away what was typed.
void TestWizards::newReturnAsksBeforeDiscarding()
{
    QFETCH(bool, typed);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    ScriptedDialogHandler runner;
    ScriptedMsgResponder msgs;
    // In this table NoButton means that no question is expected, so nothing is queued for that
    // row.
    if (answer != int(MsgButton::NoButton))
        msgs.enqueue(answer);
    bool openAfterEscape = false;
    runner.onDialog([&](QDialog *dlg) {
        auto *wizard = qobject_cast<QWizard *>(dlg);
        QLineEdit *first = child<QLineEdit>(wizard->page(0), "fld_FirstName");
        if (typed)
            type(first, QStringLiteral("Anne"));
        first->setFocus();
        // The key goes to the edit, which has no use for Escape and lets it pass up to the wizard,
        // as when a person presses it while typing.
        QTest::keyClick(first, Qt::Key_Escape);
        openAfterEscape = wizard->isVisible();
        if (openAfterEscape)
            press(wizard, QWizard::CancelButton); // answered Yes by default below
        return ScriptedDialogHandler::FromDialog;
    });
    // Serves the second attempt in the "No: stays" row: Escape takes the queued No, then Cancel
    // asks again and gets Yes, so the wizard can end. That row therefore counts two questions, and
    // the check below asks only for more than none.
    msgs.setDefaultAnswer(MsgButton::Yes);
    PPgDataNewReturnBasic data;
    QVERIFY(!runNewReturnWizard(nullptr, data));
    QCOMPARE(openAfterEscape, !closes);
    QCOMPARE(msgs.count() > 0, typed);
    if (typed)
        QCOMPARE(msgs.requests().first().text, QStringLiteral("Discard this new return and everything entered in it?"));
}

void TestWizards::newReturnApply_data()
{
    QTest::addColumn<NewReturnAnswers>("answers");
    // These are form type numbers, not schedule numbers: the T1 is 1, Schedule 2 is 3 and the
    // T1159 is 161.
    QTest::addColumn<QList<int>>("forms");
    QTest::addColumn<QList<int>>("noForms");
    QTest::addColumn<bool>("coupled");

    const NewReturnAnswers single = anneRoy();
    QTest::newRow("single") << single << QList<int>{1} << QList<int>{3, 4, 5, 7, 11, 12, 119, 161} << false;
    NewReturnAnswers a = single;
    // Six boxes, and six types beyond the T1 in the expected list. Type 3 must stay away, since it
    // comes with a spouse and not with a box.
    a.boxes = QStringList{QStringLiteral("fld_bSch3"), QStringLiteral("fld_bSch4"), QStringLiteral("fld_bSch6"),
                          QStringLiteral("fld_bSch7"), QStringLiteral("fld_bSch11"), QStringLiteral("fld_bT776")};
    QTest::newRow("every box") << a << QList<int>{1, 4, 5, 7, 11, 12, 119} << QList<int>{3} << false;
    a = single;
    a.prov = 15;
    QTest::newRow("code 15: T1159, no T1") << a << QList<int>{161} << QList<int>{1} << false;
    a = single;
    a.status = 0;
    a.spouseFirst = QStringLiteral("Paul");
    a.spouseLast = QStringLiteral("Roy");
    a.spouseSin = QStringLiteral("046454294");
    QTest::newRow("married: Schedule 2") << a << QList<int>{1, 3} << QList<int>{} << false;
    NewReturnAnswers c = a;
    // Coupling gives the spouse a return with its own jurisdiction, 2 against the taxpayer's 9.
    // The next row ticks the non-resident box on top of this, and the family must then not be
    // coupled.
    c.coupled = true;
    c.spouseProv = 2;
    QTest::newRow("coupled") << c << QList<int>{1, 3} << QList<int>{} << true;
    c.nonResident = true;
    QTest::newRow("coupled, non-resident spouse") << c << QList<int>{1, 3} << QList<int>{} << false;
}

// Finish hands the answers to the family set-up: the T1 identity and spouse part, the forms
// asked for, the coupled spouse's return.
void TestWizards::newReturnApply()
{
    QFETCH(NewReturnAnswers, answers);
    QFETCH(QList<int>, forms);
    QFETCH(QList<int>, noForms);
    QFETCH(bool, coupled);
    PPgDataNewReturnBasic data;
    QList<int> pages;
    QVERIFY(walkNewReturn(answers, data, pages, QStringLiteral("apply")));

    FamilyTaxData family(1);
    family.ApplyNewReturnWizard(data);
    IndividualTaxData *r = family.self;
    for (int type : forms)
        QVERIFY2(r->HasForm(type), qPrintable(QStringLiteral("form %1 missing").arg(type)));
    for (int type : noForms)
        QVERIFY2(!r->HasForm(type), qPrintable(QStringLiteral("form %1 present").arg(type)));
    QCOMPARE(family.IsCoupled(), coupled);
    // The code 15 row has no T1, as its noForms list has just confirmed, so there is nothing for
    // the checks below to read.
    if (answers.prov == 15)
        return;
    QString text;
    QVERIFY(r->GetT1Text(17, text));
    QCOMPARE(text, QStringLiteral("Anne Roy"));
    TaxData_T1New *t1 = r->GetT1();
    QVERIFY(t1);
    QCOMPARE(t1->sin.value(), answers.sin);
    QCOMPARE(QDate(t1->birthDate), QDate(1980, 1, 1));
    // Recalculated: the basic personal amount is claimed.
    QCOMPARE(double(t1->line30000), 13229.0);
    if (answers.status == 0) {
        QCOMPARE(t1->spouseFirstName.value(), answers.spouseFirst);
        QCOMPARE(t1->spouseLastName.value(), answers.spouseLast);
        QCOMPARE(t1->spouseSin.value(), answers.spouseSin);
        QVERIFY(r->HasForm(IndividualTaxData::ScheduleCounterpart(3, answers.prov)));
    }
    if (coupled) {
        IndividualTaxData *s = family.spouse;
        QVERIFY(s->GetT1Text(17, text));
        QCOMPARE(text, QStringLiteral("Paul Roy"));
        QCOMPARE(s->province, answers.spouseProv);
        // The link works both ways: the spouse's T1 names Anne as its own spouse and has the same
        // marital status, but keeps its own province.
        QCOMPARE(s->GetT1()->spouseFirstName.value(), QStringLiteral("Anne"));
        QCOMPARE(int(s->GetT1()->maritalStatus), answers.status);
        QVERIFY(s->IsCoupled() && r->IsCoupled());
    }
}

// ---- change province ----

void TestWizards::changeProvince()
{
    ScriptedDialogHandler runner;
    // The starting values here and on the next lines are ones a good run does not leave, so a step
    // that never ran cannot satisfy the checks after it.
    int heldAt = -1;
    int untouched = -2;
    bool yesChecked = false;
    QList<int> stored;
    runner.onDialog([&](QDialog *dlg) {
        auto *wizard = qobject_cast<QWizard *>(dlg);
        snapCurrent(wizard, QStringLiteral("changeprov"));
        QWidget *p = wizard->page(0);
        // Reads the page's data object while the wizard is still open, so the stored answer can be
        // looked at after each click and not just at the end.
        auto *data = static_cast<DataDlgChangeProv *>(static_cast<PpgWizardPage *>(p)->baseData());
        press(wizard, QWizard::FinishButton);
        // A dialog's result is 0 before it closes, the same value as Rejected, so the result alone
        // cannot show that the wizard stayed. It must also still be visible.
        heldAt = dlg->isVisible() && dlg->result() != QDialog::Accepted ? wizard->currentId() : -1;
        untouched = data->fld_ChgBoth;
        yesChecked = child<QRadioButton>(p, "fld_ChgBoth_0")->isChecked();
        child<QRadioButton>(p, "fld_ChgBoth_1")->click();
        stored << data->fld_ChgBoth;
        child<QRadioButton>(p, "fld_ChgBoth_0")->click();
        stored << data->fld_ChgBoth;
        // Back to 1 after the two recorded clicks, so that the value checked at the end differs
        // from the 0 an untouched page gives.
        child<QRadioButton>(p, "fld_ChgBoth_1")->click();
        child<CT1ComboBox>(p, "fld_NewTaxProv")->SetCurSelData(12);
        press(wizard, QWizard::FinishButton);
        return ScriptedDialogHandler::FromDialog;
    });
    DataDlgChangeProv data;
    QVERIFY(runChangeProvinceWizard(nullptr, data));
    QCOMPARE(heldAt, 0);
    QCOMPARE(untouched, 0);
    QVERIFY(yesChecked);
    QCOMPARE(stored, (QList<int>{1, 0}));
    QCOMPARE(int(data.fld_NewTaxProv), 12);
    QCOMPARE(int(data.fld_ChgBoth), 1);
    QCOMPARE(runner.lastRecord().title, QStringLiteral("Change Tax Province"));
    QCOMPARE(data.registeredCount(), 2);

    // Cancel changes nothing.
    runner.onDialog([](QDialog *dlg) {
        auto *wizard = qobject_cast<QWizard *>(dlg);
        child<CT1ComboBox>(wizard->page(0), "fld_NewTaxProv")->SetCurSelData(3);
        press(wizard, QWizard::CancelButton);
        return ScriptedDialogHandler::FromDialog;
    });
    DataDlgChangeProv cancelled;
    QVERIFY(!runChangeProvinceWizard(nullptr, cancelled));
}

// ---- coupling ----

void TestWizards::coupling_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("accepted");
    // What decides is that each path names an existing file. The same file twice and a .txt name
    // are accepted, while a folder is refused although it exists.
    QTest::newRow("both exist") << "a.r20" << "b.r20" << true;
    QTest::newRow("the same file twice") << "a.r20" << "a.r20" << true;
    QTest::newRow("any name of an existing file") << "a.r20" << "notes.txt" << true;
    QTest::newRow("second empty") << "a.r20" << "" << false;
    QTest::newRow("first empty") << "" << "b.r20" << false;
    QTest::newRow("a folder") << "a.r20" << "folder" << false;
    QTest::newRow("no such file") << "missing.r20" << "b.r20" << false;
}

void TestWizards::coupling()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    for (const char *name : {"a.r20", "b.r20", "notes.txt"}) {
        // The files are left empty, which is enough for this wizard. Each one is closed when its
        // QFile goes out of scope at the end of the round.
        QFile f(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // An empty name has to stay empty. Joined to the folder it would become the folder's own path,
    // and the two "empty" rows would test the folder case instead.
    auto path = [&dir](const QString &n) { return n.isEmpty() ? QString() : dir.filePath(n); };

    AppCore app;
    ScriptedMsgResponder msgs;
    ScriptedDialogHandler runner;
    bool held = false;
    runner.onDialog([&](QDialog *dlg) {
        auto *wizard = qobject_cast<QWizard *>(dlg);
        snapCurrent(wizard, QStringLiteral("couple"));
        // The checks sit in a small function of their own because QVERIFY and QCOMPARE leave with
        // a plain return, which does not compile in a step that returns an int.
        [&] {
            QVERIFY(!wizard->button(QWizard::BackButton)->isVisible());
            QCOMPARE(wizard->wizardStyle(), QWizard::ModernStyle);
        }();
        QWidget *p = wizard->page(0);
        // Typed by hand, no browsing.
        type(child<QLineEdit>(p, "fld_Filename1"), path(first));
        type(child<QLineEdit>(p, "fld_Filename2"), path(second));
        press(wizard, QWizard::FinishButton);
        if (dlg->result() == QDialog::Accepted)
            return ScriptedDialogHandler::FromDialog;
        held = wizard->currentId() == 0;
        // The edits keep what was typed.
        [&] { QCOMPARE(child<QLineEdit>(p, "fld_Filename2")->text(), path(second)); }();
        // A refused Finish leaves the wizard open, so the step has to close it. Cancelling here
        // brings up no question: the single message expected below is the one from the refusal.
        press(wizard, QWizard::CancelButton);
        return ScriptedDialogHandler::FromDialog;
    });
    QString one, two;
    QCOMPARE(runCoupleReturnsWizard(nullptr, &app, one, two), accepted);
    QCOMPARE(runner.lastRecord().title, QStringLiteral("Couple Two Returns Together"));
    if (accepted) {
        QCOMPARE(one, path(first));
        QCOMPARE(two, path(second));
        QCOMPARE(msgs.count(), 0);
    } else {
        QVERIFY(held);
        // The strings are filled only on acceptance, so a caller finds them untouched after a
        // refusal and Cancel.
        QVERIFY(one.isEmpty() && two.isEmpty());
        QCOMPARE(msgs.texts(), QStringList{QStringLiteral("Please make sure both return files exist in the given file path")});
    }
}

void TestWizards::couplingBrowse()
{
    AppCore app;
    app.config.RetPath = CString(QStringLiteral("/returns"));
    ScriptedDialogHandler runner;
    DlgCoupleReturn_tab1 page(&app);
    auto *edit1 = child<QLineEdit>(&page, "fld_Filename1");
    auto *edit2 = child<QLineEdit>(&page, "fld_Filename2");

    // No last open folder: browsing starts in the return folder.
    runner.answerFile(QStringLiteral("/returns/anne.r20"));
    child<QPushButton>(&page, "btnBtn1")->click();
    QCOMPARE(edit1->text(), QStringLiteral("/returns/anne.r20"));
    QCOMPARE(runner.lastRecord().dir, QStringLiteral("/returns"));
    QCOMPARE(runner.lastRecord().title, QStringLiteral("Open Return File"));
    QCOMPARE(runner.lastRecord().filter, QStringLiteral("*.r20 Return files (*.r20);;All files (*.*)"));

    // The last open folder wins; a cancelled chooser keeps the text.
    app.lastOpenPath = CString(QStringLiteral("/recent"));
    edit2->setText(QStringLiteral("typed.r20"));
    // An empty path stands for a cancelled chooser. It must change neither the edit nor the
    // remembered folder.
    runner.answerFile(QString());
    child<QPushButton>(&page, "btnBtn2")->click();
    QCOMPARE(runner.lastRecord().dir, QStringLiteral("/recent"));
    QCOMPARE(edit2->text(), QStringLiteral("typed.r20"));
    QCOMPARE(app.lastOpenPath.toQString(), QStringLiteral("/recent"));
}

// ---- shareable amounts ----

void TestWizards::shareCaps_data()
{
    QTest::addColumn<double>("claimed");
    QTest::addColumn<QString>("typed");
    // The kept amount is the typed one held between 0 and the claimed donations: 450 against 300
    // gives 300, -80 gives 0, and 50 with nothing claimed gives 0.
    QTest::addColumn<double>("kept");
    QTest::newRow("above the claimed donations") << 300.0 << "450" << 300.0;
    QTest::newRow("equal") << 300.0 << "300" << 300.0;
    QTest::newRow("below") << 300.0 << "120.50" << 120.5;
    QTest::newRow("no donations claimed") << 0.0 << "50" << 0.0;
    QTest::newRow("negative") << 300.0 << "-80" << 0.0;
}

void TestWizards::shareCaps()
{
    QFETCH(double, claimed);
    QFETCH(QString, typed);
    QFETCH(double, kept);
    DataShareAmtDlg data;
    data.fld_Donation_1_Claimed = claimed;
    data.fld_Donation_2_Claimed = claimed;
    ShareAmtDlg_tab1 page(&data, nullptr);
    page.prepareFirstShow();
    page.show();
    for (const char *key : {"fld_Donation_1", "fld_Donation_2"}) {
        auto *edit = child<DoubleLineEdit>(&page, key);
        // The cap has to act when the edit is finished, so the field and the shown text are both
        // checked before any Finish.
        typeAndFinish(edit, typed);
        QCOMPARE(data.value(QString::fromLatin1(key)), kept);
        QCOMPARE(edit->text(), DoubleLineEdit::formatAmount(kept));
    }
    // The other shares have no cap but 0 below.
    auto *interest = child<DoubleLineEdit>(&page, "fld_BankInterest_3");
    typeAndFinish(interest, typed);
    // The 450 of the first row stays 450 here, though only 300 of donations are claimed; -80 still
    // becomes 0.
    QCOMPARE(double(data.fld_BankInterest_3), qMax(0.0, typed.toDouble()));
}

void TestWizards::sharePage()
{
    auto family = std::make_unique<FamilyTaxData>(1);
    family->self->InitNewReturn(9, QStringLiteral("Anne"), QStringLiteral("Roy"), {}, QDate(1960, 3, 1), 0, {}, {}, {}, {});
    // The tags in the name are there on purpose. A QLabel left to guess its format would show them
    // as bold type, so the page must set plain text and show the name letter for letter.
    family->spouse->InitNewReturn(9, QStringLiteral("Paul"), QStringLiteral("<b>Roy</b>"), {}, QDate(1950, 7, 1), 0, {}, {}, {}, {});

    DataShareAmtDlg data;
    // The pension amounts are set well above their claimed part, 9000 against 1000. They are not
    // open to editing, and the last check of the test makes sure that Finish does not cut them.
    data.fld_Donation_1_Claimed = 400.0;
    data.fld_Pension_1_Claimed = 1000.0;
    data.fld_Pension_1 = 9000.0;
    data.fld_Pension_2_Claimed = 1000.0;
    data.fld_Pension_2 = 9000.0;

    ScriptedDialogHandler runner;
    runner.onDialog([&](QDialog *dlg) {
        auto *wizard = qobject_cast<QWizard *>(dlg);
        QWidget *p = wizard->page(0);
        snapCurrent(wizard, QStringLiteral("share"));
        [&] {
            QCOMPARE(wizard->buttonText(QWizard::FinishButton), QStringLiteral("Optimize"));
            QCOMPARE(child<QLabel>(p, "FullName1")->text(), QStringLiteral("Anne Roy"));
            QCOMPARE(child<QLabel>(p, "FullName2")->text(), QStringLiteral("Paul <b>Roy</b>"));
            QCOMPARE(child<QLabel>(p, "FullName2")->textFormat(), Qt::PlainText);
            // Goes by the data object's own key list, so a key without an edit of the same name on
            // the page fails here, as does an edit that is enabled against isEditable.
            for (const QString &key : DataShareAmtDlg::keys()) {
                auto *edit = p->findChild<DoubleLineEdit *>(key);
                QVERIFY2(edit, qPrintable(key));
                QCOMPARE(edit->isEnabled(), DataShareAmtDlg::isEditable(key));
                QCOMPARE(edit->value(), data.value(key));
            }
            // Shown again from the family's current names.
            family->self->GetT1()->firstName = QStringLiteral("Annie");
            p->hide();
            p->show();
            QCOMPARE(child<QLabel>(p, "FullName1")->text(), QStringLiteral("Annie Roy"));
        }();
        press(wizard, QWizard::FinishButton);
        return ScriptedDialogHandler::FromDialog;
    });
    QVERIFY(runShareAmountsWizard(nullptr, family.get(), data));
    QCOMPARE(runner.lastRecord().title, QStringLiteral("Identify Shareable Amounts"));
    // Nothing was typed, so the editable shares must come back as 0.
    for (const QString &key : DataShareAmtDlg::keys())
        if (DataShareAmtDlg::isEditable(key))
            QCOMPARE(data.value(key), 0.0);
    QCOMPARE(double(data.fld_Pension_1), 9000.0);
}

// ---- after filing ----

void TestWizards::afterFiling_data()
{
    QTest::addColumn<bool>("email");
    QTest::addColumn<double>("balance");
    QTest::addColumn<bool>("shown");
    // The three flags stand for the e-mail line, the refund line and the owing line, in that
    // order.
    QTest::addColumn<QList<bool>>("lines");
    QTest::newRow("e-mail, balance 0") << true << 0.0 << true << QList<bool>{true, false, false};
    QTest::newRow("refund of 25.00") << false << -25.0 << true << QList<bool>{false, true, false};
    QTest::newRow("40.00 owing") << false << 40.0 << true << QList<bool>{false, false, true};
    QTest::newRow("e-mail, one-cent refund") << true << -0.01 << true << QList<bool>{true, true, false};
    QTest::newRow("e-mail, one cent owing") << true << 0.01 << true << QList<bool>{true, false, true};
    // Half a cent counts as a zero balance, while the full cent in the rows above already brings
    // up the refund or the owing line.
    QTest::newRow("e-mail, half a cent refund") << true << -0.005 << true << QList<bool>{true, false, false};
    QTest::newRow("no e-mail, balance 0") << false << 0.0 << false << QList<bool>{};
    // One cent alone does not open the wizard, although with e-mail it is enough for the owing
    // line. The limit for showing the wizard and the one for showing a line are therefore
    // different and must not be merged.
    QTest::newRow("no e-mail, one cent") << false << 0.01 << false << QList<bool>{};
}

void TestWizards::afterFiling()
{
    QFETCH(bool, email);
    QFETCH(double, balance);
    QFETCH(bool, shown);
    QFETCH(QList<bool>, lines);
    ScriptedDialogHandler runner;
    QList<bool> seen;
    QStringList links;
    runner.onDialog([&](QDialog *dlg) {
        auto *wizard = qobject_cast<QWizard *>(dlg);
        QWidget *p = wizard->page(0);
        snap(wizard, QStringLiteral("afterfiling_%1_%2").arg(email).arg(balance));
        // isVisibleTo asks whether the label would show within the page, so the answer depends on
        // what the page hid and not on the state of the windows around it.
        for (const char *first : {"line1_1", "line2_1", "line3_1"})
            seen << child<QLabel>(p, first)->isVisibleTo(p);
        for (QLabel *l : p->findChildren<QLabel *>())
            if (l->isVisibleTo(p) && l->text().startsWith(QLatin1String("<a href")))
                links << l->text();
        press(wizard, QWizard::FinishButton);
        return ScriptedDialogHandler::FromDialog;
    });
    QCOMPARE(runAfterFilingWizard(nullptr, email, balance), shown);
    QCOMPARE(runner.count(), shown ? 1 : 0);
    // No dialog was run for this row, so there is no record to read and lines is empty.
    if (!shown)
        return;
    QCOMPARE(runner.lastRecord().title, QStringLiteral("CRA Online Service"));
    QCOMPARE(seen, lines);
    QStringList expected;
    if (lines.at(0))
        expected << QStringLiteral("<a href=\"%1\">My Account</a>").arg(PpgAfterNetfile_tab1::myAccountUrl());
    if (lines.at(1))
        expected << QStringLiteral("<a href=\"%1\">Direct Deposit</a>").arg(PpgAfterNetfile_tab1::directDepositUrl());
    if (lines.at(2))
        expected << QStringLiteral("<a href=\"%1\">Pay Now</a>").arg(PpgAfterNetfile_tab1::payNowUrl())
                 << QStringLiteral("<a href=\"%1\">Arrange to pay</a>").arg(PpgAfterNetfile_tab1::arrangeToPayUrl());
    // findChildren follows the object tree, which need not be the order of the lines on the page,
    // so both lists are sorted before they are compared.
    links.sort();
    expected.sort();
    QCOMPARE(links, expected);
    for (const QString &l : links)
        QVERIFY(l.contains(QLatin1String("https://www.canada.ca/en/revenue-agency/services/")));
}

void TestWizards::afterFilingLinkClick()
{
    UrlCatcher catcher;
    // From here on https addresses go to the catcher's open slot instead of a browser, for the
    // whole program and not just for this test.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    WizardBase wizard(nullptr, QStringLiteral("CRA Online Service"));
    auto *page = new PpgAfterNetfile_tab1(false, 40.0, &wizard);
    wizard.addPage(page);
    wizard.initUI(700, 500);
    wizard.show();
    // The label has its final place and size only once the window is up, and the click below is
    // aimed by them.
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    auto *pay = child<QLabel>(page, "line3_PayNow");
    // Aimed 4 pixels in from the left, where the link text begins. A label wider than its text
    // would not react to a click in its middle.
    QTest::mouseClick(pay, Qt::LeftButton, {}, QPoint(4, pay->height() / 2));
    // The handler is taken off before the checks, because a failing QCOMPARE returns at once and
    // would leave Qt holding a pointer to the destroyed catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl(PpgAfterNetfile_tab1::payNowUrl())});
    QVERIFY(wizard.isVisible());
    QVERIFY(page->validatePage());
}

// ---- sign-up ----

void TestWizards::signup_data()
{
    QTest::addColumn<int>("answer");
    // -1 leaves the question alone; 0 and 1 are the ends of the radio buttons' names and also the
    // values the field must store.
    QTest::newRow("unanswered") << -1;
    QTest::newRow("yes") << 0;
    QTest::newRow("no") << 1;
}

void TestWizards::signup()
{
    QFETCH(int, answer);
    DataPpgSignupEmail data;
    QCOMPARE(data.registeredCount(), 1);
    QCOMPARE(data.registeredFields().at(0).key, QStringLiteral("fld_signup"));
    WizardBase wizard(nullptr, QStringLiteral("Online Email Sign-up"));
    // Declared after the wizard on purpose. addPage makes the page a child of the wizard, and
    // being destroyed first it leaves the wizard's children again; the other way round the wizard
    // would delete an object that lives on the stack.
    PpgSignupEmail_tab1 page(&data, &wizard);
    wizard.addPage(&page);
    wizard.initUI(600, 400);
    ScriptedDialogHandler runner;
    bool heldFirst = false;
    runner.onDialog([&](QDialog *dlg) {
        auto *w = qobject_cast<QWizard *>(dlg);
        snapCurrent(w, QStringLiteral("signup"));
        // Finish is tried before any answer in all three rows, so the refusal is checked each time
        // and not only in the unanswered one.
        press(w, QWizard::FinishButton);
        heldFirst = dlg->result() != QDialog::Accepted;
        if (answer >= 0) {
            clickBox(child<QRadioButton>(&page, answer ? "fld_signup_1" : "fld_signup_0"));
            press(w, QWizard::FinishButton);
        }
        return ScriptedDialogHandler::FromDialog;
    });
    // In the unanswered row the step ends with the wizard still open, and its result then counts
    // as Rejected.
    QCOMPARE(gRunDialog(&wizard), answer >= 0 ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QVERIFY(heldFirst);
    QCOMPARE(int(data.fld_signup), answer);
}

// The moc file has to be included at the end because the Q_OBJECT class is declared in a .cpp file
// and not in a header.
QV_TEST_WIDGETS_MAIN(TestWizards)
#include "tst_wizards.moc"
