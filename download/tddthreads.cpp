#include "tddthreads.h"

#include "tddwebservice.h"

ThreadTDDGetWebAuth::ThreadTDDGetWebAuth(TddWebService *service, QObject *parent)
    : QThread(parent), m_service(service)
{
}

void ThreadTDDGetWebAuth::run()
{
    bool ready = false;
    try {
        if (m_service->requestStageToken() == TddWebService::StageOk) {
            m_service->prepareSignIn();
            ready = true;
        }
    } catch (...) {
        m_service->fail(0, tr("The request to the agency failed unexpectedly."));
    }
    m_service->clearBusy();
    emit signInReady(ready);
}

ThreadTDDGetData::ThreadTDDGetData(TddWebService *service, const QByteArray &token, const QString &storedReply,
                                   QObject *parent)
    : QThread(parent), m_service(service), m_token(token), m_storedReply(storedReply)
{
}

void ThreadTDDGetData::run()
{
    try {
        if (m_storedReply.isEmpty())
            m_service->fetchData(m_token);
        else
            m_service->readStoredReply(m_storedReply);
    } catch (...) {
        m_service->fail(0, tr("The agency's data could not be fetched."));
    }
    m_service->clearBusy();
}
