// The known-return-files model: its table, its ownership and the row signals its views follow.

#include "returnfileentriesmodel.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QSortFilterProxyModel>

class TestRetFileModel : public QObject
{
    Q_OBJECT

private:
    static void fill(ReturnFileEntriesModel &m, int n)
    {
        for (int i = 0; i < n; ++i)
            m.appendEntry(new ReturnFileEntry(i + 1, QStringLiteral("Name %1").arg(i),
                                              QStringLiteral("2021-03-0%1 10:00:00").arg(i + 1),
                                              QStringLiteral("/r/%1.r20").arg(i)));
    }

private slots:
    void tableShape()
    {
        ReturnFileEntriesModel m;
        fill(m, 2);
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.columnCount(), 3);
        QCOMPARE(m.data(m.index(1, 0)).toString(), QStringLiteral("Name 1"));
        QCOMPARE(m.data(m.index(1, 1), Qt::EditRole).toString(), QStringLiteral("2021-03-02 10:00:00"));
        QCOMPARE(m.data(m.index(1, 2)).toString(), QStringLiteral("/r/1.r20"));
        QVERIFY(!m.data(m.index(0, 0), Qt::ToolTipRole).isValid());
        QVERIFY(!m.data(m.index(2, 0)).isValid());
        QVERIFY(!m.data(QModelIndex()).isValid());
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Tax Payer's Name"));
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Last Open Time"));
        QCOMPARE(m.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Return File Path"));
        QVERIFY(!m.headerData(0, Qt::Vertical).isValid());
        QVERIFY(!m.headerData(3, Qt::Horizontal).isValid());
        QVERIFY(!m.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
        QCOMPARE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable, Qt::ItemFlags());
        QCOMPARE(m.filePathAt(5), QString());
        QCOMPARE(m.filePathAt(-1), QString());
    }

    void clearAnnouncesEveryRow()
    {
        ReturnFileEntriesModel m;
        QSignalSpy removed(&m, &QAbstractItemModel::rowsAboutToBeRemoved);
        m.clearEntries();
        QCOMPARE(removed.count(), 0);
        fill(m, 4);
        m.clearEntries();
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(1).toInt(), 0);
        QCOMPARE(removed.at(0).at(2).toInt(), 3);
        QCOMPARE(m.rowCount(), 0);
    }

    void appendAndRemove()
    {
        ReturnFileEntriesModel m;
        QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
        fill(m, 3);
        QCOMPARE(inserted.count(), 3);
        QCOMPARE(inserted.at(2).at(1).toInt(), 2);
        QVERIFY(m.removeEntry(1));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(1).toInt(), 1);
        QCOMPARE(m.filePathAt(1), QStringLiteral("/r/2.r20"));
        QVERIFY(!m.removeEntry(3));
        QVERIFY(!m.removeEntry(-1));
        QVERIFY(!m.removeEntry(QModelIndex()));
        QCOMPARE(removed.count(), 1);
        QVERIFY(m.removeEntry(m.index(0, 2)));
        QCOMPARE(m.rowCount(), 1);
    }

    // The start page shows the model through a pass-through proxy: its rows are the model's.
    void proxyIndexRows()
    {
        ReturnFileEntriesModel m;
        fill(m, 3);
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&m);
        const QModelIndex viewIndex = proxy.index(2, 0);
        QCOMPARE(m.filePathOf(viewIndex), QStringLiteral("/r/2.r20"));
        QVERIFY(m.removeEntry(viewIndex));
        QCOMPARE(proxy.rowCount(), 2);
    }
};

QV_TEST_GUILESS_MAIN(TestRetFileModel)
#include "tst_retfilemodel.moc"
