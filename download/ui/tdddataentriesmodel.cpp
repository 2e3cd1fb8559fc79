#include "tdddataentriesmodel.h"

TDDDataEntriesModel::~TDDDataEntriesModel()
{
    qDeleteAll(m_entries);
}

int TDDDataEntriesModel::rowCount(const QModelIndex &) const
{
    return m_entries.size();
}

int TDDDataEntriesModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QVariant TDDDataEntriesModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const TDDDataEntry *e = entryAt(index.row());
    if (!e)
        return QVariant();
    switch (index.column()) {
    case ColSin:
        return e->sin();
    case ColUpdateTime:
        return e->createTime();
    case ColTaxYear:
        return e->taxYear();
    default:
        return QVariant();
    }
}

QVariant TDDDataEntriesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case ColSin:
        return QStringLiteral("S.I.N.");
    case ColUpdateTime:
        return QStringLiteral("Update Time");
    case ColTaxYear:
        return QStringLiteral("Tax Year");
    default:
        return QVariant();
    }
}

TDDDataEntry *TDDDataEntriesModel::entryAt(int row) const
{
    return row >= 0 && row < m_entries.size() ? m_entries.at(row) : nullptr;
}

void TDDDataEntriesModel::addEntry(TDDDataEntry *entry)
{
    const int row = m_entries.size();
    beginInsertRows(QModelIndex(), row, row);
    m_entries.append(entry);
    endInsertRows();
}

bool TDDDataEntriesModel::removeEntry(const QModelIndex &index)
{
    const int row = index.row();
    if (!entryAt(row))
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    delete m_entries.takeAt(row);
    endRemoveRows();
    return true;
}

void TDDDataEntriesModel::clear()
{
    if (m_entries.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, m_entries.size() - 1);
    qDeleteAll(m_entries);
    m_entries.clear();
    endRemoveRows();
}
