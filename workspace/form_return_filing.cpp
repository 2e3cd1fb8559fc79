// The return view's filing, e-signature and printing operations. Until the filing, e-signature
// and printing parts of the program are in place, each one tells the user so and changes nothing.

#include "form_return.h"

#include "appcore.h"
#include "filingreport.h"

void Form_Return::notEnabledYet()
{
    showInformation(tr("This feature is not enabled yet, please wait for software update!"), this);
}

void Form_Return::fileReturnOnline()
{
    notEnabledYet();
}

void Form_Return::submitEAuth()
{
    notEnabledYet();
}

void Form_Return::submitPad()
{
    notEnabledYet();
}

void Form_Return::fileT1135Online()
{
    notEnabledYet();
}

void Form_Return::sendT183ForSignature()
{
    notEnabledYet();
}

void Form_Return::sendEAuthForSignature()
{
    notEnabledYet();
}

int Form_Return::postFilingReport(int formType, int status, const CString &confirmation,
                                  const CString &message)
{
    AppCore *app = appInstance();
    return app ? reportFiling(m_family, app->config, formType, status != 0, confirmation, message) : 0;
}

void Form_Return::printReturn()
{
    notEnabledYet();
}

int Form_Return::generateReturnPdf(int, int, int, int)
{
    notEnabledYet();
    return -1;
}
