// The framework's field widgets and the dialog runner with its scripted handler.

#include "ct1combobox.h"
#include "dialogrunner.h"
#include "doublelineedit.h"
#include "refusalnote.h"
#include "globalformsinfo.h"
#include "scripteddialoghandler.h"
#include "styledcheckbox.h"
#include "styleddateedit.h"
#include "stringlineedit.h"
#include "testmain.h"
#include "wheelturn.h"
#include "wheelguard.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSignalSpy>
#include <QVBoxLayout>

// Tests field widgets and dialog calls by acting as a person would, with typed keys, clicks, Tab
// and wheel turns, then comparing the stored value, the text shown, the signals and the refusal
// message. Qt Test calls the private slots in turn; a slot whose name ends in _data fills a table,
// and the slot of the same name without the suffix runs once per row and reads its columns by name
// with QFETCH. Each test builds its own widgets, so no widget state passes from one to the next.
// The dialog tests put a scripted handler in place for the length of a scope, and the calls made
// there are answered from it without a person.
class TestUiBase : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before the first test function, so the guard is already
    // installed when the wheel tests build their boxes.
    void initTestCase() { WheelGuard::install(); }
    void amountCells_data();
    void amountCells();
    void amountCheckedBeforeOtherReceivers();
    void refusalSaysWhy_data();
    void refusalSaysWhy();
    void clickThenType_data();
    void clickThenType();
    void refusalStaysInView_data();
    void refusalStaysInView();
    void jurisdictionLists_data();
    void jurisdictionLists();
    void formPicker();
    void formPickerFindsEntries_data();
    void formPickerFindsEntries();
    void dateAndTextAndFlag();
    void scriptedDialogIsDriven();
    void unscriptedDialogIsRejected();
    void choosers();
    void dateBoxReadsTypedDates_data();
    void dateBoxReadsTypedDates();
    void wheelScrollsUnfocusedBoxes_data();
    void wheelScrollsUnfocusedBoxes();
    void tabLeavesTypedDateBox();
};

// Rows with taken false carry 7.0 and "7.00" because amountCells() stores 7.0 before typing: a
// refused text must bring back both the old value and its formatted text.
void TestUiBase::amountCells_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "1234.5" << true << 1234.5 << "1,234.50";
    QTest::newRow("separators and dollar") << "$ 52,345.60" << true << 52345.6 << "52,345.60";
    QTest::newRow("negative") << "-5" << true << -5.0 << "-5.00";
    QTest::newRow("empty is zero") << "" << true << 0.0 << "0.00";
    // The largest amount taken; the "too large" row is one cent above it, so the two rows pin the
    // limit from both sides.
    QTest::newRow("largest") << "99999999999.99" << true << 99999999999.99 << "99,999,999,999.99";
    QTest::newRow("too large") << "100000000000" << false << 7.0 << "7.00";
    QTest::newRow("letters") << "12a" << false << 7.0 << "7.00";
    QTest::newRow("inf") << "inf" << false << 7.0 << "7.00";
    QTest::newRow("nan") << "nan" << false << 7.0 << "7.00";
    QTest::newRow("exponent") << "1e308" << false << 7.0 << "7.00";
    QTest::newRow("two points") << "1.2.3" << false << 7.0 << "7.00";
    QTest::newRow("lone sign") << "-" << false << 7.0 << "7.00";
    // A blank may stand where a thousands comma would, with three digits after it. "12 50" below
    // has only two digits after the blank and is refused, not joined into 1250.
    QTest::newRow("blank thousands") << "52 345.60" << true << 52345.6 << "52,345.60";
    QTest::newRow("millions") << "-1,234,567" << true << -1234567.0 << "-1,234,567.00";
    QTest::newRow("blank after the sign") << "- 5" << true << -5.0 << "-5.00";
    // Commas are not simply stripped: that would turn 1234,50 into 123450, a hundred times what a
    // writer of decimal commas means. The text is refused instead.
    QTest::newRow("decimal comma") << "1234,50" << false << 7.0 << "7.00";
    QTest::newRow("decimal comma, blank thousands") << "1 234,5" << false << 7.0 << "7.00";
    QTest::newRow("comma in the cents") << "1.234,56" << false << 7.0 << "7.00";
    QTest::newRow("digits split by a blank") << "12 50" << false << 7.0 << "7.00";
    // Grouping is checked on both sides of the comma: the last group has its three digits here,
    // but the leading group has four, so the text is refused.
    QTest::newRow("four digits before a comma") << "1234,567" << false << 7.0 << "7.00";
    QTest::newRow("comma before the point") << "12,.5" << false << 7.0 << "7.00";
}

// The starting 7.0 differs from the value in every accepted row, so an entry that was silently
// ignored cannot pass for one that was taken.
void TestUiBase::amountCells()
{
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(double, value);
    QFETCH(QString, shown);
    DoubleLineEdit edit;
    edit.setValue(7.0);
    QSignalSpy refused(&edit, &DoubleLineEdit::amountRefused);
    edit.setText(typed);
    // setText() does not emit editingFinished, so the signal is emitted by hand to make the widget
    // check the text; no window or focus is needed.
    emit edit.editingFinished();
    QCOMPARE(edit.value(), value);
    QCOMPARE(edit.text(), shown);
    QCOMPARE(refused.count(), taken ? 0 : 1);
    // The tool tip must be empty exactly when the amount was taken, so a refusal leaves one behind
    // and an accepted entry does not.
    QCOMPARE(edit.toolTip().isEmpty(), taken);
}

// The widget must settle its value before outside receivers of editingFinished run. The lambda
// records what such a receiver reads: after "nan" it must see the kept 10.0, and after "250.25"
// the new amount.
void TestUiBase::amountCheckedBeforeOtherReceivers()
{
    DoubleLineEdit edit;
    edit.setValue(10.0);
    QList<double> seen;
    connect(&edit, &QLineEdit::editingFinished, this, [&]() { seen << edit.value(); });
    edit.show();
    edit.setFocus();
    // Selecting all first makes the typed keys replace the text; otherwise they would be inserted
    // into the formatted amount.
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("nan"));
    QTest::keyClick(&edit, Qt::Key_Return);
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("250.25"));
    QTest::keyClick(&edit, Qt::Key_Return);
    // Two entries are expected, so editingFinished reaches receivers for the refused text as well,
    // with the old value in place.
    QCOMPARE(seen, (QList<double>{10.0, 250.25}));
    // A value that is not an amount is never taken from the program either.
    edit.setValue(qInf());
    // Setting infinity from code stores 0.0; it does not keep the earlier 250.25, unlike a refused
    // typed text.
    QCOMPARE(edit.value(), 0.0);
}

// The said column is the whole message, which quotes the text exactly as typed, dollar sign,
// blanks and commas included.
void TestUiBase::refusalSaysWhy_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("said");
    const QString tooLarge = QStringLiteral("\"%1\" is too large: an amount is at most 99,999,999,999.99.");
    QTest::newRow("a cent past the largest") << "100000000000.00" << tooLarge.arg(QStringLiteral("100000000000.00"));
    QTest::newRow("with separators") << "$ 250,000,000,000" << tooLarge.arg(QStringLiteral("$ 250,000,000,000"));
    QTest::newRow("below the smallest") << "-100000000000" << tooLarge.arg(QStringLiteral("-100000000000"));
    // 400 nines are beyond the range of a double, about 1.8e308, so a plain conversion fails. The
    // message must still be the one for size, not the one for text that is no amount.
    QTest::newRow("more digits than a double holds") << QString(400, QLatin1Char('9'))
                                                     << tooLarge.arg(QString(400, QLatin1Char('9')));
    QTest::newRow("letters") << "12a" << "\"12a\" is not an amount.";
    QTest::newRow("a point alone") << "." << "\".\" is not an amount.";
    // 1e12 is above the limit as a number, but the notation itself is not accepted, so the message
    // is the one for text that is no amount.
    QTest::newRow("an exponent") << "1e12" << "\"1e12\" is not an amount.";
}

// A refused amount is told why: one too large names the largest amount a cell takes.
void TestUiBase::refusalSaysWhy()
{
    QFETCH(QString, typed);
    QFETCH(QString, said);
    DoubleLineEdit edit;
    edit.setValue(7.0);
    edit.setText(typed);
    emit edit.editingFinished();
    QCOMPARE(edit.value(), 7.0);
    QCOMPARE(refusalnote::shownFor(&edit), said);
}

// The rows pair a stored amount with a way into the box and the keys typed there; value is what
// must be stored after Tab leaves it.
void TestUiBase::clickThenType_data()
{
    QTest::addColumn<double>("kept");
    QTest::addColumn<QString>("where"); // where the click lands: "left" or "right" of the text, or "tab"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    // Zero has to give way to the typing: 500 put in front of a standing "0.00" would read 5000.00
    // instead of 500.
    QTest::newRow("no amount, click left of 0.00") << 0.0 << "left" << "500" << 500.0;
    QTest::newRow("no amount, click at the right end") << 0.0 << "right" << "500" << 500.0;
    QTest::newRow("no amount, tabbed into") << 0.0 << "tab" << "500" << 500.0;
    // The result depends on the cents being out of the way while editing: "2500" with a 0 added is
    // 25000, whereas "2,500.00" with a 0 added would still be 2500.
    QTest::newRow("an amount, a digit added at its end") << 2500.0 << "right" << "0" << 25000.0;
    QTest::newRow("an amount, a digit put before it") << 2500.0 << "left" << "1" << 12500.0;
    // Only the trailing zero of the cents may go: "2500.5" with a 5 added gives 2500.55, while
    // "2,500.50" would become 2,500.505.
    QTest::newRow("cents, a digit added at the end") << 2500.5 << "right" << "5" << 2500.55;
    QTest::newRow("an amount, tabbed into, typed over") << 2500.0 << "tab" << "12000" << 12000.0;
    // Nothing is typed, so passing through the box must not round the stored value to the two
    // decimals it shows.
    QTest::newRow("an amount, entered and left") << 33.3333333 << "right" << "" << 33.3333333;
}

// Whatever the place of the click, the digits typed make the amount that is stored, and the
// text being edited is that amount.
void TestUiBase::clickThenType()
{
    QFETCH(double, kept);
    QFETCH(QString, where);
    QFETCH(QString, typed);
    QFETCH(double, value);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // The boxes before and after give Tab somewhere to come from and go to; Qt's tab order follows
    // the order in which the widgets are created.
    auto *before = new StringLineEdit(&window);
    auto *edit = new DoubleLineEdit(&window);
    auto *after = new StringLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(edit);
    layout->addWidget(after);
    edit->setValue(kept);
    window.resize(300, 120);
    window.show();
    // Focus changes and focus-out handling need an active window, so the test waits for it before
    // sending any keys or clicks.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(edit->text(), DoubleLineEdit::formatAmount(kept));
    if (where == QLatin1String("tab")) {
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
    } else {
        // The click lands just inside the left or right edge at half height, which puts the cursor
        // at or near that end of the text.
        const QPoint at(where == QLatin1String("left") ? 2 : edit->width() - 3, edit->height() / 2);
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, at);
    }
    QVERIFY(edit->hasFocus());
    QTest::keyClicks(edit, typed);
    // What is being edited reads as the amount that will be stored.
    double shown = 0.0;
    // Parsing the live text checks it before leaving the box can reformat it. With nothing typed
    // it only has to parse; its digits are not compared, since the stored value may have more
    // decimals than the text.
    QVERIFY(DoubleLineEdit::parseAmount(edit->text(), shown));
    if (!typed.isEmpty())
        QCOMPARE(shown, value);
    // Tab ends the edit by moving the focus, and the stored value and the formatted text are
    // checked only after that.
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(after->hasFocus());
    QCOMPARE(edit->value(), value);
    QCOMPARE(edit->text(), DoubleLineEdit::formatAmount(value));
}

// The box column picks the widget to test; bad is typed first and must be refused, and good is
// typed last to clear the refusal.
void TestUiBase::refusalStaysInView_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("good");
    QTest::newRow("an amount") << "amount" << "12a" << "15";
    QTest::newRow("a date") << "date" << "2015-13-01" << "2015-12-01";
}

// A refused entry is named under its box, in a form layout as on the pages, after the focus
// has moved on, and until the box takes a value.
void TestUiBase::refusalStaysInView()
{
    QFETCH(QString, box);
    QFETCH(QString, bad);
    QFETCH(QString, good);
    QWidget window;
    auto *form = new QFormLayout(&window);
    // This row comes before the amount so that the amount box, too, can be entered by Tab from a
    // neighbour.
    auto *first = new StringLineEdit(&window);
    form->addRow(QStringLiteral("First"), first);
    auto *amount = new DoubleLineEdit(&window);
    auto *date = new StyledDateEdit(&window);
    auto *next = new StringLineEdit(&window);
    form->addRow(QStringLiteral("Amount"), amount);
    form->addRow(QStringLiteral("Date"), date);
    form->addRow(QStringLiteral("Next"), next);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The two pointer types have no common type for the conditional operator, so one side is cast
    // to QWidget and the other converts to it.
    QWidget *edit = box == QLatin1String("amount") ? static_cast<QWidget *>(amount) : date;
    // The label is taken before anything is refused, so it can be compared later with the one the
    // form gives after the note has appeared.
    auto *label = qobject_cast<QLabel *>(form->labelForField(edit));
    QVERIFY(label);

    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, bad);
    QTest::keyClick(edit, Qt::Key_Tab);
    // A refused entry does not hold the person in the box: Tab still moves on.
    QVERIFY(!edit->hasFocus());
    const QString why = refusalnote::shownFor(edit);
    QVERIFY2(why.contains(bad), qPrintable(why));
    auto *note = window.findChild<QLabel *>(QStringLiteral("qvRefusalNote"));
    QVERIFY(note && note->isVisible());
    QCOMPARE(note->text(), why);
    // The note sits under its box, and the box keeps its label and its place in the tab order.
    QVERIFY(note->mapTo(&window, QPoint(0, 0)).y() >= edit->mapTo(&window, QPoint(0, edit->height())).y());
    // Once a note is shown, the form's field is the box's parent widget, which takes the box's
    // place in the row. Looking up the label by the box itself, as above, would no longer find it.
    QCOMPARE(qobject_cast<QLabel *>(form->labelForField(edit->parentWidget())), label);
    // The box is entered again from its neighbour in the tab order: the first text box for the
    // amount, the amount box for the date.
    QWidget *before = box == QLatin1String("amount") ? static_cast<QWidget *>(first) : amount;
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    // The focus may sit on a child of the box, such as an inner line edit, so both cases count.
    // The next Tab goes to whichever widget has it.
    QVERIFY(edit->hasFocus() || edit->isAncestorOf(QApplication::focusWidget()));

    // Entered again and left untouched: the reason stays.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(refusalnote::shownFor(edit), why);
    // A value taken: it goes.
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, good);
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(refusalnote::shownFor(edit).isEmpty());
    // The label found earlier is asked again, so taking a value hides the note, and the pointer
    // must still be valid here.
    QVERIFY(!note->isVisible());
}

// The counts include the empty first item: 14 means a blank and 13 jurisdictions, 17 a blank and
// 16.
void TestUiBase::jurisdictionLists_data()
{
    QTest::addColumn<bool>("nonResident");
    QTest::addColumn<int>("count");
    QTest::newRow("residents") << false << 14;
    QTest::newRow("every return") << true << 17;
}

void TestUiBase::jurisdictionLists()
{
    QFETCH(bool, nonResident);
    QFETCH(int, count);
    CT1ComboBox box;
    if (nonResident)
        box.LoadProvForNonResi();
    else
        box.LoadProvs();
    QCOMPARE(box.count(), count);
    // The first item is blank with data 0, and each later item's data equals its index. Saved
    // selections by number therefore agree with positions in the list.
    QCOMPARE(box.itemData(0).toInt(), 0);
    QVERIFY(box.itemText(0).isEmpty());
    for (int i = 1; i < count; ++i)
        QCOMPARE(box.itemData(i).toInt(), i);
    QCOMPARE(box.GetCurSelData(), 0);
    QVERIFY(box.SetCurSelData(9));
    QCOMPARE(box.currentText(), QStringLiteral("Ontario"));
    QCOMPARE(box.GetCurSelData(), 9);
    // The shorter list ends at 13 and the longer at 16, so 15 can be selected only in the longer
    // one; the return value tells which.
    QCOMPARE(box.SetCurSelData(15), nonResident);
    QVERIFY(!box.SetCurSelData(99));
    // A selection that fails leaves the current one alone: after 15 and 99 the shorter list still
    // stands at 9, while the longer keeps the 15 it accepted.
    QCOMPARE(box.GetCurSelData(), nonResident ? 15 : 9);
}

// Loads the picker for jurisdiction 9 with different search texts and checks which forms come
// back. The form type of an item is held in its Qt::UserRole data.
void TestUiBase::formPicker()
{
    CT1ComboBox box;
    box.LoadTaxForms(1, {9}, CString(QStringLiteral("schedule")));
    QVERIFY(box.count() > 3);
    QList<int> types;
    for (int i = 0; i < box.count(); ++i) {
        const int type = box.itemData(i, Qt::UserRole).toInt();
        types << type;
        const GlobalFormInfo *info = GetFormInfo(type);
        QVERIFY(info);
        // Provincial forms only of the return's jurisdictions.
        QVERIFY(!info->provincial || info->province == 9);
    }
    QVERIFY(!types.contains(93));
    // The T1, which every return holds, is listed only by an entry of its own.
    for (int i = 0; i < box.count(); ++i)
        if (box.itemData(i, Qt::UserRole).toInt() == 1)
            QVERIFY2(box.itemText(i).contains(QLatin1String(": ")), qPrintable(box.itemText(i)));
    // The box is emptied between loads so that the next checks see the items of one search only.
    box.clear();
    box.LoadTaxForms(1, {9}, CString());
    for (int i = 0; i < box.count(); ++i)
        QVERIFY(box.itemData(i, Qt::UserRole).toInt() != 1);
    box.clear();
    box.LoadTaxForms(1, {9}, CString(QStringLiteral("no form has this name")));
    // A search without a match leaves the list empty; it does not fall back to the full list.
    QCOMPARE(box.count(), 0);
}

// A formType of 0 means no form has to be found, an empty entry means the item need not name one,
// and a notFound of 0 skips the check for an absent form.
void TestUiBase::formPickerFindsEntries_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("province");
    QTest::addColumn<int>("formType");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("notFound");

    // Words a preparer types find the form whose page holds the entry; the item names the entry.
    QTest::newRow("seniors' transit credit") << "transit" << 9 << 25 << "public transit" << 0;
    QTest::newRow("words in any order, no apostrophe") << "transit seniors" << 9 << 25 << "Seniors' public transit" << 0;
    QTest::newRow("CRB, on the T1") << "recovery" << 9 << 1 << "Canada recovery benefit" << 0;
    QTest::newRow("CRB repayment: both words in one entry") << "recovery repayment" << 9 << 1
                                                             << "Canada recovery benefit repayment" << 0;
    QTest::newRow("a word begun") << "RECOV" << 9 << 1 << "Canada recovery benefit" << 0;
    QTest::newRow("infirm spouse answer") << "infirm spouse" << 9 << 1 << "Infirm spouse" << 0;
    QTest::newRow("infirm dependants") << "infirm" << 9 << 6 << "infirm dependants" << 0;
    // A provincial entry only where its jurisdiction's forms are loaded.
    QTest::newRow("transit outside Ontario") << "transit" << 2 << 0 << "" << 25;
    // A word is looked for where a word begins: "9" is Schedule 9, not a 2019 or a 29.
    QTest::newRow("number as a word") << "schedule 9" << 9 << 9 << "" << 0;
}

// Loads the picker with the typed words and checks the expected form, the absent form and then the
// text of every item. The words go unescaped into a regular expression, so a row should hold plain
// words separated by single blanks.
void TestUiBase::formPickerFindsEntries()
{
    QFETCH(QString, typed);
    QFETCH(int, province);
    QFETCH(int, formType);
    QFETCH(QString, entry);
    QFETCH(int, notFound);
    CT1ComboBox box;
    box.LoadTaxForms(1, {province}, CString(typed));
    // The texts are gathered once, both for the failure messages and for the word check at the
    // end.
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    if (formType > 0) {
        // findData() searches Qt::UserRole by default, the role that holds the form type.
        const int index = box.findData(formType);
        QVERIFY2(index >= 0, qPrintable(items.join(QLatin1Char('|'))));
        const QString text = box.itemText(index);
        QVERIFY2(text.startsWith(QString::fromUtf8(GetFormShortName(formType))), qPrintable(text));
        if (!entry.isEmpty())
            QVERIFY2(text.contains(QStringLiteral(": ")) && text.contains(entry, Qt::CaseInsensitive), qPrintable(text));
    }
    if (notFound > 0)
        QVERIFY2(box.findData(notFound) < 0, qPrintable(items.join(QLatin1Char('|'))));
    // Every item holds each word where a word begins, in its name and title or in the entry named.
    for (const QString &item : qAsConst(items))
        for (const QString &word : typed.split(QLatin1Char(' ')))
            QVERIFY2(item.contains(QRegularExpression(QStringLiteral("\\b") + word, QRegularExpression::CaseInsensitiveOption)),
                     qPrintable(item));
}

// Checks that values set from code are stored without the change signals a person's edit would
// give, so filling a page does not look like editing it.
void TestUiBase::dateAndTextAndFlag()
{
    StyledDateEdit date;
    // A new box has no date: dateValue() is invalid until one is set, and setting an invalid date
    // brings that state back.
    QVERIFY(!date.dateValue().isValid());
    QSignalSpy dateChanged(&date, &QDateEdit::dateChanged);
    date.setDateValue(QDate(1980, 5, 1));
    QCOMPARE(date.dateValue(), QDate(1980, 5, 1));
    QCOMPARE(date.text(), QStringLiteral("1980/05/01"));
    date.setDateValue(QDate());
    QVERIFY(!date.dateValue().isValid());
    // The spy was in place before both calls, so neither setting nor clearing the date may emit
    // dateChanged.
    QCOMPARE(dateChanged.count(), 0);

    StringLineEdit text;
    text.setText(QStringLiteral("  Côté "));
    // The outer blanks go when editing finishes, not in setText(), so the signal is emitted by
    // hand. Text and value must then agree.
    emit text.editingFinished();
    QCOMPARE(text.text(), QStringLiteral("Côté"));
    QCOMPARE(text.value(), QStringLiteral("Côté"));

    StyledCheckBox box;
    QCOMPARE(box.focusPolicy(), Qt::StrongFocus);
    QSignalSpy toggled(&box, &QCheckBox::toggled);
    box.setValue(true);
    QVERIFY(box.isChecked());
    // setValue() changes the check mark without emitting toggled, which QCheckBox::setChecked()
    // would do.
    QCOMPARE(toggled.count(), 0);
}

namespace {

// A small dialog: a name and OK / Cancel.
struct NameDialog : QDialog
{
    NameDialog()
    {
        setWindowTitle(QStringLiteral("Name"));
        auto *layout = new QVBoxLayout(this);
        edit = new StringLineEdit(this);
        // The script in scriptedDialogIsDriven() finds the field by this object name, so the two
        // must be changed together.
        edit->setObjectName(QStringLiteral("fld_name"));
        buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        layout->addWidget(edit);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
    StringLineEdit *edit;
    QDialogButtonBox *buttons;
};

} // namespace

// The handler's callback gets the dialog during gRunDialog(), types a name and clicks OK. The test
// then checks the code returned, the field and the handler's record of the call.
void TestUiBase::scriptedDialogIsDriven()
{
    ScriptedDialogHandler handler;
    handler.onDialog([](QDialog *d) {
        auto *edit = d->findChild<StringLineEdit *>(QStringLiteral("fld_name"));
        QTest::keyClicks(edit, QStringLiteral("Ann Lee"));
        QTest::mouseClick(d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        // FromDialog leaves the answer to the dialog itself: the click on OK ran accept(), so the
        // result is Accepted.
        return ScriptedDialogHandler::FromDialog;
    });
    NameDialog dialog;
    QCOMPARE(gRunDialog(&dialog), int(QDialog::Accepted));
    QCOMPARE(dialog.edit->value(), QStringLiteral("Ann Lee"));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(handler.count(), 1);
    QCOMPARE(handler.lastRecord().title, QStringLiteral("Name"));
    QCOMPARE(handler.lastRecord().answer, int(QDialog::Accepted));
}

// Without a script or a prepared answer a dialog counts as rejected, so a test that forgets one
// does not go on as if OK had been pressed.
void TestUiBase::unscriptedDialogIsRejected()
{
    // The inner scope ends the handler's life; its destructor has to put back whatever was
    // installed before, which the last line checks.
    DialogHandler *before = DialogHandler::installed();
    {
        ScriptedDialogHandler handler;
        QCOMPARE(DialogHandler::installed(), &handler);
        NameDialog dialog;
        QCOMPARE(gRunDialog(&dialog), int(QDialog::Rejected));
        // A prepared answer stands in for the buttons: nothing is clicked, yet both the return
        // value and the dialog's own result() become Accepted.
        handler.answerDialog(QDialog::Accepted);
        QCOMPARE(gRunDialog(&dialog), int(QDialog::Accepted));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(DialogHandler::installed(), before);
}

// File, folder and colour choosers go through the same handler. Those without a prepared answer
// return an empty string or an invalid colour, as if cancelled.
void TestUiBase::choosers()
{
    ScriptedDialogHandler handler;
    handler.answerFile(QStringLiteral("/tmp/a.r20"));
    QCOMPARE(gGetOpenFileName(nullptr, QStringLiteral("Open Return File"), QStringLiteral("/tmp"),
                              QStringLiteral("*.r20")),
             QStringLiteral("/tmp/a.r20"));
    QCOMPARE(handler.lastRecord().kind, ScriptedDialogHandler::Record::OpenFile);
    QCOMPARE(handler.lastRecord().dir, QStringLiteral("/tmp"));
    QVERIFY(gGetSaveFileName(nullptr, QStringLiteral("Save"), QStringLiteral("/tmp/x.r20"), QString()).isEmpty());
    QCOMPARE(handler.lastRecord().kind, ScriptedDialogHandler::Record::SaveFile);
    QVERIFY(gGetExistingDirectory(nullptr, QStringLiteral("Folder"), QStringLiteral("/tmp")).isEmpty());
    handler.answerColor(QColor(QStringLiteral("#102030")));
    QCOMPARE(gGetColor().name(), QStringLiteral("#102030"));
    // The prepared colour was used up by the call before, so this one gets none.
    QVERIFY(!gGetColor().isValid());
    // Every call is recorded, answered or not: one open, one save, one folder and two colours make
    // five.
    QCOMPARE(handler.count(), 5);
}


void TestUiBase::dateBoxReadsTypedDates_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("leave"); // how the box is left: Enter or Tab
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("refused");
    // This must equal the date dateBoxReadsTypedDates() sets at the start, since refused rows
    // expect it to remain.
    const QDate kept(1970, 1, 1);
    const QDate march2(1984, 3, 2);
    QTest::newRow("slashes, as the box shows") << "1984/03/02" << int(Qt::Key_Return) << march2 << false;
    QTest::newRow("hyphens") << "1984-03-02" << int(Qt::Key_Return) << march2 << false;
    QTest::newRow("eight digits, left by Tab") << "19840302" << int(Qt::Key_Tab) << march2 << false;
    // 03/02/1984 could be 3 February or 2 March; the row settles that the month comes first,
    // giving 2 March.
    QTest::newRow("year last, month first as the box shows") << "03/02/1984" << int(Qt::Key_Return) << march2 << false;
    QTest::newRow("no month 13") << "2015-13" << int(Qt::Key_Return) << kept << true;
    QTest::newRow("no 30 February") << "1984-02-30" << int(Qt::Key_Tab) << kept << true;
    // This is a real calendar date, so it is refused for lying before the box's range, not for its
    // form.
    QTest::newRow("before the box's dates") << "1899-12-31" << int(Qt::Key_Return) << kept << true;
}

// A date is typed whole and read as it is written, or refused with the reason while the box
// keeps its date.
void TestUiBase::dateBoxReadsTypedDates()
{
    QFETCH(QString, typed);
    QFETCH(int, leave);
    QFETCH(QDate, date);
    QFETCH(bool, refused);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new StyledDateEdit(&window);
    auto *next = new StringLineEdit(&window);
    layout->addWidget(box);
    layout->addWidget(next);
    box->setDateValue(QDate(1970, 1, 1));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The spies are attached after the starting date is set, so they hold only what the typing and
    // leaving cause.
    QSignalSpy changed(box, &QDateEdit::dateChanged);
    QSignalSpy refusal(box, &StyledDateEdit::dateRefused);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, typed);
    // Until the box is left, the keys are kept as raw text apart from the date, which still reads
    // 1970-01-01 on the next line.
    QCOMPARE(box->typedText(), typed);
    QCOMPARE(box->dateValue(), QDate(1970, 1, 1)); // nothing taken before the text is whole
    QTest::keyClick(box, Qt::Key(leave));
    QCOMPARE(box->dateValue(), date);
    // (Enter repeats the box's date as a spin box does; no other date is ever announced.)
    if (!refused)
        QVERIFY(changed.count() >= 1);
    // For a refused row the expected date is the kept one, so a repeat of it passes but a
    // half-read date does not.
    for (const QList<QVariant> &signal : qAsConst(changed))
        QCOMPARE(signal.value(0).toDate(), date);
    QCOMPARE(refusal.count(), refused ? 1 : 0);
    QCOMPARE(box->refusal().isEmpty(), !refused);
    if (refused) {
        QVERIFY(box->refusal().contains(typed));
        QCOMPARE(box->toolTip(), box->refusal());
        QCOMPARE(box->text(), QStringLiteral("1970/01/01"));
    }
    // Escape drops a text being typed.
    box->setFocus(Qt::TabFocusReason);
    // Rows left by Tab have lost the focus, so it was given back first; "2001" alone is an
    // unfinished date.
    QTest::keyClicks(box, QStringLiteral("2001"));
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(box->typedText().isEmpty());
    // The comparison is with this row's outcome, 1984-03-02 or the kept 1970-01-01, so Escape may
    // not go back past it.
    QCOMPARE(box->dateValue(), date);
}

// The names double as object names: the test finds the widget with findChild(), so they must match
// those set there.
void TestUiBase::wheelScrollsUnfocusedBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("province choice") << "province";
    QTest::newRow("spin box") << "count";
    QTest::newRow("date box") << "date";
}

// A wheel turn over a box the person has not clicked into or tabbed to scrolls the page and
// leaves the box as it was; once the box has the focus, the wheel turns its value.
void TestUiBase::wheelScrollsUnfocusedBoxes()
{
    QFETCH(QString, box);
    QScrollArea area;
    area.resize(400, 200);
    // The page is made without a parent; setWidget() below hands it to the scroll area, which
    // deletes it together with the boxes on it.
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *other = new StringLineEdit(page);
    layout->addWidget(other);
    auto *province = new CT1ComboBox(page);
    province->setObjectName(QStringLiteral("province"));
    province->LoadProvs();
    province->SetCurSelData(9);
    layout->addWidget(province);
    auto *count = new QSpinBox(page);
    count->setObjectName(QStringLiteral("count"));
    count->setValue(5);
    layout->addWidget(count);
    auto *date = new StyledDateEdit(page);
    date->setObjectName(QStringLiteral("date"));
    date->setDateValue(QDate(1984, 3, 2));
    layout->addWidget(date);
    // The spacing makes the page far taller than the 200-pixel area, so there is something to
    // scroll.
    layout->addSpacing(2000);
    area.setWidget(page);
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    // Reads the value of the box under test as a QVariant, so one comparison serves a number and a
    // date alike.
    auto value = [&]() -> QVariant {
        if (box == QLatin1String("province"))
            return province->currentData();
        if (box == QLatin1String("count"))
            return count->value();
        return date->dateValue();
    };
    QWidget *w = page->findChild<QWidget *>(box);
    QVERIFY(w);
    // Qt's own default for combo and spin boxes is WheelFocus, by which the wheel itself would
    // give the box the focus. StrongFocus leaves that to Tab and clicks.
    QCOMPARE(w->focusPolicy(), Qt::StrongFocus);
    // The focus is put elsewhere first; a box that held it would be entitled to the wheel.
    other->setFocus();
    const QVariant before = value();
    QCOMPARE(area.verticalScrollBar()->value(), 0);

    turnWheel(w);
    QCOMPARE(value(), before);
    QVERIFY(area.verticalScrollBar()->value() > 0);
    QVERIFY(!w->hasFocus());

    // Clicked into (or tabbed to): the wheel is the person's choice.
    area.verticalScrollBar()->setValue(0);
    w->setFocus(Qt::TabFocusReason);
    QVERIFY(w->hasFocus());
    turnWheel(w);
    // Only a change is asked for, not its direction. The starting values lie inside their ranges,
    // so a step either way would show.
    QVERIFY(value() != before);
}

// Tab leaves a date box whose date was typed, as it leaves any other box; a wheel turned over it
// afterwards leaves the date as typed.
void TestUiBase::tabLeavesTypedDateBox()
{
    QScrollArea area;
    area.resize(400, 200);
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *date = new StyledDateEdit(page);
    auto *next = new StringLineEdit(page);
    layout->addWidget(date);
    layout->addWidget(next);
    layout->addSpacing(2000);
    area.setWidget(page);
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    // The first pass types a whole date and the second types nothing, so Tab is checked with and
    // without pending text. Both must end on the same date.
    for (const QString &typed : {QStringLiteral("1982/11/20"), QString()}) {
        date->setDateValue(QDate(1982, 11, 20));
        date->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(date, typed);
        QTest::keyClick(date, Qt::Key_Tab);
        QVERIFY2(next->hasFocus(), qPrintable(typed));
        // The focus is on the next box by now, so this turn must not step the date.
        turnWheel(date);
        QCOMPARE(date->dateValue(), QDate(1982, 11, 20));
    }
}

// The class with Q_OBJECT is defined in this .cpp file, so the generated moc file has to be
// included after it for the slots to be found and linked.
QV_TEST_WIDGETS_MAIN(TestUiBase)
#include "tst_uibase.moc"
