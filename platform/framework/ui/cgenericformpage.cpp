#include "cgenericformpage.h"
#include "ui_cgenericformpage.h"

#include "choicebox.h"
#include "choicelists.h"
#include "crowtableeditor.h"
#include "ctaxdata_form.h"
#include "doublelineedit.h"
#include "fieldlabel.h"
#include "fieldrules.h"
#include "fieldsources.h"
#include "globalformsinfo.h"
#include "numberlineedit.h"
#include "rowtotals.h"
#include "styledcheckbox.h"
#include "stringlineedit.h"
#include "taxdata_provtax.h"
#include "taxdata_provwizard.h"
#include "taxhelpers.h"
#include "typeddate.h"
#include "typednumber.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>

#include "myevent.h"
#include "refusalnote.h"

namespace {

// The most rows one page of a form shows.
constexpr int kRowsPerPage = 40;

bool shown(const FieldDesc &d)
{
    return !(d.flags & FF_Internal);
}

// A table that is no longer offered keeps showing while it holds rows an earlier version kept,
// so that the preparer can see them, move them where they count, and remove them.
bool shown(const CTaxData_Form *form, int i)
{
    const FieldDesc &d = form->schema().at(i);
    if (shown(d))
        return true;
    return d.kind == FieldKind::Rows && !(d.flags & FF_Calc)
           && !static_cast<const CRowListField *>(form->fieldPtr(i))->isEmpty();
}

// The title of an object's single page: the slip's, note's or interview object's name, else the
// form's short name. The form library's classes tell the kinds apart by their names.
QString pageTitle(const CTaxData_Form *form)
{
    const QByteArray cls = form->schema().className();
    const int type = form->formType();
    if (cls.startsWith("CSlipData_") || cls.startsWith("TaxData_Slip_"))
        return QString::fromUtf8(GetSlipName(type));
    if (cls.contains("TaxNote"))
        return CGenericFormPage::tr("Note");
    if (cls.contains("Wiz") || cls == "TaxData_LastYearAmounts" || cls == "TaxData_RRSPContrib")
        return QString::fromUtf8(GetTaxWizardName(type));
    return QString::fromUtf8(GetFormShortName(type));
}

int makeGenericPages(CTaxData_Form *form, QWidget *parent, QList<QWidget *> &pages)
{
    if (!form)
        return 0;
    const QList<CGenericFormPage::Section> sections = CGenericFormPage::sectionsOf(form);
    if (sections.size() == 1) {
        pages.append(new CGenericFormPage(form, pageTitle(form), sections.first().fields, parent));
        return 1;
    }
    int part = 0;
    for (const CGenericFormPage::Section &s : sections) {
        ++part;
        const QString title = s.title.isEmpty() ? QStringLiteral("%1 (%2)").arg(pageTitle(form)).arg(part) : s.title;
        pages.append(new CGenericFormPage(form, title, s.fields, parent));
    }
    return sections.size();
}

QVector<int> allShown(const CTaxData_Form *form)
{
    QVector<int> all;
    if (form)
        for (int i = 0; i < form->schema().count(); ++i)
            if (shown(form, i))
                all.append(i);
    return all;
}

// A field the person cannot type into looks so: it takes the page's background instead of an
// entry's, is passed over by Tab, and its tool tip tells where its value comes from.
void showReadOnly(QLineEdit *edit, bool readOnly, const QString &why)
{
    const QVariant was = edit->property("qvLooksReadOnly");
    if (was.isValid() && was.toBool() == readOnly)
        return;
    edit->setProperty("qvLooksReadOnly", readOnly);
    edit->setReadOnly(readOnly);
    edit->setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
    QPalette p = edit->palette();
    const QPalette page = edit->parentWidget() ? edit->parentWidget()->palette() : QPalette();
    p.setColor(QPalette::Base, readOnly ? page.color(QPalette::Window) : page.color(QPalette::Base));
    edit->setPalette(p);
    if (readOnly)
        edit->setToolTip(why);
    else if (was.isValid())
        edit->setToolTip(QString());
}

QString summaryOf(const CTaxData_Form *form, int index)
{
    const auto *amounts = static_cast<const CJurisdictionAmounts *>(form->fieldPtr(index));
    return DoubleLineEdit::formatAmount(amounts->total());
}

// The sections of the T1 by line number; fields without a line before the first line belong to
// the identification, those after it to "Other information".
struct LineSection
{
    int from;
    int to;
    const char *title;
};

const LineSection kT1Sections[] = {
    {10000, 15099, QT_TRANSLATE_NOOP("CGenericFormPage", "Total income")},
    {15100, 23699, QT_TRANSLATE_NOOP("CGenericFormPage", "Net income")},
    {23700, 26099, QT_TRANSLATE_NOOP("CGenericFormPage", "Taxable income")},
    {30000, 40499, QT_TRANSLATE_NOOP("CGenericFormPage", "Federal tax")},
    {40500, 48599, QT_TRANSLATE_NOOP("CGenericFormPage", "Refund or balance owing")},
};

// T1 entries without a line of their own, shown just before the line that takes them.
struct ShownWith
{
    const char *key;
    const char *lineKey;
};

const ShownWith kT1ShownWith[] = {
    {"homeBuyersAmount", "line31270"},
    {"adoptionExpenses", "line31300"},
    {"otherEmploymentIncome", "line10400"},
    {"interestExtra", "line12100"},
    {"otherCapitalGains", "line12700"},
    {"otherIncomeEntered", "line13000"},
    {"businessBase", "line13500"},
    {"duesNotOnSlips", "line21200"},
    {"movingBase", "line21900"},
    {"spouseInfirm", "line30300"},
};

// The parts of a 428 begin at these fields.
struct KeySection
{
    const char *firstKey;
    const char *title;
};

const KeySection k428Sections[] = {
    {"taxableIncome", QT_TRANSLATE_NOOP("CGenericFormPage", "Part A - Tax on taxable income")},
    {"basicPersonalAmount", QT_TRANSLATE_NOOP("CGenericFormPage", "Part B - Non-refundable tax credits")},
    {"dividendCredit", QT_TRANSLATE_NOOP("CGenericFormPage", "Part C - Net tax")},
    {"refundableCredits", QT_TRANSLATE_NOOP("CGenericFormPage", "Credits and benefits")},
};

// T1 lines carried from a schedule or statement, and the form they come from: the line's
// "go to form" button asks the view to open it.
struct CarriedLine
{
    int line;
    int formType;
};

const CarriedLine kT1CarriedLines[] = {
    {12100, 5},   {12600, 12},  {12700, 4},   {13500, 125}, {13900, 131}, {14100, 21},
    {14300, 51},  {20800, 7},   {22200, 150}, {30300, 6},   {30400, 6},   {32300, 11},
    {32600, 3},   {34900, 9},   {40500, 35},  {45300, 119},
};

int carriedFrom(const CTaxData_Form *form, const FieldDesc &d)
{
    if (form->formType() == 1 && d.line > 0)
        for (const CarriedLine &c : kT1CarriedLines)
            if (c.line == d.line)
                return c.formType;
    return fieldsources::of(form->formType(), d.key).formType;
}

// The requests a page offers as buttons, on the page that shows the field named.
struct PageRequest
{
    int formType;
    const char *key;
    int event;
    const char *text;
};

// Fields that a command of the return sets, not the page: shown read-only with the command's
// button beside them.
const PageRequest kFieldCommands[] = {
    {1, "provinceOfResidence", EvtChangeTaxProvince, QT_TRANSLATE_NOOP("CGenericFormPage", "Change the tax province...")},
};

const PageRequest *fieldCommand(const CTaxData_Form *form, const FieldDesc &d)
{
    for (const PageRequest &c : kFieldCommands)
        if (c.formType == form->formType() && qstrcmp(c.key, d.key) == 0)
            return &c;
    return nullptr;
}

const PageRequest kPageRequests[] = {
    {1, "careOf", EvtCopyMailingAddress, QT_TRANSLATE_NOOP("CGenericFormPage", "Copy the mailing address to the spouse's return")},
    {1, "preparerEfileNumber", EvtPreparerInfo, QT_TRANSLATE_NOOP("CGenericFormPage", "Fill in the preparer's details")},
    {117, "repName", EvtT1013Representative, QT_TRANSLATE_NOOP("CGenericFormPage", "Fill in the representative's details")},
};

bool is428(int formType)
{
    const GlobalFormInfo *info = GetFormInfo(formType);
    return info && info->provincial && QByteArray(info->shortName).endsWith("428");
}

bool provincialFields(const CTaxData_Form *form, QVector<int> &fields)
{
    if (qstrcmp(form->schema().className(), "TaxData_ProvTax") != 0)
        return false;
    const GlobalFormInfo *info = GetFormInfo(form->formType());
    fields = TaxData_ProvTax::pageFields(info ? info->shortName : nullptr);
    return true;
}

} // namespace

QList<CGenericFormPage::Section> CGenericFormPage::sectionsOf(const CTaxData_Form *form)
{
    QList<Section> out;
    if (!form)
        return out;
    const FormSchema &s = form->schema();
    if (form->formType() == 1 && s.indexOf(QStringLiteral("line15000")) >= 0) {
        const int n = int(sizeof kT1Sections / sizeof kT1Sections[0]);
        Section ident{tr("Identification"), {}};
        QVector<Section> byLine(n);
        for (int k = 0; k < n; ++k)
            byLine[k].title = tr(kT1Sections[k].title);
        Section other{tr("Other information"), {}};
        bool seenLine = false;
        // The entries and their lines by index, found once rather than for every field.
        QVector<QPair<int, int>> shownWith;
        for (const ShownWith &w : kT1ShownWith)
            shownWith.append({s.indexOf(QLatin1String(w.key)), s.indexOf(QLatin1String(w.lineKey))});
        auto placedWith = [&shownWith](int i, bool entry) {
            for (const QPair<int, int> &w : qAsConst(shownWith))
                if ((entry ? w.first : w.second) == i)
                    return entry ? w.second : w.first;
            return -1;
        };
        for (int i = 0; i < s.count(); ++i) {
            const FieldDesc &d = s.at(i);
            if (!shown(d) || placedWith(i, true) >= 0)
                continue;
            int k = -1;
            for (int j = 0; j < n && d.line > 0; ++j)
                if (d.line >= kT1Sections[j].from && d.line <= kT1Sections[j].to)
                    k = j;
            if (k >= 0) {
                seenLine = true;
                const int entry = placedWith(i, false);
                if (entry >= 0 && shown(s.at(entry)))
                    byLine[k].fields.append(entry);
                byLine[k].fields.append(i);
            } else if (!seenLine) {
                ident.fields.append(i);
            } else {
                other.fields.append(i);
            }
        }
        out.append(ident);
        for (const Section &sec : byLine)
            out.append(sec);
        out.append(other);
    } else if (is428(form->formType()) && s.indexOf(QLatin1String(k428Sections[0].firstKey)) == 0) {
        // The fields in the order of the form's lines (a shared table gives them), each part
        // beginning at its first field.
        QVector<int> order;
        if (!provincialFields(form, order))
            for (int i = 0; i < s.count(); ++i)
                order.append(i);
        const int n = int(sizeof k428Sections / sizeof k428Sections[0]);
        int k = -1;
        for (int i : qAsConst(order)) {
            for (int j = k + 1; j < n; ++j)
                if (s.indexOf(QLatin1String(k428Sections[j].firstKey)) == i) {
                    k = j;
                    out.append(Section{tr(k428Sections[j].title), {}});
                }
            if (shown(s.at(i)) && !out.isEmpty())
                out.last().fields.append(i);
        }
    } else if (QVector<int> own; provincialFields(form, own)) {
        out.append(Section{QString(), own});
    } else if (const auto *interview = dynamic_cast<const TaxData_ProvWizard *>(form)) {
        out.append(Section{QString(), interview->pageFields()});
    } else {
        out.append(Section{QString(), allShown(form)});
    }
    for (int i = out.size() - 1; i >= 0 && out.size() > 1; --i)
        if (out.at(i).fields.isEmpty())
            out.removeAt(i);
    // A long section is cut into pages of at most kRowsPerPage rows, so that a page opens
    // quickly and is read without endless scrolling.
    QList<Section> cut;
    for (const Section &sec : qAsConst(out)) {
        const int parts = (sec.fields.size() + kRowsPerPage - 1) / kRowsPerPage;
        if (parts <= 1) {
            cut.append(sec);
            continue;
        }
        for (int p = 0; p < parts; ++p) {
            Section part;
            part.title = sec.title.isEmpty() ? QString() : QStringLiteral("%1 (%2)").arg(sec.title).arg(p + 1);
            part.fields = sec.fields.mid(p * kRowsPerPage, kRowsPerPage);
            cut.append(part);
        }
    }
    return cut;
}

CGenericFormPage::CGenericFormPage(CTaxData_Form *form, const QString &title, QWidget *parent)
    : CGenericFormPage(form, title, allShown(form), parent)
{
    ensureBuilt();
}

CGenericFormPage::CGenericFormPage(CTaxData_Form *form, const QString &title,
                                   const QVector<int> &fields, QWidget *parent)
    : BaseTaxPage(form, title, parent), ui(new Ui::CGenericFormPage)
{
    ui->setupUi(this);
    m_fields = fields;
}

void CGenericFormPage::ensureBuilt()
{
    if (m_built)
        return;
    m_built = true;
    // The rows are made while their host is hidden and shown with it at once. Added to a shown
    // host, each would be shown later on its own, and every such show asks the display where
    // the pointer is: hundreds of round trips to the display on a long page.
    QWidget *host = ui->fieldsHost;
    const bool hostShown = host->isVisible();
    if (hostShown)
        host->hide();
    // The title too: a page never shown is never measured (a long form has many).
    ui->lblTitle->setText(BaseTaxPage::getTitle());
    buildRows(m_fields);
    syncData();
    // What was refused before the page was left is named again beside its field.
    if (CTaxData_Form *f = form())
        for (const CTaxData_Form::RefusedEntry &e : f->refusedEntries())
            if (e.row < 0)
                if (QWidget *editor = m_editors.value(f->schema().indexOf(e.key)))
                    refusalnote::show(editor, e.reason);
    if (hostShown)
        host->show();
}

void CGenericFormPage::showEvent(QShowEvent *event)
{
    ensureBuilt();
    BaseTaxPage::showEvent(event);
}

CGenericFormPage::~CGenericFormPage()
{
    delete ui;
}

void CGenericFormPage::install()
{
    CTaxData_Form::setPageFactory(makeGenericPages);
}

void CGenericFormPage::buildRows(const QVector<int> &fields)
{
    CTaxData_Form *f = form();
    if (!f)
        return;
    const FormSchema &s = f->schema();
    for (int i : fields) {
        if (i < 0 || i >= s.count())
            continue;
        const FieldDesc &d = s.at(i);
        if (!shown(f, i))
            continue;
        const QString label = d.line > 0 ? QStringLiteral("%1  %2").arg(d.line).arg(tr(d.label))
                                         : tr(d.label);
        const PageRequest *command = fieldCommand(f, d);
        const bool computed = (d.flags & (FF_Calc | FF_Spouse)) || command;
        const QString why = computed ? readOnlyReason(f->formType(), d, command != nullptr) : QString();
        const ChoiceList list = choicelists::listOf(d);
        const bool listed = list != ChoiceList::None && (d.kind == FieldKind::Int || d.kind == FieldKind::Text);
        QWidget *editor = nullptr;
        if (d.kind == FieldKind::Rows) {
            // A repeating part: its table under its label, the whole width of the page.
            auto *table = new CRowTableEditor(f, i, computed, ui->fieldsHost);
            table->setObjectName(QStringLiteral("fld_") + QString::fromLatin1(d.key));
            connect(table, &CRowTableEditor::committed, this, [this, i]() { announce(i); });
            // The table's headings name the columns: the label's note of the row's parts goes.
            const int note = label.indexOf(QLatin1String(" ("));
            auto *lbl = new QLabel(note > 0 ? label.left(note) : label, ui->fieldsHost);
            lbl->setWordWrap(true);
            lbl->setBuddy(table->view());
            ui->formLayout->addRow(lbl);
            ui->formLayout->addRow(table);
            m_editors.insert(i, table);
            m_tables.append(table);
            m_order.append(i);
            continue;
        }
        if (d.kind == FieldKind::Bool || (listed && choicelists::isCheckBox(list))) {
            auto *box = new StyledCheckBox(ui->fieldsHost);
            connect(box, &QCheckBox::toggled, this, [this, i](bool on) { takeFlag(i, on); });
            box->setEnabled(!computed);
            box->setToolTip(why);
            editor = box;
        } else if (listed) {
            auto *box = new ChoiceBox(ui->fieldsHost);
            box->setFocusPolicy(Qt::StrongFocus);
            for (const choicelists::Choice &c : choicelists::choices(list))
                box->addItem(c.name, c.value);
            box->setEnabled(!computed);
            box->setToolTip(why);
            box->setProperty("qvComputed", computed);
            connect(box, QOverload<int>::of(&QComboBox::activated), this,
                    [this, i, box](int at) { takeChoice(i, box->itemData(at)); });
            editor = box;
        } else {
            QLineEdit *edit;
            const bool readOnly = computed || d.kind == FieldKind::Rows
                || d.kind == FieldKind::ProvAmounts;
            // Months are whole numbers, typed and shown as such whatever they are kept as.
            if (d.kind == FieldKind::Amount && !qvIsMonthsField(s, d))
                edit = new DoubleLineEdit(ui->fieldsHost);
            else if (d.kind == FieldKind::Text)
                edit = new StringLineEdit(ui->fieldsHost);
            else if (d.kind == FieldKind::Int || d.kind == FieldKind::Amount)
                edit = new NumberLineEdit(ui->fieldsHost);
            else
                edit = new QLineEdit(ui->fieldsHost);
            if (rowtotals::isRowTotal(f, i))
                m_rowTotals.insert(i);
            // A field the form works as it stands is read-only until it no longer does.
            const QString worked = readOnly || rowtotals::isRowTotal(f, i) ? QString() : f->workedFrom(i);
            showReadOnly(edit, readOnly || !worked.isEmpty(),
                         computed ? why : !worked.isEmpty() ? worked : readOnlyReason(f->formType(), d, false));
            if (d.kind == FieldKind::Int || d.kind == FieldKind::ProvAmounts || qvIsMonthsField(s, d))
                edit->setAlignment(Qt::AlignRight);
            if (d.kind == FieldKind::Date)
                edit->setPlaceholderText(QStringLiteral("yyyy-MM-dd"));
            if (!readOnly) {
                if (!m_rowTotals.contains(i))
                    m_typeable.insert(i);
                // An amount cell checks what is typed itself, before the page takes it.
                if (auto *amount = qobject_cast<DoubleLineEdit *>(edit)) {
                    connect(amount, &DoubleLineEdit::amountRefused, this,
                            [this, i](const QString &typed) { keepRefusal(i, DoubleLineEdit::refusalMessage(typed)); });
                    connect(amount, &DoubleLineEdit::amountTyped, this, [this, i]() { keepRefusal(i, QString()); });
                }
                connect(edit, &QLineEdit::editingFinished, this, [this, i]() { takeText(i, true); });
            }
            editor = edit;
        }
        editor->setObjectName(QStringLiteral("fld_") + QString::fromLatin1(d.key));
        // A long label wraps rather than pushing the value out of sight: the value is what the
        // preparer reads and types, so its cell keeps a readable width.
        editor->setMinimumWidth(editor->fontMetrics().averageCharWidth() * 20);
        // Its width is fixed, so its text is wrapped once, not again for every width the
        // layout tries and every time it is painted (which costs most of a long page's time).
        auto *lbl = new FieldLabel(label, ui->fieldsHost->fontMetrics().averageCharWidth() * 48, ui->fieldsHost);
        lbl->setToolTip(why.isEmpty() ? label : label + QLatin1Char('\n') + why);
        lbl->setBuddy(editor);
        // A figure entered on another form: the button beside it goes there.
        const int from = computed && !command ? carriedFrom(f, d) : 0;
        if (from || command) {
            auto *cell = new QWidget(ui->fieldsHost);
            auto *row = new QHBoxLayout(cell);
            row->setContentsMargins(0, 0, 0, 0);
            editor->setParent(cell);
            row->addWidget(editor, 1);
            if (from) {
                auto *go = new QToolButton(cell);
                go->setObjectName(QStringLiteral("go_") + QString::fromLatin1(d.key));
                go->setText(QStringLiteral("\u2192"));
                go->setToolTip(tr("Go to %1").arg(QString::fromUtf8(GetFormShortName(from))));
                connect(go, &QToolButton::clicked, this, [this, from]() {
                    EventForwardEdit event(from);
                    sendToView(&event);
                });
                row->addWidget(go);
            } else {
                auto *button = new QPushButton(tr(command->text), cell);
                button->setObjectName(QStringLiteral("req_%1").arg(command->event));
                const int type = command->event;
                connect(button, &QPushButton::clicked, this, [this, type]() {
                    QEvent event{QEvent::Type(type)};
                    sendToView(&event);
                });
                row->addWidget(button);
            }
            ui->formLayout->addRow(lbl, cell);
        } else {
            ui->formLayout->addRow(lbl, editor);
        }
        m_editors.insert(i, editor);
        m_order.append(i);
    }
    addRequestButtons();
}

void CGenericFormPage::addRequestButtons()
{
    CTaxData_Form *f = form();
    QList<QPair<int, QString>> requests;
    for (const PageRequest &r : kPageRequests)
        if (r.formType == f->formType() && m_editors.contains(f->schema().indexOf(QLatin1String(r.key))))
            requests.append({r.event, tr(r.text)});
    // The T183's first page: its e-signature.
    if (f->formType() == 96 && !m_order.isEmpty() && m_order.first() == sectionsOf(f).value(0).fields.value(0)) {
        requests.append({EvtT183Signature, tr("Send the T183 for e-signature")});
        requests.append({EvtT183SignatureStatus, tr("E-signature status")});
    }
    if (requests.isEmpty())
        return;
    auto *bar = new QWidget(ui->fieldsHost);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 6, 0, 0);
    for (const auto &r : qAsConst(requests)) {
        auto *button = new QPushButton(r.second, bar);
        button->setObjectName(QStringLiteral("req_%1").arg(r.first));
        const int type = r.first;
        connect(button, &QPushButton::clicked, this, [this, type]() {
            QEvent event{QEvent::Type(type)};
            sendToView(&event);
        });
        row->addWidget(button);
    }
    row->addStretch(1);
    ui->formLayout->addRow(bar);
}

QWidget *CGenericFormPage::editorFor(const QString &key)
{
    if (!form())
        return nullptr;
    ensureBuilt();
    return m_editors.value(form()->schema().indexOf(key), nullptr);
}

void CGenericFormPage::syncData()
{
    for (int i : qAsConst(m_order))
        showValue(i);
}

bool CGenericFormPage::storeData()
{
    // Only an edit still in its editor (typed, not yet taken by leaving it) is pending.
    bool changed = false;
    for (CRowTableEditor *table : qAsConst(m_tables))
        changed = table->storePending() || changed;
    for (int i : qAsConst(m_order)) {
        auto *edit = qobject_cast<QLineEdit *>(m_editors.value(i));
        if (edit && !edit->isReadOnly() && edit->isModified())
            changed = takeText(i, false) || changed;
    }
    return changed;
}

void CGenericFormPage::showValue(int index)
{
    QWidget *w = m_editors.value(index);
    CTaxData_Form *f = form();
    if (!w || !f)
        return;
    const FieldDesc &d = f->schema().at(index);
    if (auto *table = qobject_cast<CRowTableEditor *>(w)) {
        table->refresh();
        return;
    }
    if (auto *box = qobject_cast<StyledCheckBox *>(w)) {
        box->setValue(f->fieldValue(QString::fromLatin1(d.key)).toInt() != 0);
        return;
    }
    if (auto *box = qobject_cast<QComboBox *>(w)) {
        const QVariant v = f->fieldValue(QString::fromLatin1(d.key));
        const QSignalBlocker block(box);
        // A value the list does not hold was added as the last item: it goes when the value
        // changes, and a stored value outside the list is shown as it stands, never changed.
        if (box->property("qvExtra").toBool()) {
            box->removeItem(box->count() - 1);
            box->setProperty("qvExtra", false);
        }
        // An answer that does not apply as the return stands shows no choice and cannot be given.
        const QString worked = box->property("qvComputed").toBool() ? QString() : f->workedFrom(index);
        if (!worked.isEmpty()) {
            box->setCurrentIndex(-1);
            box->setEnabled(false);
            box->setToolTip(worked);
            return;
        }
        if (!box->property("qvComputed").toBool() && !box->isEnabled()) {
            box->setEnabled(true);
            box->setToolTip(QString());
        }
        if (selectChoiceValue(box, v))
            box->setProperty("qvExtra", true);
        return;
    }
    if (m_typeable.contains(index)) {
        const QString worked = f->workedFrom(index);
        showReadOnly(static_cast<QLineEdit *>(w), !worked.isEmpty(), worked);
    }
    if (m_rowTotals.contains(index))
        showReadOnly(static_cast<QLineEdit *>(w), rowtotals::isWorkedFromRows(f, index),
                     tr("The total of the rows: change the rows to change it."));
    if (auto *amount = qobject_cast<DoubleLineEdit *>(w)) {
        amount->setValue(static_cast<const CFloatField *>(f->fieldPtr(index))->value());
        amount->setModified(false);
        return;
    }
    auto *edit = static_cast<QLineEdit *>(w);
    QString text;
    switch (d.kind) {
    case FieldKind::Rows:
    case FieldKind::ProvAmounts:
        text = summaryOf(f, index);
        break;
    case FieldKind::Date: {
        const QDate date = static_cast<const CDateField *>(f->fieldPtr(index))->date();
        text = date.isValid() ? date.toString(Qt::ISODate) : QString();
        break;
    }
    case FieldKind::Amount:
        text = QString::number(qRound(static_cast<const CFloatField *>(f->fieldPtr(index))->value()));
        break;
    default:
        text = f->fieldText(index);
        break;
    }
    const QSignalBlocker block(edit);
    edit->setText(text);
    edit->setModified(false);
}

bool CGenericFormPage::takeText(int index, bool notify)
{
    auto *edit = qobject_cast<QLineEdit *>(m_editors.value(index));
    CTaxData_Form *f = form();
    if (!edit || !f || edit->isReadOnly())
        return false;
    const FieldDesc &d = f->schema().at(index);
    const QString key = QString::fromLatin1(d.key);
    const QVariant before = f->fieldValue(key);
    // An amount cell says itself whether something was typed (it has taken the text already).
    const bool typed = edit->isModified();
    QVariant value;
    if (auto *amount = qobject_cast<DoubleLineEdit *>(edit)) {
        // The cell has checked the text already (it runs first on editingFinished); a store
        // without leaving the cell checks it here.
        double v = amount->value();
        if (!notify && !DoubleLineEdit::parseAmount(amount->text(), v)) {
            showValue(index);
            return false;
        }
        value = v;
    } else {
        QString typed = edit->text().trimmed();
        if (d.kind == FieldKind::Int || d.kind == FieldKind::Amount) {
            // Separators out of place stay, so that the text is refused, not read as another number.
            TypedNumber::removeThousandsSeparators(typed);
            value = typed.isEmpty() ? QStringLiteral("0") : typed;
        } else if (IsSinFieldKey(d.key) && d.kind == FieldKind::Text && qstrcmp(d.key, "sins") != 0) {
            // A number is stored (and written into every document) without the blanks and
            // hyphens a person types between its groups.
            value = RemoveSinSeparators(typed);
        } else {
            value = typed;
        }
    }
    if (!f->setFieldValue(key, value)) {
        QString message = d.kind == FieldKind::Date ? TypedDate::refusal(edit->text()) : QString();
        const QString rule = qvEntryRule(f->schema(), d);
        if (message.isEmpty() && !rule.isEmpty())
            message = refusalMessage(edit->text(), rule);
        if (message.isEmpty()) {
            const QString impossible = CTaxData_Form::impossibleValue(d, value);
            message = impossible.isEmpty() ? refusalMessage(edit->text()) : refusalMessage(edit->text(), impossible);
        }
        showValue(index);
        // Said where the person is looking, and kept beside the field until it takes a value.
        refusalnote::show(edit, message);
        keepRefusal(index, message);
        return false;
    }
    if (typed || f->fieldValue(key) != before) {
        refusalnote::clear(edit);
        keepRefusal(index, QString());
    }
    // What was typed, 0 included, may answer whether the amount was given (an amount cell left
    // has taken its text already and says what it took).
    auto *amountCell = qobject_cast<DoubleLineEdit *>(edit);
    const bool typedNow = amountCell && notify ? !amountCell->takenText().isNull() : typed;
    const QString typedText = amountCell && notify ? amountCell->takenText() : edit->text();
    const bool answered = typedNow && f->fieldTyped(index, typedText.trimmed().isEmpty());
    showValue(index);
    if (f->fieldValue(key) == before && !answered)
        return false;
    if (notify)
        announce(index);
    else
        emit fieldChanged(key);
    return true;
}

void CGenericFormPage::keepRefusal(int index, const QString &reason)
{
    CTaxData_Form *f = form();
    if (!f)
        return;
    const QString key = QString::fromLatin1(f->schema().at(index).key);
    if (reason.isEmpty()) {
        f->clearRefusedEntry(key);
        return;
    }
    CTaxData_Form::RefusedEntry entry;
    entry.key = key;
    entry.reason = reason;
    f->noteRefusedEntry(entry);
}

void CGenericFormPage::takeFlag(int index, bool on)
{
    CTaxData_Form *f = form();
    if (!f)
        return;
    const QString key = QString::fromLatin1(f->schema().at(index).key);
    if ((f->fieldValue(key).toInt() != 0) == on)
        return;
    // A yes/no answer kept as a number stores 1 or 0.
    if (f->setFieldValue(key, f->schema().at(index).kind == FieldKind::Bool ? QVariant(on) : QVariant(on ? 1 : 0)))
        announce(index);
}

void CGenericFormPage::takeChoice(int index, const QVariant &value)
{
    CTaxData_Form *f = form();
    if (!f)
        return;
    const QString key = QString::fromLatin1(f->schema().at(index).key);
    if (f->fieldValue(key).toString() == value.toString())
        return;
    if (f->setFieldValue(key, value)) {
        showValue(index);
        announce(index);
    }
}

void CGenericFormPage::releaseForm()
{
    for (CRowTableEditor *table : qAsConst(m_tables))
        table->release();
    BaseTaxPage::releaseForm();
}

QString CGenericFormPage::readOnlyReason(int formType, const FieldDesc &d, bool command)
{
    if (command)
        return tr("Changed by the command beside it.");
    if (d.flags & FF_Spouse)
        return tr("Taken from the spouse's return.");
    if (d.kind == FieldKind::ProvAmounts)
        return tr("The total of the amounts by province or territory.");
    if (d.flags & FF_Calc) {
        if (const char *text = fieldsources::of(formType, d.key).text)
            return QCoreApplication::translate("fieldsources", text);
        return tr("Calculated.");
    }
    return QString();
}

QString CGenericFormPage::refusalMessage(const QString &typed)
{
    return tr("\"%1\" is not a valid value for this field.").arg(typed);
}

QString CGenericFormPage::refusalMessage(const QString &typed, const QString &reason)
{
    return tr("\"%1\" is refused: %2.").arg(typed, reason);
}

void CGenericFormPage::announce(int index)
{
    emit fieldChanged(QString::fromLatin1(form()->schema().at(index).key));
    emit signalCalc(form(), nullptr);
}
