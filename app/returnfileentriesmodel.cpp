#include "returnfileentriesmodel.h"

ReturnFileEntriesModel::ReturnFileEntriesModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

ReturnFileEntriesModel::~ReturnFileEntriesModel()
{
    qDeleteAll(m_entries);
}

int ReturnFileEntriesModel::rowCount(const QModelIndex &) const
{
    return m_entries.size();
}

int ReturnFileEntriesModel::columnCount(const QModelIndex &) const
{
    return 3;
}

QVariant ReturnFileEntriesModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const ReturnFileEntry *e = entryAt(index.row());
    if (!index.isValid() || !e)
        return QVariant();
    switch (index.column()) {
    case 0:
        return e->names;
    case 1:
        return e->openTime;
    case 2:
        return e->filePath;
    default:
        return QVariant();
    }
}

QVariant ReturnFileEntriesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0:
        return tr("Tax Payer's Name");
    case 1:
        return tr("Last Open Time");
    case 2:
        return tr("Return File Path");
    default:
        return QVariant();
    }
}

void ReturnFileEntriesModel::clearEntries()
{
    if (m_entries.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, m_entries.size() - 1);
    qDeleteAll(m_entries);
    m_entries.clear();
    endRemoveRows();
}

void ReturnFileEntriesModel::appendEntry(ReturnFileEntry *entry)
{
    if (!entry)
        return;
    const int n = m_entries.size();
    beginInsertRows(QModelIndex(), n, n);
    m_entries.append(entry);
    endInsertRows();
}

bool ReturnFileEntriesModel::removeEntry(int row)
{
    if (row < 0 || row >= m_entries.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    delete m_entries.takeAt(row);
    endRemoveRows();
    return true;
}

bool ReturnFileEntriesModel::removeEntry(const QModelIndex &index)
{
    // The index may come from a view's pass-through proxy: its row is the model's row.
    if (!index.isValid())
        return false;
    return removeEntry(index.row());
}

QString ReturnFileEntriesModel::filePathAt(int row) const
{
    const ReturnFileEntry *e = entryAt(row);
    return e ? e->filePath : QString();
}

QString ReturnFileEntriesModel::filePathOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return QString();
    return filePathAt(index.row());
}

const ReturnFileEntry *ReturnFileEntriesModel::entryAt(int row) const
{
    return (row >= 0 && row < m_entries.size()) ? m_entries.at(row) : nullptr;
}
