#pragma once
// The slips of a downloaded tax-data item: one class per slip kind the agency delivers. A slip is
// a read-only snapshot: its boxes by number, its tax year and version, and the class's own
// members, all texts exactly as delivered (UTF-8). One table per class (taxslip.cpp) gives its
// element name, the child element that fills each member, its summary lines and its copy into
// the return's slip form.

#include <QByteArray>
#include <QMap>
#include <QString>

#include <initializer_list>

class TiXmlElement;
class CTaxData_Form;
struct SlipClassInfo;

class TaxSlip
{
public:
    virtual ~TaxSlip();
    TaxSlip(const TaxSlip &) = delete;
    TaxSlip &operator=(const TaxSlip &) = delete;

    // The slip kind's name from the framework's slip table ("T4").
    const char *slipName() const;
    // Reads the class's own child elements into its members; 0.
    virtual int parseElement(const TiXmlElement *slip);
    // Appends the class's own summary lines (HTML); 0.
    virtual int appendSlipHtml(QString *out, int number) const;
    // Fills a slip form of the class's kind; nothing for a null form or one of another class.
    // 0 when written, -1 when the form was left alone.
    virtual int copyToSlipForm(CTaxData_Form *form) const;
    virtual void emptyHook(void *) {}
    // The first amount of the slip that may not enter a return (not a number, infinite, beyond
    // the largest amount, below zero where the slip form never shows one), named with the slip
    // and its box: "T4 slip, box 14: \"NaN\"", "T4 slip, box 14: \"-52000\" below zero". Empty
    // when every amount the copy and the apply step read may be used.
    virtual QString refusedAmount() const;
    // The text stored under a box number, empty when absent.
    QByteArray boxText(const QByteArray &box) const;
    // The box's text as a number; 0 when absent.
    double boxAmount(const QByteArray &box) const;

    // Reads what every slip has: the boxes by number, the tax year and the version; 0.
    int readBoxes(const TiXmlElement *slip);

    // Summary pieces (the person summary calls them in this order, then "<br>\n").
    void appendSlipHeader(QString *out, int number) const;
    void appendAllBoxes(QString *out) const;
    void appendBoxLine(QString *out, const QByteArray &box, const char *label, const char *byDefault) const;

    const SlipClassInfo &classInfo() const { return m_info; }

    QByteArray taxYear;
    QByteArray version;
    int slipType = 0;
    QMap<QByteArray, QByteArray> boxes;      // box number -> text, byte order of the numbers
    QMap<QByteArray, QByteArray> boxLabels;  // box number -> label (T4, T4A, T5 only)

protected:
    explicit TaxSlip(const SlipClassInfo &info);
    // "T4 slip, box 14", or the element's name for a member without a box.
    QString boxPlace(const QByteArray &box) const;
    // Empty when the text may enter a return as an amount, else the refusal naming the box.
    QString checkAmount(const QByteArray &text, const QByteArray &box) const;
    // The refusal naming the box when the amount is below zero and the slip form's field key
    // (any field, when key is null) never shows one; else empty.
    QString checkSign(const QByteArray &text, const QByteArray &box, const char *key) const;
    // The base's refusal, or else the first of more amounts (a member and its box or element)
    // that may not enter a return.
    struct NamedAmount
    {
        const QByteArray *text;
        const char *name;
    };
    QString refusedAmountOr(std::initializer_list<NamedAmount> more) const;

private:
    const SlipClassInfo &m_info;
};

// One summary line: label, value, and the default that hides it. Values are escaped for HTML;
// labels are written as given.
void appendLabelValue(QString *out, const QByteArray &value, const char *label, const char *byDefault = "");

// "where: \"text\"" for an amount text that may not enter a return (the text cut short).
QString refusedAmountText(const QString &where, const QByteArray &text);

// Makes the slip of an element name (prefix dropped, case ignored); null when the name is not a
// slip kind that is downloaded.
TaxSlip *createTaxSlip(const char *elementName);
// The number of downloaded slip classes and the element name and slip type of each.
int taxSlipClassCount();
const char *taxSlipElementName(int index);
int taxSlipTypeOf(int index);

#define QV_TAXSLIP_CLASS(Cls)                                                                      \
public:                                                                                            \
    Cls();                                                                                         \
    static const SlipClassInfo &info();

class TaxSlipT4 : public TaxSlip
{
    QV_TAXSLIP_CLASS(TaxSlipT4)
    QByteArray employerName, province, cppQppExemptCode, eiExemptCode, ppipExemptCode;
};

class TaxSlipT4A : public TaxSlip
{
    QV_TAXSLIP_CLASS(TaxSlipT4A)
    QByteArray payerName;
};

class TaxSlipT4AP : public TaxSlip
{
    QV_TAXSLIP_CLASS(TaxSlipT4AP)
    QByteArray box13, box14, box15, box16, box17, box18, box19, box20, box21, box22, box23;
};

class TaxSlipT4RSP : public TaxSlip
{
    QV_TAXSLIP_CLASS(TaxSlipT4RSP)
    QByteArray payerName, box16, box18, box20, box22, box24, box25, box26, box27, box28, box30,
        box34, box35;
};

class TaxSlipT4E : public TaxSlip
{
    QV_TAXSLIP_CLASS(TaxSlipT4E)
    QByteArray box7, box14, box15, box17, box18, box20, box21, box22, box23, box26, box27, box30,
        box33;
};

class TaxSlipT4AOAS : public TaxSlip
{
    QV_TAXSLIP_CLASS(TaxSlipT4AOAS)
    QByteArray box18, box19, box20, box21, box22, box23;
};

class TaxSlipT4RIF : public TaxSlip
{
    QV_TAXSLIP_CLASS(TaxSlipT4RIF)
    QByteArray payerName, box16, box18, box20, box22, box24, box26, box28;
};

class TaxSlipT5 : public TaxSlip
{
    QV_TAXSLIP_CLASS(TaxSlipT5)
    QByteArray payerName;
};

class TaxSlipT3 : public TaxSlip
{
    QV_TAXSLIP_CLASS(TaxSlipT3)
    QByteArray trustName, box21, box23, box25, box26, box30, box32, box34, box39, box49, box50,
        box51;
};

class TaxSlipT5007 : public TaxSlip
{
    QV_TAXSLIP_CLASS(TaxSlipT5007)
    QByteArray payerName, box10, box11;
};

class TaxSlipRC62 : public TaxSlip
{
    QV_TAXSLIP_CLASS(TaxSlipRC62)
    QByteArray box10, box12;
};

class TaxSlipRC210 : public TaxSlip
{
    QV_TAXSLIP_CLASS(TaxSlipRC210)
    QByteArray box10;
};

class TaxSlipT5008 : public TaxSlip
{
    QV_TAXSLIP_CLASS(TaxSlipT5008)
    QString refusedAmount() const override;
    // box16: quantity, box17: identification, box20: book value, box21: settlement amount
    QByteArray issuerName, box11, box13, box15, box16, box17, box18, box19, box20, box21, box22,
        box23;
};

class TaxSlipRRSPReceipt : public TaxSlip
{
    QV_TAXSLIP_CLASS(TaxSlipRRSPReceipt)
    QString refusedAmount() const override;
    QByteArray issuerName, rrspNumber, rrspContractNumber, spouseContributionIndicator,
        priorYearContributionAmount, currentYearContributionAmount;
};

class TaxSlipMBRentalAssistSlip : public TaxSlip
{
    QV_TAXSLIP_CLASS(TaxSlipMBRentalAssistSlip)
    QByteArray payerName, shelterBenefitAmount;
};

class TaxSlipPRPP : public TaxSlip
{
    QV_TAXSLIP_CLASS(TaxSlipPRPP)
    QByteArray contractNumber, employeeCurrentYearAmount, employeeCurrentYearExemptAmount,
        employerAmount, employeePriorYearAmount, employeePriorYearExemptAmount, versionDescription;
};

class TaxSlipT1204 : public TaxSlip
{
    QV_TAXSLIP_CLASS(TaxSlipT1204)
    QString refusedAmount() const override;
    QByteArray payerName, box82, box84;
};

class TaxSlipT2202 : public TaxSlip
{
    QV_TAXSLIP_CLASS(TaxSlipT2202)
    enum { MaxPeriods = 4 };
    int parseElement(const TiXmlElement *slip) override;
    int appendSlipHtml(QString *out, int number) const override;
    int copyToSlipForm(CTaxData_Form *form) const override;
    QString refusedAmount() const override;

    int periodCount = 0;
    QByteArray fromPeriod[MaxPeriods];
    QByteArray toPeriod[MaxPeriods];
    QByteArray partTimeMonths[MaxPeriods];
    QByteArray fullTimeMonths[MaxPeriods];
    QByteArray eligibleFees[MaxPeriods];
};
