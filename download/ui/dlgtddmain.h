#pragma once
// The stored downloads of one service (Auto-Fill or Express NOA), newest first: New downloads
// more after the terms and the SINs, View shows a record (and applies an Auto-Fill record of the
// open return's taxpayer through the auto-fill wizard), Remove deletes one.

#include "cstring.h"
#include "tdddataentriesmodel.h"

#include <QDialog>
#include <QSortFilterProxyModel>

class DataAFR;
struct TddResults;
class QSqlDatabase;
class TDDTaxDataOnePerson;
class TddReturnView;

namespace Ui {
class DlgTDDMain;
}

// The service of a download: 1 Auto-Fill, 2 Express NOA.
typedef short TddServiceType;

class DlgTDDMain : public QDialog
{
    Q_OBJECT

public:
    enum ServiceType : TddServiceType { AutoFill = 1, ExpressNoa = 2 };
    // Results of loadEntryData.
    enum { EntryRead = 1, EntryMissing = 0, EntryDamaged = -2, EntryRefused = -3 };

    // database: the application's (not owned); returnSin: the SIN of the member shown in the
    // open return, empty when none; formReturn: the open return's view, or null.
    DlgTDDMain(TddServiceType type, QSqlDatabase *database, const CString &returnSin, TddReturnView *formReturn,
               QWidget *parent = nullptr);
    ~DlgTDDMain() override;

    int loadTaxDataEntries();
    int loadNoaEntries();
    void reloadEntries();
    // The SIN, tax year (Auto-Fill) and view text of a record: 1, or 0 when there is none.
    int loadEntryView(int id, CString &sin, int &taxYear, CString &view);
    // The downloaded data of an Auto-Fill record: EntryRead, EntryMissing, EntryDamaged, or
    // EntryRefused for one holding an amount that may not enter a return (why, when given, says
    // what was refused).
    int loadEntryData(int id, TDDTaxDataOnePerson &person, QString *why = nullptr);
    // Deletes a record's row and then (Express NOA) its notice page: 0, or -1 with errorText when
    // the row could not be deleted (nothing else is touched then).
    int deleteEntry(int id, QString *errorText = nullptr);
    // The entry of the selected row, or null.
    TDDDataEntry *selectedEntry() const;

    // True when a record of that SIN may be applied to the open return.
    bool mayApply(const CString &recordSin) const;

    TDDDataEntriesModel &model() { return entriesModel; }
    QSortFilterProxyModel &proxy() { return sortProxy; }

public slots:
    void on_btnClose_clicked();
    void on_btnNew_clicked();
    void on_btnView_clicked();
    void on_btnRemove_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    int loadEntries(const QString &sql);
    void viewAutoFill(int id, const CString &sin, int taxYear, const QString &summary);
    void viewNoa(const QString &view);
    void applyRecord(int id, int taxYear, const DataAFR &options);
    // Shows the notice boxes an Express NOA download left, in SIN order.
    void showNoaMessages(const TddResults &results);

    TDDDataEntriesModel entriesModel;
    QSortFilterProxyModel sortProxy;
    CString returnSin;
    QSqlDatabase *database;
    TddServiceType serviceType;
    TddReturnView *formReturn;
    Ui::DlgTDDMain *ui;
};
