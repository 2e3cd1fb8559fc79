#pragma once
// What the list of stored downloads needs of the open return's view: applying a downloaded
// record to the member shown. The return view of the workspace provides it.

class DataAFR;
class TDDTaxDataOnePerson;

class TddReturnView
{
public:
    virtual ~TddReturnView();

    // Stores the shown page, applies the record with the options to the member shown,
    // recalculates the family and shows the result. 0, -1 when the member shown has no
    // return of his own, FamilyTaxData::AutoFillAmountRefused when the record holds an amount
    // that may not enter a return (nothing applied in either case).
    virtual int applyAutoFill(const TDDTaxDataOnePerson &person, const DataAFR &options) = 0;
};
