#include "ct1combobox.h"

#include "choicelists.h"
#include "globalformsinfo.h"

CT1ComboBox::CT1ComboBox(QWidget *parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

CT1ComboBox::~CT1ComboBox() = default;

void CT1ComboBox::LoadTaxForms(unsigned char productType, QList<int> provs, const CString &filter)
{
    Q_UNUSED(productType); // both editions offer the same forms
    const QString f = filter.toQString().trimmed();
    const QSignalBlocker block(this);
    // The federal forms (province 0), then those of each loaded jurisdiction in turn.
    QList<int> jurisdictions{0};
    for (int code : qAsConst(provs))
        if (code > 0 && !jurisdictions.contains(code))
            jurisdictions.append(code);
    for (int jurisdiction : qAsConst(jurisdictions)) {
        for (int type = 1; type < Global_Forms_Num; ++type) {
            const GlobalFormInfo *info = GetFormInfo(type);
            if (!info || !IsOfferedForm(type))
                continue;
            if (info->provincial ? info->province != jurisdiction : jurisdiction != 0)
                continue;
            const QString name = QString::fromUtf8(info->shortName);
            const QString title = QString::fromUtf8(info->title);
            if (!f.isEmpty() && !name.contains(f, Qt::CaseInsensitive)
                && !title.contains(f, Qt::CaseInsensitive) && !QString::number(type).contains(f))
                continue;
            addItem(title.isEmpty() ? name
                    : title.startsWith(name) ? title : name + QStringLiteral(" - ") + title,
                    type);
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
