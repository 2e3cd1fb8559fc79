#pragma once
// The base of every page of a form, slip or interview object in the return view. A page shows
// the values of its object, takes the user's edits into it and, after each accepted edit, emits
// signalCalc so that the view recalculates the family and refreshes what it shows.

#include <QMetaType>
#include <QPointer>
#include <QWidget>

class QEvent;

class CField;
class CTaxData_Form;

Q_DECLARE_OPAQUE_POINTER(CField *)

class BaseTaxPage : public QWidget
{
    Q_OBJECT

public:
    BaseTaxPage(CTaxData_Form *form, const QString &title, QWidget *parent = nullptr);
    ~BaseTaxPage() override;

    CTaxData_Form *form() const { return m_form; }
    // The tab's title.
    virtual QString getTitle() const { return m_title; }
    // Loads every widget from the object (the page is about to be shown).
    virtual void syncData() = 0;
    // Stores an edit typed but not taken yet (the editor still has the focus) into the object.
    // Answers true when a value changed.
    virtual bool storeData() = 0;
    // Shows the object's current values again (after a recalculation).
    virtual void refreshData() { syncData(); }
    // The object is about to be destroyed: the page lets go of it and from now on neither
    // shows nor takes anything.
    virtual void releaseForm() { m_form = nullptr; }

    // The view the page was made for (the parent given at construction): it receives the
    // page's requests (myevent.h). Answers whether the view handled the event.
    bool sendToView(QEvent *event);

signals:
    // An edit was taken into the object; field is the edited field or null.
    void signalCalc(CTaxData_Form *form, CField *field);

private:
    CTaxData_Form *m_form;
    QString m_title;
    QPointer<QObject> m_view;
};
