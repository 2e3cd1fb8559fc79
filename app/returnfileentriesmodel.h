#pragma once
// The known return files as a read-only three-column table (names, last open time, path). The
// application object owns one for the whole run and refills it from the database; the start page
// shows it. The model owns its entries.

#include "returnfileentry.h"

#include <QAbstractTableModel>
#include <QList>

class ReturnFileEntriesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ReturnFileEntriesModel(QObject *parent = nullptr);
    ~ReturnFileEntriesModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Removes and frees every entry (announced to the views); an empty model is left alone.
    void clearEntries();
    // Appends an entry made with new and takes ownership of it.
    void appendEntry(ReturnFileEntry *entry);
    // Removes and frees one row; false when the row does not exist.
    bool removeEntry(int row);
    bool removeEntry(const QModelIndex &index);

    // The row's file path; empty for a row that does not exist.
    QString filePathAt(int row) const;
    QString filePathOf(const QModelIndex &index) const;
    // The row's entry, null for a row that does not exist.
    const ReturnFileEntry *entryAt(int row) const;

private:
    QList<ReturnFileEntry *> m_entries;
};
