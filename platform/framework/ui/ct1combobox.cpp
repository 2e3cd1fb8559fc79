#include "ct1combobox.h"

#include "cgenericformpage.h"
#include "choicelists.h"
#include "ctaxdata_form.h"
#include "formfactory.h"
#include "globalformsinfo.h"
#include "provincialforms.h"

#include <QHash>
#include <QRegularExpression>

#include <memory>

namespace {

// The forms a preparer may add by hand; the T1, which every return holds already, is listed
// besides them only where one of its entries answers the words typed, so that the preparer
// learns where an entry is.
bool isOfferedForm(int type)
{
    return type == 1 || IsOfferedForm(type);
}

// The labels of the entries the pages of a form show, in their order. A form of the type is made
// once for them (the first time a text is looked for) and freed at once.
const QStringList &entryLabels(int type)
{
    static QHash<int, QStringList> labels;
    const auto known = labels.constFind(type);
    if (known != labels.constEnd())
        return *known;
    QStringList found;
    std::unique_ptr<CTaxData_Form> form(NewFormObject(type));
    if (!form)
        form.reset(NewProvincialFormObject(type));
    if (form) {
        const FormSchema &schema = form->schema();
        for (const CGenericFormPage::Section &section : CGenericFormPage::sectionsOf(form.get()))
            for (int i : section.fields)
                found.append(QString::fromUtf8(schema.at(i).label));
    }
    return *labels.insert(type, found);
}

// The words a preparer types, each looked for where a word of a text begins (case ignored), so
// that "9" finds "Schedule 9" but not "2019". A word that begins with a sign is looked for
// anywhere.
QList<QRegularExpression> wordsOf(const QString &filter)
{
    QList<QRegularExpression> words;
    for (const QString &word : filter.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        const QString escaped = QRegularExpression::escape(word);
        words.append(QRegularExpression(word.front().isLetterOrNumber() ? QStringLiteral("\\b") + escaped : escaped,
                                        QRegularExpression::CaseInsensitiveOption));
    }
    return words;
}

// Whether the text holds every word.
bool holdsWords(const QString &text, const QList<QRegularExpression> &words)
{
    for (const QRegularExpression &word : words)
        if (!word.match(text).hasMatch())
            return false;
    return !words.isEmpty();
}

} // namespace

CT1ComboBox::CT1ComboBox(QWidget *parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

CT1ComboBox::~CT1ComboBox() = default;

void CT1ComboBox::LoadTaxForms(unsigned char productType, QList<int> provs, const CString &filter)
{
    Q_UNUSED(productType); // both editions offer the same forms
    const QString f = filter.toQString().trimmed();
    // The text as typed, in the form's name, title or type number; or its words in any order, in
    // the name and title or all in one entry of the form's pages.
    const QList<QRegularExpression> words = wordsOf(f);
    const QSignalBlocker block(this);
    // The federal forms (province 0), then those of each loaded jurisdiction in turn.
    QList<int> jurisdictions{0};
    for (int code : qAsConst(provs))
        if (code > 0 && !jurisdictions.contains(code))
            jurisdictions.append(code);
    for (int jurisdiction : qAsConst(jurisdictions)) {
        for (int type = 1; type < Global_Forms_Num; ++type) {
            const GlobalFormInfo *info = GetFormInfo(type);
            if (!info || !isOfferedForm(type))
                continue;
            if (info->provincial ? info->province != jurisdiction : jurisdiction != 0)
                continue;
            const QString name = QString::fromUtf8(info->shortName);
            const QString title = QString::fromUtf8(info->title);
            QString text = title.isEmpty() ? name : title.startsWith(name) ? title : name + QStringLiteral(" - ") + title;
            const bool named = type != 1
                               && (f.isEmpty() || name.contains(f, Qt::CaseInsensitive)
                                   || title.contains(f, Qt::CaseInsensitive) || QString::number(type).contains(f)
                                   || holdsWords(name + QLatin1Char(' ') + title, words));
            if (!named) {
                if (f.isEmpty())
                    continue;
                // Found by an entry: the item says which.
                QString entry;
                for (const QString &label : entryLabels(type))
                    if (holdsWords(label, words)) {
                        entry = label;
                        break;
                    }
                if (entry.isEmpty())
                    continue;
                text += QStringLiteral(": ") + entry;
            }
            addItem(text, type);
        }
    }
}

void CT1ComboBox::LoadProvs()
{
    loadJurisdictions(PROV_YT);
}

void CT1ComboBox::LoadProvForNonResi()
{
    loadJurisdictions(PROV_NONRESIDENT_SCHC);
}

void CT1ComboBox::loadJurisdictions(int lastCode)
{
    clear();
    addItem(QString(), 0);
    // The names of the one jurisdiction list the pages and the printed return use too.
    for (const choicelists::Choice &c : choicelists::choices(ChoiceList::Province)) {
        const int code = c.value.toInt();
        if (code >= 1 && code <= lastCode)
            addItem(c.name, code);
    }
}

bool CT1ComboBox::SetCurSelData(int code)
{
    const int index = findData(code);
    if (index < 0)
        return false;
    setCurrentIndex(index);
    return true;
}

int CT1ComboBox::GetCurSelData() const
{
    const int index = currentIndex();
    return index < 0 ? 0 : itemData(index).toInt();
}
