#pragma once
// The fixed parts of the barcode blocks: the T1 block's 46 items (478 bytes) and a
// selected-financial-data block's 33 items (564 bytes). Items are members registered in member
// order, which is the output order.

#include "cstring.h"
#include "fixedbarcodeitem.h"

class T1ReturnBarcodeFixedData : public List_FixedBarcodeItem
{
public:
    T1ReturnBarcodeFixedData(const QString &softwareCode, const CString &text);
    ~T1ReturnBarcodeFixedData() override = default;
    enum { Items = 46, Width = 478 };

private:
    QByteArray m_softwareCode; // item 32's default

public:
    FixedBarcodeItem recordType{this, 2, "01"};
    FixedBarcodeItem taxYear{this, 4, "2020"};
    FixedBarcodeItem discounter{this, 8, "00000000"};
    FixedBarcodeItem sin{this, 9};
    FixedBarcodeItem birthDate{this, 8};
    FixedBarcodeItem taxProvince{this, 2};
    FixedBarcodeItem multiJurisdiction{this, 2};
    FixedBarcodeItem marital{this, 1};
    FixedBarcodeItem spouseSin{this, 9, "000000000"};
    FixedBarcodeItem spouseName{this, 4, "    "};
    FixedBarcodeItem firstName{this, 30};
    FixedBarcodeItem lastName{this, 30};
    FixedBarcodeItem careOf{this, 26};
    FixedBarcodeItem street{this, 60};
    FixedBarcodeItem city{this, 50};
    FixedBarcodeItem mailingProvince{this, 2};
    FixedBarcodeItem postcode{this, 6};
    FixedBarcodeItem email{this, 75};
    FixedBarcodeItem moveDate{this, 8, "00000000"};
    FixedBarcodeItem homeIsMailing{this, 1, "0"};
    FixedBarcodeItem phone{this, 10};
    FixedBarcodeItem language{this, 1};
    FixedBarcodeItem spouseNetIncome{this, 9, "000000000"};
    FixedBarcodeItem spouseUccb{this, 9, "000000000"};
    FixedBarcodeItem spouseUccbRepayment{this, 9, "000000000"};
    FixedBarcodeItem deceased{this, 1, "0"};
    FixedBarcodeItem deathDate{this, 8, "00000000"};
    FixedBarcodeItem bankrupt{this, 1, "0"};
    FixedBarcodeItem bankruptNetIncome{this, 9, "000000000"};
    FixedBarcodeItem bankruptProvAmount{this, 9, "000000000"};
    FixedBarcodeItem sfdCount{this, 2};
    FixedBarcodeItem softwareCode{this, 3, m_softwareCode.constData()};
    FixedBarcodeItem filingKind{this, 1, "F"};
    FixedBarcodeItem textItem{this, 37};
    FixedBarcodeItem revisionDate{this, 8, "20210416"};
    FixedBarcodeItem spouseSelfEmployed{this, 1};
    FixedBarcodeItem citizen{this, 1, "0"};
    FixedBarcodeItem electionsCanada{this, 2, "00"};
    FixedBarcodeItem provAnswer39{this, 1, "0"};
    FixedBarcodeItem provAnswer40{this, 1, "0"};
    FixedBarcodeItem provAnswer41{this, 1, "0"};
    FixedBarcodeItem firstNationCode{this, 5, "00000"};
    FixedBarcodeItem firstNationId{this, 1, "0"};
    FixedBarcodeItem residenceProvince{this, 2};
    FixedBarcodeItem exemptIncome{this, 1, "0"};
    FixedBarcodeItem trailer{this, 8, "   00000"};
    CString text;
};

class SFDBarcodeFixedData : public List_FixedBarcodeItem
{
public:
    SFDBarcodeFixedData();
    ~SFDBarcodeFixedData() override = default;
    enum { Items = 33, Width = 564 };

    FixedBarcodeItem recordType{this, 2, "03"};
    FixedBarcodeItem blockNumber{this, 2};
    FixedBarcodeItem formCode{this, 2};
    FixedBarcodeItem item4{this, 2, "  "};
    FixedBarcodeItem marker1{this, 1};
    FixedBarcodeItem industryCode{this, 6};
    FixedBarcodeItem sin{this, 9};
    FixedBarcodeItem name{this, 30};
    FixedBarcodeItem address{this, 30};
    FixedBarcodeItem postcode{this, 6};
    FixedBarcodeItem periodStart{this, 8};
    FixedBarcodeItem periodEnd{this, 8};
    FixedBarcodeItem filerId{this, 9, "000000000"};
    FixedBarcodeItem percent{this, 4, "0000"};
    FixedBarcodeItem taxShelterId{this, 8, "        "};
    FixedBarcodeItem marker2{this, 1};
    FixedBarcodeItem businessNumber{this, 15};
    FixedBarcodeItem activityCount{this, 4, "    "};
    FixedBarcodeItem productText1{this, 96};
    FixedBarcodeItem productText2{this, 96};
    FixedBarcodeItem productPercent{this, 3, "   "};
    struct Row
    {
        Row(List_FixedBarcodeItem *list) : text1(list, 30), text2(list, 30), number(list, 8), share(list, 6) {}
        FixedBarcodeItem text1, text2, number, share;
    };
    Row rows[3] = {Row(this), Row(this), Row(this)};
};
