#pragma once
// The stored downloads of one service as a three-column table: S.I.N., update time, tax year.
// The model owns its entries.

#include "tdddataentry.h"

#include <QAbstractTableModel>
#include <QList>

class TDDDataEntriesModel : public QAbstractTableModel
{
public:
    enum Column { ColSin = 0, ColUpdateTime = 1, ColTaxYear = 2, ColumnCount = 3 };

    TDDDataEntriesModel() = default;
    ~TDDDataEntriesModel() override;
    TDDDataEntriesModel(const TDDDataEntriesModel &) = delete;
    TDDDataEntriesModel &operator=(const TDDDataEntriesModel &) = delete;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The entry of a row; null when there is no such row.
    TDDDataEntry *entryAt(int row) const;
    // Appends the entry (taken over) as the last row.
    void addEntry(TDDDataEntry *entry);
    // Frees the entry of the index's row and removes the row; false when there is no such row.
    bool removeEntry(const QModelIndex &index);
    // Frees every entry.
    void clear();

private:
    QList<TDDDataEntry *> m_entries;
};
