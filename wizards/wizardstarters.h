#pragma once
// One starter per interview wizard. Each builds the wizard and its pages on its stack over the
// caller's data object, runs it modally through the dialog runner and answers whether the user
// finished it; only then does the caller read the data.

#include <QString>

class AppCore;
class DataDlgChangeProv;
class DataShareAmtDlg;
class FamilyTaxData;
class PPgDataNewReturnBasic;
class QWidget;

// "Create a new tax return": taxpayer, spouse (married or common-law only), forms. Both birth
// dates are preset to 1980-01-01.
bool runNewReturnWizard(QWidget *parent, PPgDataNewReturnBasic &data);

// "Couple Two Returns Together": on true, firstPath and secondPath name existing files (possibly
// the same one: the caller refuses that).
bool runCoupleReturnsWizard(QWidget *parent, AppCore *app, QString &firstPath, QString &secondPath);

// "Change Tax Province": on true, data.fld_NewTaxProv is a code above 0 and data.fld_ChgBoth is 0
// when both returns of a coupled file change.
bool runChangeProvinceWizard(QWidget *parent, DataDlgChangeProv &data);

// "Identify Shareable Amounts", over the caller's pre-filled data and the coupled family; the
// finish button reads "Optimize".
bool runShareAmountsWizard(QWidget *parent, FamilyTaxData *family, DataShareAmtDlg &data);

// Whether the after-filing links are worth showing: an e-mail was given, or something is owed or
// refunded (more than a cent).
bool wantsAfterFilingWizard(bool hasEmail, double balance);
// "CRA Online Service" after a successful filing; shown only when wantsAfterFilingWizard.
// Answers whether it was shown.
bool runAfterFilingWizard(QWidget *parent, bool hasEmail, double balance);
