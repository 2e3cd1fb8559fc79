#pragma once
// Downloaded data at the scale of a preparer's office, for the download's benchmarks: replies
// of some taxpayers (SINs 046454200, 046454201, ...) with as many slips as asked.

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

#include <string>

namespace tddbench {

constexpr const char *kSlips[] = {
    "<ns2:T4Slip><ns2:SlipTaxYear>2020</ns2:SlipTaxYear><ns2:EmployerName>Société %n &amp; Fils</ns2:EmployerName>"
    "<ns2:P boxNumber=\"10\">ON</ns2:P><ns2:A boxNumber=\"14\">52340.12</ns2:A><ns2:A boxNumber=\"16\">2898.00</ns2:A>"
    "<ns2:A boxNumber=\"18\">856.36</ns2:A><ns2:A boxNumber=\"22\">8012.55</ns2:A><ns2:A boxNumber=\"24\">54200.00</ns2:A>"
    "<ns2:CPPQPPExemptCode boxNumber=\"28\">0</ns2:CPPQPPExemptCode></ns2:T4Slip>",
    "<ns2:T4ASlip><ns2:SlipTaxYear>2020</ns2:SlipTaxYear><ns2:PayerName>Payer %n</ns2:PayerName>"
    "<ns2:A boxNumber=\"16\">12000.00</ns2:A><ns2:A boxNumber=\"22\">1800.00</ns2:A><ns2:A boxNumber=\"197\">2000.00</ns2:A></ns2:T4ASlip>",
    "<ns2:T5Slip><ns2:SlipTaxYear>2020</ns2:SlipTaxYear><ns2:PayerName>Bank %n</ns2:PayerName>"
    "<ns2:A boxNumber=\"13\">212.45</ns2:A><ns2:A boxNumber=\"24\">1000.00</ns2:A><ns2:A boxNumber=\"25\">1380.00</ns2:A></ns2:T5Slip>",
    "<ns2:T3Slip><ns2:TrustName>Fund %n</ns2:TrustName><ns2:A boxNumber=\"21\">640.00</ns2:A><ns2:A boxNumber=\"26\">118.20</ns2:A></ns2:T3Slip>",
    "<ns2:T5008Slip><ns2:IssuerName>Broker</ns2:IssuerName><ns2:A boxNumber=\"16\">100</ns2:A><ns2:A boxNumber=\"17\">SHARES %n</ns2:A>"
    "<ns2:A boxNumber=\"20\">9500.00</ns2:A><ns2:A boxNumber=\"21\">11250.00</ns2:A></ns2:T5008Slip>",
};

inline QString sinOf(int i)
{
    return QStringLiteral("0464542%1").arg(i, 2, 10, QLatin1Char('0'));
}

inline std::string makeReply(int persons, int slips)
{
    QByteArray xml = "<soapenv:Envelope xmlns:soapenv=\"s\"><soapenv:Body><ns2:GetTDDEFileResponse xmlns:ns2=\"n\">"
                     "<ns2:EFileTaxDataDelivery><ns2:EFileTaxData>";
    for (int p = 0; p < persons; ++p) {
        xml += "<ns2:EFileIndividualIncomeTaxDataItem><ns2:IndividualTaxpayerIdentifier>"
               + QCryptographicHash::hash(sinOf(p).toUtf8(), QCryptographicHash::Sha256).toHex()
               + "</ns2:IndividualTaxpayerIdentifier><ns2:Summary><ns2:InstalmentAmount>100.00</ns2:InstalmentAmount>"
                 "<ns2:RegisteredRetirementSavingsPlan updatedDate=\"2020-05-14\"><ns2:DeductionLimitAmount>14250.00"
                 "</ns2:DeductionLimitAmount></ns2:RegisteredRetirementSavingsPlan></ns2:Summary><ns2:Slips>";
        for (int s = 0; s < slips; ++s)
            xml += QByteArray(kSlips[s % 5]).replace("%n", QByteArray::number(s));
        xml += "</ns2:Slips></ns2:EFileIndividualIncomeTaxDataItem>";
    }
    xml += "</ns2:EFileTaxData></ns2:EFileTaxDataDelivery></ns2:GetTDDEFileResponse></soapenv:Body></soapenv:Envelope>";
    return xml.toStdString();
}

} // namespace tddbench
