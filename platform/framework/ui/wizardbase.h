#pragma once
// The frame of every interview wizard: a modal QWizard with the caller's title. Before a page is
// first shown it binds that page's widgets to the data object and fills them (PpgWizardPage).

#include <QWizard>

class WizardBase : public QWizard
{
    Q_OBJECT

public:
    WizardBase(QWidget *parent, const QString &title);
    ~WizardBase() override;

    // Sizes the wizard; called once, after the pages are added and before exec().
    void initUI(int width, int height);
    // Cancel, Escape or the window's close button ask this question first (a Yes/No question,
    // No keeps the wizard open) when anything was entered on a page; empty: no question.
    void setDiscardQuestion(const QString &question) { m_discardQuestion = question; }

public slots:
    void reject() override;

protected:
    void initializePage(int id) override;

private:
    // Whether a page holds something the person entered: a text typed, a box ticked, an answer
    // chosen, a choice made.
    bool anythingEntered() const;

    QString m_discardQuestion;
};
