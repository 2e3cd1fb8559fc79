// Every box of every 2020 slip reaches its line: one small return priced with and without the
// box, the lines that must change (by how much, or "~" for any change) and every other slip
// destination unchanged, with no validation message but the ones that name the box. Then
// ordinary clients priced end to end against figures worked by hand, and the slips' code lists.

#include "documentlines.h"
#include "familyjson.h"
#include "formpayload.h"
#include "testmain.h"
#include "validationtexts.h"

#include "appcore.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "slipcodes.h"
#include "taxdata_slip_t5013.h"
#include "taxdata_t1new.h"
#include "validation.h"
#include "formfactory.h"
#include "mydatastream.h"

#include <QBuffer>

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using Family = std::unique_ptr<FamilyTaxData>;

// The slip destinations watched on every row: each must stay as it was unless the row names it.
const char *const kWatched[] = {
    "line10100", "line10105", "line10120", "line10400", "line11300", "line11400", "line11410",
    "line11500", "line11700", "line11900", "line12000", "line12010", "line12100", "line12200",
    "line12500", "line12600", "line12700", "line12900", "line13000", "line13010", "line13499",
    "line13500", "line13700", "line13899", "line13900", "line14100", "line14299", "line14300",
    "line14400", "line14500", "line14600", "line20600", "line20700", "line20800", "line20810",
    "line21200", "line21300", "line22215", "line22900", "line23200", "line24400", "line24900",
    "line25000", "line25600", "line30800", "line31200", "line31205", "line31400", "line32300",
    "line33099", "line34900", "line40425", "line40500", "line41300", "line41400", "line41500",
    "line43700"};

// A T1 line as the return reports it (the lines that add the slips' amounts to the person's).
double lineValue(const TaxData_T1New *t1, const QString &key)
{
    if (key == QLatin1String("line23200"))
        return t1->otherDeductionsTotal();
    if (key == QLatin1String("line25600"))
        return t1->additionalDeductionsTotal();
    if (key == QLatin1String("line33099"))
        return t1->medicalExpensesTotal();
    return t1->fieldValue(key).toDouble();
}

// The small return of a row: an Ontario employee (40, or 70 for the rows of a senior) with a T4
// of 40000 and 6000 tax deducted, an RRSP deduction limit of 10000, and the row's slip with its other
// fields. A T4 row puts its box on that T4.
QJsonObject member(bool senior, int slipType, const QJsonObject &slipFields)
{
    QJsonObject t1Fields{{"firstName", "Ann"}, {"lastName", "Lee"}, {"sin", "046454286"},
                         {"birthDate", senior ? "1950-05-01" : "1980-05-01"}};
    QJsonArray slips;
    // These are the amounts a T4 row builds on. Both returns of a row start from them, so their
    // own effect cancels out when the two are subtracted.
    QJsonObject t4{{"province", 9}, {"box14", 40000}, {"box22", 6000}};
    if (slipType == 1) {
        // The row's amount comes on top of the T4's own.
        for (auto it = slipFields.begin(); it != slipFields.end(); ++it)
            t4.insert(it.key(), t4.contains(it.key()) && it.key().startsWith(QLatin1String("box"))
                                    ? QJsonValue(t4.value(it.key()).toDouble() + it.value().toDouble())
                                    : it.value());
    }
    // The T4 stays first in the list: labourSponsoredCredits() takes slips.at(0) to be the T4 and
    // changes its province and pay.
    slips.append(QJsonObject{{"type", 1}, {"fields", t4}});
    // A T4 row has already been merged into the T4 above; a second slip with the same fields would
    // count its box twice.
    if (slipType != 1)
        slips.append(QJsonObject{{"type", slipType}, {"fields", slipFields}});
    return QJsonObject{{"province", 9}, {"maritalStatus", 5},
                       {"forms", QJsonArray{QJsonObject{{"type", 1}, {"fields", t1Fields}},
                                            QJsonObject{{"type", 7}, {"fields", QJsonObject{{"cfLimit", 10000}}}}}},
                       {"slips", slips}};
}

// Loads one taxpayer without a spouse and prices the return. The steps depend on their order: the
// JSON fills the family, FixUpAfterLoad() works on what was loaded, and Recalculate() computes the
// lines the tests read. On bad input the reason goes to the test log, the half-built family is
// freed by its unique_ptr and the result is null, so callers check it before using it.
Family build(const QJsonObject &taxpayer)
{
    Family f(new FamilyTaxData(0));
    QString error;
    if (!familyjson::build(QJsonObject{{"taxpayer", taxpayer}}, *f, &error)) {
        qWarning("%s", qPrintable(error));
        return nullptr;
    }
    f->FixUpAfterLoad(gProductType);
    f->Recalculate(-1, nullptr);
    return f;
}

QStringList messages(FamilyTaxData &f)
{
    return validationTexts(f);
}

// "box14=5000 share=50" or "code=105": a slip's fields; "code" adds an other-information row
// with the row's amount.
QJsonObject fieldsOf(const QString &text)
{
    // "box14=5000 share=50" gives {box14: 5000, share: 50}, and empty text gives an empty object.
    // The other-information rows themselves are made by the calling tests; a "code=105" part
    // handed to this function would become a plain field called "code".
    QJsonObject o;
    for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Without an "=", eq is -1: left(-1) gives the whole part and mid(0) does too, so the part
        // would become a field holding its own name.
        const int eq = part.indexOf(QLatin1Char('='));
        const QString key = part.left(eq);
        const QString value = part.mid(eq + 1);
        bool number = false;
        const double v = value.toDouble(&number);
        // Text that reads as a number is stored as one, so incomeCode1=46 arrives as the number
        // 46, while 123456789RZ0001 does not convert and stays text. A text field made up of
        // digits alone would lose its leading zeros this way and has to be built as JSON directly.
        o.insert(key, number ? QJsonValue(v) : QJsonValue(value));
    }
    return o;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, after initTestCase(), and calls a
// test once for each row its _data slot adds; the two are paired by name, so they must be renamed
// together. The tests share the product type and the calculation hooks set up at the start. Apart
// from these, each one builds its own returns or slips, so a row can be run alone.
class TestSlipBoxes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyBoxReachesItsLine_data();
    void everyBoxReachesItsLine();
    void ordinaryClients_data();
    void ordinaryClients();
    void codeLists_data();
    void codeLists();
    void unknownCodeIsNamed();
    void labourSponsoredCredits();
    void earlierPayloadsReadTheSame_data();
    void earlierPayloadsReadTheSame();
    void t5013OtherInformationRows_data();
    void t5013OtherInformationRows();
    void t5013RowLeftIsNamed();
};

void TestSlipBoxes::initTestCase()
{
    // build() hands this value to FixUpAfterLoad() and then recalculates, so both the product type
    // and the hooks have to be in place before the first return is built.
    gProductType = 1;
    InstallCalcHooks();
}

// The columns are read back by name and type with QFETCH, so a column renamed or given another
// type here has to change in everyBoxReachesItsLine() as well.
void TestSlipBoxes::everyBoxReachesItsLine_data()
{
    QTest::addColumn<int>("slipType");
    QTest::addColumn<bool>("senior");
    QTest::addColumn<QString>("others");   // the slip's other fields, in both returns
    QTest::addColumn<QString>("box");      // a field key, or "code=N" for an other-information row
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("expected"); // "line13000=1000 line43700=~"
    QTest::addColumn<QString>("message");  // a text the validation must add, or empty

    struct Row
    {
        // The row's name is its data tag: it appears in the failure report and can be given on the
        // command line to run that row alone.
        const char *name;
        // The slip's type number as member() writes it to the JSON: 1 is a T4, 2 a T4A, 3 a
        // T4A(P). Type 1 is the special case that is merged into the T4 already there.
        int slip;
        bool senior;
        const char *others;
        const char *box;
        double amount;
        const char *expected;
        // Part of the message is enough, since it is looked for with contains(). Empty means that
        // the box must add no message.
        const char *message;
    };
    static const Row rows[] = {
        // T4
        {"T4 14", 1, false, "", "box14", 1000, "line10100=1000", ""},
        {"T4 16", 1, false, "", "box16", 1000, "line30800=~ line22215=~", ""},
        {"T4 17", 1, false, "province=11", "box17", 1000, "line30800=~ line22215=~", ""},
        {"T4 18", 1, false, "", "box18", 500, "line31200=~", ""},
        {"T4 20", 1, false, "", "box20", 1000, "line20700=1000", ""},
        {"T4 22", 1, false, "", "box22", 1000, "line43700=1000", ""},
        {"T4 44", 1, false, "", "box44", 1000, "line21200=1000", ""},
        {"T4 46", 1, false, "", "box46", 1000, "line34900=~", ""},
        {"T4 52", 1, false, "", "box52", 1000, "line20600=1000", ""},
        {"T4 55", 1, false, "", "box55", 100, "line31205=100", ""},
        {"T4 OI 30", 1, false, "", "code=30", 1000, "", ""},
        {"T4 OI 40", 1, false, "", "code=40", 1000, "", ""},
        {"T4 OI 42", 1, false, "", "code=42", 1000, "line10120=1000", ""},
        {"T4 OI 39", 1, false, "", "code=39", 1000, "line24900=1000", ""},
        {"T4 OI 41", 1, false, "", "code=41", 1000, "line24900=1000", ""},
        {"T4 OI 43", 1, false, "", "code=43", 1000, "line24400=1000", ""},
        {"T4 OI 57", 1, false, "", "code=57", 1000, "", ""},
        {"T4 OI 66", 1, false, "", "code=66", 1000, "line13000=1000", ""},
        {"T4 OI 67", 1, false, "", "code=67", 1000, "line13000=1000", ""},
        {"T4 OI 71", 1, false, "", "code=71", 1000, "", ""},
        {"T4 OI 74", 1, false, "", "code=74", 1000, "line20700=1000", ""},
        {"T4 OI 77", 1, false, "", "code=77", 1000, "line22900=1000", ""},
        {"T4 OI 81", 1, false, "", "code=81", 1000, "line13499=1000 line13500=1000", "T4 code 81"},
        {"T4 OI 85", 1, false, "", "code=85", 1000, "line33099=1000", ""},
        {"T4 OI 87", 1, false, "", "code=87", 1000, "line10105=1000", ""},
        // T4A
        {"T4A 016", 2, false, "", "box016", 1000, "line11500=1000 line31400=1000", ""},
        {"T4A 018", 2, false, "", "box018", 1000, "line13000=1000", ""},
        {"T4A 020", 2, false, "", "box020", 1000, "line13899=1000 line13900=1000", "T4A box 020"},
        {"T4A 022", 2, false, "", "box022", 1000, "line43700=1000", ""},
        {"T4A 024", 2, false, "", "box024", 1000, "line13000=1000", ""},
        {"T4A 024/65", 2, true, "", "box024", 1000, "line11500=1000 line31400=1000", ""},
        {"T4A 048", 2, false, "", "box048", 1000, "line13499=1000 line13500=1000", "T4A box 048"},
        {"T4A OI 026", 2, false, "", "code=26", 1000, "line13000=1000", ""},
        {"T4A OI 027", 2, false, "", "code=27", 1000, "line13000=1000", ""},
        {"T4A OI 028", 2, false, "", "code=28", 1000, "line13000=1000", ""},
        {"T4A OI 030", 2, false, "", "code=30", 1000, "line13000=1000", ""},
        {"T4A OI 032", 2, false, "", "code=32", 1000, "line20700=1000", ""},
        {"T4A OI 034", 2, false, "", "code=34", 1000, "line20600=1000", ""},
        {"T4A OI 040", 2, false, "", "code=40", 1000, "line13000=1000", ""},
        {"T4A OI 042", 2, false, "", "code=42", 1000, "line13000=1000", ""},
        {"T4A OI 046", 2, false, "", "code=46", 1000, "line34900=~", ""},
        {"T4A OI 104", 2, false, "", "code=104", 1000, "line10400=1000", ""},
        {"T4A OI 105", 2, false, "", "code=105", 1000, "line13010=500", ""},
        {"T4A OI 106", 2, false, "", "code=106", 15000, "line13000=5000", ""},
        {"T4A OI 107", 2, false, "", "code=107", 1000, "line13000=1000", ""},
        {"T4A OI 108", 2, false, "", "code=108", 1000, "line13000=1000", ""},
        {"T4A OI 109", 2, false, "", "code=109", 1000, "line13000=1000", ""},
        {"T4A OI 117", 2, false, "", "code=117", 1000, "line13000=1000", ""},
        {"T4A OI 118", 2, false, "", "code=118", 1000, "line10400=1000", ""},
        {"T4A OI 119", 2, false, "", "code=119", 1000, "line10400=1000", ""},
        {"T4A OI 123", 2, false, "", "code=123", 1000, "line13000=1000", ""},
        {"T4A OI 127", 2, false, "", "code=127", 1000, "line13000=1000", ""},
        {"T4A OI 128", 2, false, "", "code=128", 1000, "line11500=1000 line31400=1000", ""},
        {"T4A OI 130", 2, false, "", "code=130", 1000, "line13000=1000", ""},
        {"T4A OI 131", 2, false, "", "code=131", 1000, "line12500=1000", ""},
        {"T4A OI 132", 2, false, "", "code=132", 1000, "line13000=1000", ""},
        {"T4A OI 134", 2, false, "", "code=134", 1000, "line13000=1000", ""},
        {"T4A OI 135", 2, false, "", "code=135", 1000, "line33099=1000", ""},
        {"T4A OI 136", 2, false, "", "code=136", 1000, "line13000=1000", ""},
        {"T4A OI 150", 2, false, "", "code=150", 1000, "line13000=1000", ""},
        {"T4A OI 152", 2, false, "", "code=152", 1000, "line13000=1000", ""},
        {"T4A OI 154", 2, false, "", "code=154", 1000, "line13000=1000", ""},
        {"T4A OI 156", 2, false, "", "code=156", 1000, "line13000=1000", ""},
        {"T4A OI 158", 2, false, "", "code=158", 1000, "line13000=1000", ""},
        {"T4A OI 180", 2, false, "", "code=180", 1000, "line13000=1000", ""},
        {"T4A OI 194", 2, false, "", "code=194", 1000, "line13000=1000", ""},
        {"T4A OI 197", 2, false, "", "code=197", 1000, "line13000=1000", ""},
        {"T4A OI 198", 2, false, "", "code=198", 1000, "line13000=1000", ""},
        {"T4A OI 199", 2, false, "", "code=199", 1000, "line13000=1000", ""},
        {"T4A OI 200", 2, false, "", "code=200", 1000, "line13000=1000", ""},
        {"T4A OI 202", 2, false, "", "code=202", 1000, "line13000=1000", ""},
        {"T4A OI 203", 2, false, "", "code=203", 1000, "line13000=1000", ""},
        {"T4A OI 204", 2, false, "", "code=204", 1000, "line13000=1000", ""},
        {"T4A OI 105x", 2, false, "scholarshipExempt=1", "code=105", 1000, "", ""},
        // T4A(P): boxes 14 to 19 are inside box 20
        {"T4A(P) 20", 3, false, "", "box20", 1000, "line11400=1000", ""},
        {"T4A(P) 22", 3, false, "", "box22", 1000, "line43700=1000", ""},
        {"T4A(P) 14", 3, false, "box20=1000", "box14", 1000, "", ""},
        {"T4A(P) 15", 3, false, "box20=1000", "box15", 1000, "", ""},
        {"T4A(P) 16", 3, false, "box20=1000", "box16", 1000, "line11410=1000", ""},
        {"T4A(P) 17", 3, false, "box20=1000", "box17", 1000, "", ""},
        {"T4A(P) 18", 3, false, "box20=1000", "box18", 1000, "", ""},
        {"T4A(P) 19", 3, false, "box20=1000", "box19", 1000, "", ""},
        // T4A(OAS)
        {"T4A(OAS) 18", 6, true, "", "box18", 1000, "line11300=1000", ""},
        {"T4A(OAS) 19", 6, true, "", "box19", 1000, "", ""},
        {"T4A(OAS) 20", 6, true, "box18=7000", "box20", 1000, "line23200=1000", ""},
        {"T4A(OAS) 21", 6, true, "", "box21", 1000, "line14600=1000 line25000=1000", ""},
        {"T4A(OAS) 22", 6, true, "", "box22", 1000, "line43700=1000", ""},
        {"T4A(OAS) 23", 6, true, "", "box23", 1000, "line43700=1000", ""},
        // T4E
        {"T4E 14", 5, false, "", "box14", 1000, "line11900=1000", ""},
        {"T4E 15", 5, false, "box14=1000", "box15", 1000, "", ""},
        {"T4E 17", 5, false, "box14=1000", "box17", 1000, "", ""},
        {"T4E 18", 5, false, "box14=5000", "box18", 1000, "line11900=-1000", ""},
        {"T4E 20", 5, false, "box14=1000", "box20", 1000, "", ""},
        {"T4E 21", 5, false, "box14=1000", "box21", 1000, "line25600=1000", ""},
        {"T4E 22", 5, false, "", "box22", 1000, "line43700=1000", ""},
        {"T4E 23", 5, false, "", "box23", 1000, "line43700=1000", ""},
        {"T4E 24", 5, false, "", "box24", 1000, "line43700=1000", ""},
        // T4RSP
        {"T4RSP 16", 4, false, "", "box16", 1000, "line12900=1000", ""},
        {"T4RSP 18", 4, false, "", "box18", 1000, "line12900=1000", ""},
        {"T4RSP 20", 4, false, "", "box20", 1000, "line12900=1000", ""},
        {"T4RSP 22", 4, false, "", "box22", 1000, "line12900=1000", ""},
        {"T4RSP 26", 4, false, "", "box26", 1000, "line12900=1000", ""},
        {"T4RSP 28", 4, false, "", "box28", 1000, "line12900=1000", ""},
        {"T4RSP 34", 4, false, "", "box34", 1000, "line12900=1000", ""},
        {"T4RSP 30", 4, false, "", "box30", 1000, "line43700=1000", ""},
        {"T4RSP 27", 4, false, "", "box27", 1000, "", ""},
        {"T4RSP 25", 4, false, "", "box25", 1000, "", ""},
        {"T4RSP 35", 4, false, "", "box35", 1000, "", ""},
        {"T4RSP 16/65", 4, true, "", "box16", 1000, "line11500=1000 line31400=1000", ""},
        // T4RIF
        {"T4RIF 16", 7, false, "", "box16", 1000, "line13000=1000", ""},
        {"T4RIF 16/65", 7, true, "", "box16", 1000, "line11500=1000 line31400=1000", ""},
        {"T4RIF 18", 7, false, "", "box18", 1000, "line13000=1000", ""},
        {"T4RIF 20", 7, false, "", "box20", 1000, "line13000=1000", ""},
        {"T4RIF 22", 7, false, "", "box22", 1000, "line13000=1000", ""},
        {"T4RIF 28", 7, false, "", "box28", 1000, "line43700=1000", ""},
        // T4A-RCA
        {"T4A-RCA 14", 15, false, "", "box14", 1000, "line13000=1000", ""},
        {"T4A-RCA 16", 15, false, "", "box16", 1000, "line13000=1000", ""},
        {"T4A-RCA 18", 15, false, "", "box18", 1000, "line13000=1000", ""},
        {"T4A-RCA 20", 15, false, "", "box20", 1000, "line13000=1000", ""},
        // T4PS
        {"T4PS 25", 14, false, "", "box25", 1000, "line12000=1000 line40425=~", ""},
        {"T4PS 32", 14, false, "", "box32", 1000, "line12000=1000 line12010=1000 line40425=~", ""},
        {"T4PS 34", 14, false, "", "box34", 1000, "line12700=500", ""},
        {"T4PS 35", 14, false, "", "box35", 1000, "line10400=1000", ""},
        {"T4PS 37", 14, false, "", "box37", 1000, "line12100=1000", ""},
        {"T4PS 41", 14, false, "", "box41", 1000, "", ""},
        // T5
        {"T5 10", 8, false, "box11=1150", "box10", 1000, "", ""},
        {"T5 11", 8, false, "", "box11", 1000, "line12000=1000 line12010=1000 line40425=~", ""},
        {"T5 12", 8, false, "box11=1150", "box12", 100, "", ""},
        {"T5 13", 8, false, "", "box13", 1000, "line12100=1000", ""},
        {"T5 14", 8, false, "", "box14", 1000, "line12100=1000", ""},
        {"T5 15", 8, false, "", "box15", 1000, "line12100=1000", ""},
        {"T5 16", 8, false, "box15=5000", "box16", 150, "line40500=150", ""},
        {"T5 17", 8, false, "", "box17", 1000, "line12100=1000", ""},
        {"T5 18", 8, false, "", "box18", 1000, "line12700=500", ""},
        {"T5 24", 8, false, "box25=1380", "box24", 1000, "", ""},
        {"T5 25", 8, false, "", "box25", 1000, "line12000=1000 line40425=~", ""},
        {"T5 26", 8, false, "box25=1380", "box26", 100, "", ""},
        // T3
        {"T3 21", 9, false, "", "box21", 1000, "line12700=500", ""},
        {"T3 22", 9, false, "", "box22", 1000, "line13000=1000", ""},
        {"T3 23", 9, false, "box32=1150", "box23", 1000, "", ""},
        {"T3 24", 9, false, "", "box24", 1000, "line13500=1000", ""},
        {"T3 25", 9, false, "", "box25", 1000, "line12100=1000", ""},
        {"T3 26", 9, false, "", "box26", 1000, "line13000=1000", ""},
        {"T3 30", 9, false, "box21=1000", "box30", 1000, "", ""},
        {"T3 31", 9, false, "", "box31", 1000, "line11500=1000 line31400=1000", ""},
        {"T3 31/26", 9, false, "box26=1000", "box31", 1000, "line11500=1000 line31400=1000 line13000=-1000", ""},
        {"T3 32", 9, false, "", "box32", 1000, "line12000=1000 line12010=1000 line40425=~", ""},
        {"T3 34", 9, false, "box25=5000", "box34", 150, "line40500=150", ""},
        {"T3 49", 9, false, "box50=1380", "box49", 1000, "", ""},
        {"T3 50", 9, false, "", "box50", 1000, "line12000=1000 line40425=~", ""},
        {"T3 51", 9, false, "box50=1380", "box51", 100, "", ""},
        // T5003: claimed on the T5004
        {"T5003 121", 10, false, "", "box121", 1000, "", "T5004"},
        {"T5003 124", 10, false, "", "box124", 1000, "", "T5004"},
        {"T5003 126", 10, false, "", "box126", 1000, "", "T5004"},
        // T5006
        {"T5006 10", 16, false, "", "box10", 1000, "line41300=1000 line41400=150", ""},
        // T5007
        {"T5007 10", 11, false, "", "box10", 1000, "line14400=1000 line25000=1000", ""},
        {"T5007 11", 11, false, "", "box11", 1000, "line14500=1000 line25000=1000", ""},
        // T5013
        {"T5013 010", 13, false, "partnershipAccount=123456789RZ0001", "box010", 1000, "", ""},
        {"T5013 104", 13, false, "partnershipAccount=123456789RZ0001", "box104", 1000, "line12200=1000", ""},
        {"T5013 110", 13, false, "partnershipAccount=123456789RZ0001", "box110", 1000, "line12600=1000", "T5013 box 110"},
        {"T5013 116", 13, false, "partnershipAccount=123456789RZ0001", "box116", 1000, "line13500=1000", "T5013 box 116"},
        {"T5013 118", 13, false, "partnershipAccount=123456789RZ0001", "box118", 1000, "line13499=1000", ""},
        {"T5013 120", 13, false, "partnershipAccount=123456789RZ0001", "box120", 1000, "line13700=1000", "T5013 box 120"},
        {"T5013 122", 13, false, "partnershipAccount=123456789RZ0001", "box122", 1000, "line13900=1000", "T5013 box 122"},
        {"T5013 124", 13, false, "partnershipAccount=123456789RZ0001", "box124", 1000, "line14100=1000", "T5013 box 124"},
        {"T5013 126", 13, false, "partnershipAccount=123456789RZ0001", "box126", 1000, "line14300=1000", "T5013 box 126"},
        {"T5013 151", 13, false, "partnershipAccount=123456789RZ0001", "box151", 1000, "line12700=500", ""},
        // T2202
        {"T2202 23", 25, false, "", "box23", 1000, "line32300=1000", ""},
        // RC62, RC210
        {"RC62 10", 17, false, "", "box10", 1000, "line11700=1000", ""},
        {"RC62 11", 17, false, "box10=1000", "box11", 200, "line21300=200", ""},
        {"RC210 10", 18, false, "", "box10", 500, "line41500=500", ""},
        // NR4 of a resident
        {"NR4 17", 24, false, "incomeCode1=46 box16=1000", "box17", 250, "line43700=250", ""},
        {"NR4 16", 24, false, "incomeCode1=46", "box16", 1000, "line11400=1000", ""},
        {"NR4 16r", 24, false, "incomeCode1=46 exchangeRate=1", "box16", 1000, "line11400=1000", ""},
        // PRPP
        {"PRPP 11", 22, false, "", "box11", 1000, "line20800=1000", ""},
        {"PRPP 12", 22, false, "", "box12", 1000, "line20810=1000", ""},
        // Information slips
        {"T1204 82", 23, false, "", "box82", 1000, "", ""},
        {"MB shelter 10", 21, false, "", "box10", 1000, "", ""},
        // T4 codes of information, exempt and business income
        {"T4 OI 31", 1, false, "", "code=31", 1000, "", ""},
        {"T4 OI 34", 1, false, "", "code=34", 1000, "", ""},
        {"T4 OI 36", 1, false, "", "code=36", 1000, "", ""},
        {"T4 OI 38", 1, false, "", "code=38", 1000, "", ""},
        {"T4 OI 69", 1, false, "", "code=69", 1000, "", ""},
        {"T4 OI 78", 1, false, "", "code=78", 1000, "line14299=1000 line14300=1000", "T4 codes 78 to 80"},
        {"T4 OI 82", 1, false, "", "code=82", 1000, "line13499=1000 line13500=1000", "T4 code 82"},
        {"T4 OI 88", 1, false, "", "code=88", 1000, "", ""},
        {"T4A OI 115", 2, false, "", "code=115", 1000, "line11500=1000", ""},
        {"T4A OI 133", 2, false, "", "code=133", 1000, "line13000=1000", ""},
        {"T4A OI 124", 2, false, "", "code=124", 1000, "", ""},
        {"T4E 30", 5, false, "box14=5000", "box30", 1000, "line23200=1000", ""},
        {"T4RIF 24", 7, false, "box16=5000", "box24", 1000, "", ""},
        {"T4RIF 20/65", 7, true, "", "box20", 1000, "line11500=1000 line31400=1000", ""},
        {"T4RIF 35", 7, false, "", "box35", 1000, "", ""},
        {"T3 33", 9, false, "box24=5000", "box33", 150, "line40500=150", ""},
        // Foreign business tax without the income of box 24: no T2209 is made, and validation
        // asks for one.
        {"T3 33 alone", 9, false, "", "box33", 150, "", "T3 box 33"},
        {"T5 19", 8, false, "", "box19", 1000, "line12100=1000", ""},
        {"T3 35", 9, false, "", "box35", 15000, "line13000=5000", ""},
        {"T4PS 36", 14, false, "", "box36", 1000, "line22900=1000", ""},
        {"RC62 12", 17, false, "box10=1000", "box12", 200, "line21300=200", ""},
        {"T5013 103", 13, false, "partnershipAccount=123456789RZ0001", "box103", 1000, "line14300=1000", "T5013 box 103"},
        {"T5013 107", 13, false, "partnershipAccount=123456789RZ0001", "box107", 1000, "line12600=1000", "T5013 box 107"},
        {"T4A-RCA 22", 15, false, "", "box22", 1000, "line43700=1000", ""},
        // Boxes kept apart: the top boxes reported in the other-information area, and codes
        // without a line of their own.
        {"T4A OI 016", 2, false, "", "code=16", 1000, "line11500=1000 line31400=1000", ""},
        {"T4A OI 048", 2, false, "", "code=48", 1000, "line13499=1000 line13500=1000", "T4A box 048"},
        {"T4A OI 125", 2, false, "", "code=125", 1000, "line11500=1000 line31400=1000", ""},
        {"T4A OI 196", 2, false, "", "code=196", 1000, "", "T4A code 116"},
        {"T4 OI 83", 1, false, "", "code=83", 1000, "line13499=1000 line13500=1000", "T4 code 83"},
        {"T4 OI 79", 1, false, "", "code=79", 1000, "line14299=1000 line14300=1000", "T4 codes 78 to 80"},
        {"T4A OI 110", 2, false, "", "code=110", 1000, "line13000=1000", ""},
        {"T4A OI 162", 2, false, "", "code=162", 1000, "line20700=1000", ""},
    };
    // The values follow the order of the addColumn() calls. Qt checks their types but not their
    // meaning: swapping two of the text columns would compile and run with, for example, the
    // expected lines taken for the box.
    for (const Row &r : rows)
        QTest::newRow(r.name) << r.slip << r.senior << QString::fromLatin1(r.others)
                              << QString::fromLatin1(r.box) << r.amount << QString::fromLatin1(r.expected)
                              << QString::fromLatin1(r.message);
}

// Prices the same small return without and with the box and checks the difference three times: on
// the T1, in the filed document and in the validation messages. Working with differences keeps the
// table free of the totals that the base T4 brings along.
void TestSlipBoxes::everyBoxReachesItsLine()
{
    QFETCH(int, slipType);
    QFETCH(bool, senior);
    QFETCH(QString, others);
    QFETCH(QString, box);
    QFETCH(double, amount);
    QFETCH(QString, expected);
    QFETCH(QString, message);

    const QJsonObject base = fieldsOf(others);
    // A copy, so adding the box below leaves the fields of the other return as they are.
    QJsonObject with = base;
    if (box.startsWith(QLatin1String("code="))) {
        // mid(5) skips "code=", so "code=105" gives 105. An other-information row carries its
        // number and a list of amounts, here with one entry.
        const int code = box.mid(5).toInt();
        with.insert(QStringLiteral("otherInfo"),
                    QJsonArray{QJsonObject{{"number", code}, {"amounts", QJsonArray{amount}}}});
    } else {
        // This replaces a field of the same name in the row's other fields. For a T4, member()
        // then adds the amount to the T4's own box.
        with.insert(box, amount);
    }
    Family without = build(member(senior, slipType, base));
    Family withBox = build(member(senior, slipType, with));
    // Both are checked before the next lines go through them, as build() returns null when the
    // JSON is refused.
    QVERIFY(without && withBox);
    // Plain pointers into the two families, valid as long as without and withBox live, which is to
    // the end of the test.
    const TaxData_T1New *a = without->self->GetT1();
    const TaxData_T1New *b = withBox->self->GetT1();

    // "line13000=1000 line40425=~" becomes two entries, line13000 with "1000" and line40425 with
    // "~". The amounts stay text so that "~" can stand beside numbers.
    QHash<QString, QString> wanted;
    for (const QString &part : expected.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        wanted.insert(part.section(QLatin1Char('='), 0, 0), part.section(QLatin1Char('='), 1));
    // Adds the watched lines the row does not name, with an expected change of 0. Passing "0" as
    // the default of value() is what leaves the named ones as they were. From here on one loop
    // covers both kinds.
    for (const char *key : kWatched)
        wanted.insert(QLatin1String(key), wanted.value(QLatin1String(key), QStringLiteral("0")));
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const double delta = lineValue(b, it.key()) - lineValue(a, it.key());
        if (it.value() == QLatin1String("~"))
            QVERIFY2(std::fabs(delta) >= 0.009, qPrintable(it.key() + QLatin1String(" unchanged")));
        else
            QVERIFY2(std::fabs(delta - it.value().toDouble()) < 0.005,
                     qPrintable(QStringLiteral("%1 changed by %2, not %3").arg(it.key()).arg(delta).arg(it.value())));
    }

    // The filed document carries what the return shows: each watched line moves there as on
    // the T1 (to the dollar), and both documents add up.
    const QMap<int, qint64> docWithout = documentlines::of(*without);
    const QMap<int, qint64> docWith = documentlines::of(*withBox);
    QVERIFY(!docWithout.isEmpty() && !docWith.isEmpty());
    // Both documents are checked, so a document that does not add up is reported even when the
    // fault has nothing to do with the box.
    for (const QMap<int, qint64> *doc : {&docWithout, &docWith}) {
        const QStringList faults = documentlines::faults(*doc);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        // The document is keyed by the bare number, so "line13000" loses its first four letters
        // and becomes 13000. A key named in a row therefore has to be "line" followed by digits.
        const int code = it.key().mid(4).toInt();
        const double onForm = lineValue(b, it.key()) - lineValue(a, it.key());
        // value() gives 0 for a line the document does not hold, so a line that appears just
        // because of the box counts with its full amount, and a line in neither document counts as
        // unchanged.
        const qint64 inDocument = docWith.value(code) - docWithout.value(code);
        // The document holds whole dollars. The two amounts are made whole separately, so their
        // difference can be off by up to a dollar: 10.50 and 20.49 are 9.99 apart, but rounded to
        // 11 and 20 they are 9 apart. A tighter limit would fail on correct returns.
        QVERIFY2(std::fabs(double(inDocument) - onForm) <= 1.0,
                 qPrintable(QStringLiteral("line %1 moves by %2 in the document, by %3 on the T1")
                                .arg(code).arg(inDocument).arg(onForm)));
    }

    // The box adds no message but the one that names it.
    const QStringList before = messages(*without);
    // Messages are compared by their full text. Those the base return raises as well, for instance
    // about the person's details, are left out; one whose wording changes with the box, say
    // through an amount in it, counts as new.
    QStringList added;
    for (const QString &m : messages(*withBox))
        if (!before.contains(m))
            added << m;
    if (message.isEmpty()) {
        QVERIFY2(added.isEmpty(), qPrintable(added.join(QLatin1Char('\n'))));
    } else {
        // The count comes first, since first() needs a list that is not empty, and a second
        // message would mean that the box upsets something else too.
        QCOMPARE(added.size(), 1);
        QVERIFY2(added.first().contains(message), qPrintable(added.first()));
    }
}

void TestSlipBoxes::ordinaryClients_data()
{
    // Ontario residents; the slips as "slip type: fields" and the federal lines worked by hand
    // from the 2020 figures (15% up to 48,535; basic personal amount 13,229; Canada employment
    // amount 1,245; age amount 7,637 below 38,508 of net income; pension amount at most 2,000;
    // CPP 5.25% over 3,500, of which 0.3 points enhanced; EI 1.58%).
    QTest::addColumn<QString>("birthDate");
    // One flat list: a type, its fields, the next type, its fields. In the fields an
    // other-information row is written with its amount after a colon, "code=197:14000", because a
    // slip here may hold boxes and codes together.
    QTest::addColumn<QVariantList>("slips");      // pairs of slip type and fields text
    QTest::addColumn<QVariantMap>("lines");

    // T4 20,000 (CPP 866.25 of which 49.50 enhanced; EI 316; tax 1,500) and CERB 14,000:
    // net income 34,000 - 49.50 = 33,950.50; tax 15% = 5,092.58; credits 15% of
    // (13,229 + 816.75 + 316 + 1,245) = 2,341.01 (each line in cents); net federal tax 2,751.57.
    QTest::newRow("employee with CERB")
        << "1980-05-01"
        << QVariantList{1, "province=9 box14=20000 box16=866.25 box18=316 box22=1500", 2, "code=197:14000"}
        << QVariantMap{{"line10100", 20000}, {"line13000", 14000}, {"line15000", 34000},
                       {"line22215", 49.50}, {"line30800", 816.75}, {"line31200", 316},
                       {"line23600", 33950.50}, {"line26000", 33950.50}, {"line35000", 2341.01},
                       {"line42000", 2751.57}, {"line43700", 1500}};
    // CPP 8,000 (box 14 is the retirement benefit inside box 20), OAS 7,200 and GIS 6,000 at 72:
    // total income 21,200, net supplements deducted: taxable 15,200; tax 2,280 is below the
    // credits 15% of (13,229 + 7,637): no federal tax.
    QTest::newRow("CPP and OAS pensioner with GIS")
        << "1948-03-01"
        << QVariantList{3, "box14=8000 box20=8000", 6, "box18=7200 box19=7200 box21=6000"}
        << QVariantMap{{"line11300", 7200}, {"line11400", 8000}, {"line14600", 6000},
                       {"line15000", 21200}, {"line25000", 6000}, {"line26000", 15200},
                       {"line31400", 0}, {"line42000", 0}};
    // Workers' compensation of 20,000 and a T4 of 30,000 (tax 3,000): total income 50,000,
    // taxable 30,000; tax 4,500 less 15% of (13,229 + 1,245) = 2,171.10: 2,328.90.
    QTest::newRow("WCB claimant")
        << "1975-01-01"
        << QVariantList{11, "box10=20000", 1, "province=9 box14=30000 box22=3000"}
        << QVariantMap{{"line14400", 20000}, {"line15000", 50000}, {"line25000", 20000},
                       {"line23600", 50000}, {"line26000", 30000}, {"line42000", 2328.90},
                       {"line43700", 3000}};
    // A full-time student's exempt scholarship of 8,000 and a summer T4 of 5,000: no taxable
    // scholarship, no tax.
    QTest::newRow("student with an exempt scholarship")
        << "2000-09-01"
        << QVariantList{2, "scholarshipExempt=1 code=105:8000", 1, "province=9 box14=5000 box22=200"}
        << QVariantMap{{"line13010", 0}, {"line15000", 5000}, {"line26000", 5000}, {"line42000", 0},
                       {"line43700", 200}};
    // RRIF of 30,000 at 75, of which 10,000 above the minimum (box 24, inside box 16), tax 3,000:
    // pension income 30,000 once; credits 15% of (13,229 + 7,637 + 2,000) = 3,429.90;
    // tax 4,500: 1,070.10.
    QTest::newRow("RRIF holder above the minimum")
        << "1945-06-01"
        << QVariantList{7, "box16=30000 box24=10000 box28=3000"}
        << QVariantMap{{"line11500", 30000}, {"line13000", 0}, {"line15000", 30000},
                       {"line31400", 2000}, {"line26000", 30000}, {"line42000", 1070.10},
                       {"line43700", 3000}};
}

// Turns the row's texts into slips, prices the return once and compares the listed lines. It also
// demands that validation stays silent, which the box test can only ask for relative to its base
// return.
void TestSlipBoxes::ordinaryClients()
{
    QFETCH(QString, birthDate);
    QFETCH(QVariantList, slips);
    QFETCH(QVariantMap, lines);

    QJsonArray list;
    // Takes two entries at a time. The i + 1 in the condition keeps at(i + 1) inside the list; a
    // last type without a fields text would be passed over.
    for (int i = 0; i + 1 < slips.size(); i += 2) {
        QJsonObject fields;
        for (const QString &part : slips.at(i + 1).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (part.startsWith(QLatin1String("code="))) {
                // "197:14000" splits into the code 197 and the amount 14000. The colon is
                // required, since at(1) has nothing to read without it.
                const QStringList codeAmount = part.mid(5).split(QLatin1Char(':'));
                // Starts from the rows gathered so far, so a slip may carry several codes; for the
                // first one toArray() gives an empty array. What it returns is a copy, which is
                // why the longer array is inserted again below.
                QJsonArray rows = fields.value(QStringLiteral("otherInfo")).toArray();
                rows.append(QJsonObject{{"number", codeAmount.at(0).toInt()},
                                        {"amounts", QJsonArray{codeAmount.at(1).toDouble()}}});
                fields.insert(QStringLiteral("otherInfo"), rows);
            } else {
                // A single part makes an object with a single member, so begin() is that member.
                const QJsonObject one = fieldsOf(part);
                fields.insert(one.begin().key(), one.begin().value());
            }
        }
        list.append(QJsonObject{{"type", slips.at(i).toInt()}, {"fields", fields}});
    }
    // The address and the province of residence are filled in here, unlike in member(). There is
    // no second return to set messages off against, so any message about the person's own details
    // would fail the test.
    const QJsonObject t1Fields{{"firstName", "Ann"}, {"lastName", "Lee"}, {"sin", "046454286"},
                               {"birthDate", birthDate}, {"provinceOfResidence", 9},
                               {"mailingAddress", "1 Main Street"}, {"city", "Ottawa"},
                               {"mailingProvince", 9}, {"postalCode", "K1A 0B1"}};
    Family f = build(QJsonObject{{"province", 9}, {"maritalStatus", 5},
                                 {"forms", QJsonArray{QJsonObject{{"type", 1}, {"fields", t1Fields}}}},
                                 {"slips", list}});
    QVERIFY(f);
    const TaxData_T1New *t1 = f->self->GetT1();
    // The figures were worked out in cents, so a line may differ by half a cent; 0.006 allows that
    // and a little for binary fractions, and still catches a whole cent.
    for (auto it = lines.cbegin(); it != lines.cend(); ++it)
        QVERIFY2(std::fabs(lineValue(t1, it.key()) - it.value().toDouble()) < 0.006,
                 qPrintable(QStringLiteral("%1 is %2, not %3").arg(it.key()).arg(lineValue(t1, it.key()), 0, 'f', 2)
                                .arg(it.value().toDouble(), 0, 'f', 2)));
    // An ordinary client's slips raise no message.
    QVERIFY2(messages(*f).isEmpty(), qPrintable(messages(*f).join(QLatin1Char('\n'))));
}

void TestSlipBoxes::codeLists_data()
{
    QTest::addColumn<int>("slipType");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");   // empty: not a code of the slip
    QTest::newRow("T4 retiring allowance") << 1 << 66 << "Eligible retiring allowances";
    QTest::newRow("T4 fishers") << 1 << 78 << "Fishers - Gross income";
    // A number inside the range can still be no code: 34 and 36 are used as T4 codes by the box
    // table, 35 is not.
    QTest::newRow("T4 not a code") << 1 << 35 << "";
    QTest::newRow("T4A CERB") << 2 << 197 << "Canada emergency response benefit (CERB)";
    QTest::newRow("T4A CRCB") << 2 << 204 << "Canada recovery caregiving benefit (CRCB)";
    QTest::newRow("T4A fees") << 2 << 48 << "Fees for services";
    QTest::newRow("T4A not a code") << 2 << 205 << "";
    // A slip that has no codes and a type that does not exist are expected to give the same
    // answers: an empty name, not known, and an empty list.
    QTest::newRow("slip without codes") << 3 << 14 << "";
    QTest::newRow("unknown slip type") << 99 << 30 << "";
}

// The three functions must agree on each code: it has a name exactly when it is known and when it
// is in the list. A code added to just one of them fails here. QString compares a null and an
// empty text as equal, so either will do for an unknown code.
void TestSlipBoxes::codeLists()
{
    QFETCH(int, slipType);
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(slipcodes::codeName(slipType, code), name);
    QCOMPARE(slipcodes::isKnownCode(slipType, code), !name.isEmpty());
    QCOMPARE(slipcodes::codeList(slipType).contains(code), !name.isEmpty());
    // Each list is in ascending order, without repeats.
    const QList<int> list = slipcodes::codeList(slipType);
    // The strict < covers order and repeats together: 30, 30 fails as well as 40, 30. Starting at
    // 1 lets an empty list pass, which the rows of slips without codes need.
    for (int i = 1; i < list.size(); ++i)
        QVERIFY(list.at(i - 1) < list.at(i));
}

void TestSlipBoxes::unknownCodeIsNamed()
{
    Family f = build(member(false, 2, fieldsOf(QString())));
    QVERIFY(f);
    // The known code 197 stands beside the unknown 205 on the same slip, so the test sees that the
    // message picks out the right row.
    QJsonObject t4a{{"issuer", "Acme"},
                    {"otherInfo", QJsonArray{QJsonObject{{"number", 197}, {"amounts", QJsonArray{14000}}},
                                             QJsonObject{{"number", 205}, {"amounts", QJsonArray{100}}}}}};
    Family g = build(member(false, 2, t4a));
    QVERIFY(g);
    const QStringList texts = messages(*g);
    QStringList named;
    // Other messages about this short return are allowed; those that mention 205 are the ones
    // counted. Exactly one must remain, and it has to name both the slip and its issuer so that
    // the user can find the row.
    for (const QString &t : texts)
        if (t.contains(QLatin1String("205")))
            named << t;
    QCOMPARE(named.size(), 1);
    QVERIFY(named.first().contains(QLatin1String("T4A")));
    QVERIFY(named.first().contains(QLatin1String("Acme")));
}

// T5006: the federal credit is 15% of the net cost, at most 750; Nova Scotia's is the slip's
// provincial amount, at most 2,000; Ontario has none in 2020.
void TestSlipBoxes::labourSponsoredCredits()
{
    // Builds the return with its T5006 for a province and a provincial credit. The province is
    // needed in two places, on the return and on the T4. JSON values are copied when taken out, so
    // the T4's fields, the T4 and the slip list are each changed as a copy and then put back, from
    // the inside out.
    auto priced = [](int province, double provincialCredit) {
        QJsonObject m = member(false, 16, QJsonObject{{"box10", 6000}, {"box13", provincialCredit}});
        m.insert(QStringLiteral("province"), province);
        QJsonArray slips = m.value(QStringLiteral("slips")).toArray();
        QJsonObject t4 = slips.at(0).toObject();
        QJsonObject fields = t4.value(QStringLiteral("fields")).toObject();
        fields.insert(QStringLiteral("province"), province);
        // Replaces the 40000 of member(). At 90000 the provincial tax is well above 2000, so the
        // credit is held back by its limit and not by a lack of tax to set it against.
        fields.insert(QStringLiteral("box14"), 90000);
        t4.insert(QStringLiteral("fields"), fields);
        slips.replace(0, t4);
        m.insert(QStringLiteral("slips"), slips);
        return build(m);
    };
    Family ns = priced(6, 2500);
    Family nsNone = priced(6, 0);
    Family on = priced(9, 2500);
    Family onNone = priced(9, 0);
    QVERIFY(ns && nsNone && on && onNone);
    QCOMPARE(double(ns->self->GetT1()->line41300), 6000.0);
    QCOMPARE(double(ns->self->GetT1()->line41400), 750.0);
    // The T1 holds the slips' provincial amount; the 428 takes it within the jurisdiction's limit.
    QCOMPARE(double(ns->self->GetT1()->lsvccProvincialCredit), 2500.0);
    QCOMPARE(double(nsNone->self->GetT1()->line42800 - ns->self->GetT1()->line42800), 2000.0);
    QCOMPARE(double(on->self->GetT1()->lsvccProvincialCredit), 2500.0);
    QCOMPARE(double(onNone->self->GetT1()->line42800), double(on->self->GetT1()->line42800));
}

void TestSlipBoxes::earlierPayloadsReadTheSame_data()
{
    QTest::addColumn<int>("kind");   // 0 form, 1 slip
    QTest::addColumn<int>("type");
    // The names must be in schema order without a gap, as the test steps through both together.
    // The first one marks where the older payload ends. Fields appended still later need no entry
    // here, because the test cuts off everything from the first name on.
    QTest::addColumn<QStringList>("added"); // the amounts appended by this change, in order
    QTest::newRow("T1") << 0 << 1
                        << QStringList{"line41500", "slipMedicalPremiums", "slipOtherDeductions",
                                       "slipAdditionalDeductions", "lsvccProvincialCredit", "homeBuyersAmount",
                                       "spouseHomeBuyers", "spouseHomeAccessibility"};
    QTest::newRow("T4A-RCA") << 1 << 15 << QStringList{"box22"};
    QTest::newRow("T5") << 1 << 8 << QStringList{"box19"};
    QTest::newRow("T3") << 1 << 9 << QStringList{"box35"};
    QTest::newRow("T5013") << 1 << 13 << QStringList{"box103", "box107"};
    QTest::newRow("T4PS") << 1 << 14 << QStringList{"box36"};
    QTest::newRow("RC62") << 1 << 17 << QStringList{"box12"};
}

// A form or slip written before its last boxes were appended reads every earlier field with
// the value it was written with, the new boxes empty.
void TestSlipBoxes::earlierPayloadsReadTheSame()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(QStringList, added);
    // Gives a new, empty object of the row's type, used once for writing and once for reading. The
    // caller owns it.
    auto make = [&]() {
        return std::unique_ptr<CTaxData_Form>(kind == 0 ? NewFormObject(type) : NewSlipObject(type));
    };
    std::unique_ptr<CTaxData_Form> written = make();
    QVERIFY(written);
    // The schema of the written object also serves for the one read back, since both are of the
    // same type and so have the same fields in the same order.
    const FormSchema &schema = written->schema();
    // Every amount of the table holds a value of its own.
    for (int i = 0; i < schema.count(); ++i)
        if (schema.at(i).kind == FieldKind::Amount)
            written->setFieldValue(QLatin1String(schema.at(i).key), 100.0 + i);
    // The appended amounts follow one another; fields appended after them by later changes are
    // cut with them (each at its default: an integer 4 bytes, an empty text or row list its
    // 4-byte count).
    const int first = schema.indexOf(added.first());
    // A name that is not in the schema gives a negative index, which would otherwise start the
    // loop below before the first field.
    QVERIFY(first >= 0);
    // Adds up how many bytes the fields from the first appended one onward take at the end of the
    // payload. For two amounts with nothing after them that is 16; an integer after them would
    // make it 20.
    int cutBytes = 0;
    for (int i = first; i < schema.count(); ++i) {
        const FieldDesc &d = schema.at(i);
        if (i < first + added.size()) {
            QCOMPARE(QLatin1String(d.key), QLatin1String(added.at(i - first).toLatin1()));
            QCOMPARE(d.kind, FieldKind::Amount);
        }
        // The sizes for texts and row lists hold because these are left empty; filling one in
        // above would make the cut too short. There is no default case, so a new field kind that
        // follows the appended amounts needs its own size here, or the remaining bytes would no
        // longer match the lowered count.
        switch (d.kind) {
        case FieldKind::Amount: cutBytes += 8; break;
        case FieldKind::Int:
        case FieldKind::Text:
        case FieldKind::Rows: cutBytes += 4; break;
        case FieldKind::Bool: cutBytes += 1; break;
        case FieldKind::Date: cutBytes += 8; break;
        case FieldKind::ProvAmounts: cutBytes += 17 * 8; break;
        }
    }
    QByteArray bytes = formpayload::store(written.get());
    QVERIFY(!bytes.isEmpty());
    // The payload as it was before the change: the field count lowered and the appended
    // amounts (8 bytes each) cut off.
    const quint16 count = quint16((uchar(bytes.at(1)) << 8) | uchar(bytes.at(2)));
    // The index of the first appended field equals the number of fields before it, which is the
    // count an older payload carries.
    const quint16 older = quint16(first);
    QVERIFY(older < count);
    // The count and the data have to be shortened together: the lowered count tells the reader
    // where to stop, and chop() removes from the end the bytes that belong to the fields no longer
    // counted.
    bytes[1] = char(older >> 8);
    bytes[2] = char(older & 0xff);
    bytes.chop(cutBytes);
    // A fresh object, so any value found in it afterwards was read from the shortened payload or
    // set while loading it.
    std::unique_ptr<CTaxData_Form> read = make();
    QCOMPARE(formpayload::load(read.get(), bytes), 0);
    for (int i = 0; i < schema.count(); ++i) {
        const QString key = QLatin1String(schema.at(i).key);
        if (key == QLatin1String("homeBuyersAmount")) // an earlier T1 held the claim on line 31270
            QCOMPARE(read->fieldValue(key), written->fieldValue(QStringLiteral("line31270")));
        else if (key == QLatin1String("adoptionExpenses")) // and the adoption expenses on line 31300
            QCOMPARE(read->fieldValue(key), written->fieldValue(QStringLiteral("line31300")));
        else if (key == QLatin1String("childrenForLine30500")) // and line 30500 typed, not counted
            QCOMPARE(read->fieldValue(key).toInt(),
                     std::max(1, int(std::lround(written->fieldValue(QStringLiteral("line30500")).toDouble() / 2273.0))));
        else if (key == QLatin1String("line30500FromCount")) // marked as counted once read
            QCOMPARE(read->fieldValue(key).toInt(), 1);
        else if (i >= first)
            QCOMPARE(read->fieldValue(key).toDouble(), 0.0);
        else
            QCOMPARE(read->fieldValue(key), written->fieldValue(key));
    }
}

void TestSlipBoxes::t5013OtherInformationRows_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("boxBefore"); // 0: the box is empty
    QTest::addColumn<double>("rowAmount");
    // Not compared when the slip has no box of that number, as with 171; there the kept row is
    // what counts.
    QTest::addColumn<double>("boxAfter");
    QTest::addColumn<bool>("rowKept");
    // A row of a box the slip has fills the empty box.
    QTest::newRow("interest to its empty box") << 128 << 0.0 << 500.0 << 500.0 << false;
    QTest::newRow("capital gains to its empty box") << 151 << 0.0 << 1000.0 << 1000.0 << false;
    // The box is filled by whether it is empty, not by the sign of the amount, so a loss moves
    // over like income does.
    QTest::newRow("a loss to its empty box") << 116 << 0.0 << -750.0 << -750.0 << false;
    // The same amount in the box and in a row is the same money typed twice.
    QTest::newRow("box already holds it") << 151 << 1000.0 << 1000.0 << 1000.0 << false;
    // Two different amounts: neither is dropped nor added to the other.
    QTest::newRow("box holds another amount") << 116 << 200.0 << 300.0 << 200.0 << true;
    // A box the slip does not calculate stays a row.
    QTest::newRow("box the slip lacks") << 171 << 0.0 << 50.0 << 0.0 << true;
}

// Earlier versions kept a T5013's boxes as other-information rows that nothing counted; read
// again, each row of a box the slip has counts in that box, and nothing is lost or doubled.
void TestSlipBoxes::t5013OtherInformationRows()
{
    // Writes a slip with its amount in a row, reads the bytes into a second slip and checks where
    // the amount ended up. The change is looked for on the slip read, as it belongs to loading and
    // not to typing in a row.
    QFETCH(int, code);
    QFETCH(double, boxBefore);
    QFETCH(double, rowAmount);
    QFETCH(double, boxAfter);
    QFETCH(bool, rowKept);
    TaxData_Slip_T5013 written;
    written.issuer = QStringLiteral("Maple LP");
    written.box110 = 1200.0; // a box no row names keeps its amount
    // The number is padded to three digits to match the slip's field names: 116 gives "box116",
    // and 10 would give "box010".
    const QString key = QStringLiteral("box%1").arg(code, 3, 10, QLatin1Char('0'));
    // 0 stands for an empty box, which is left untouched rather than set.
    if (boxBefore != 0.0)
        QVERIFY(written.setFieldValue(key, boxBefore));
    // The row is filled through the reference before the next append(), so the reference need not
    // stay valid after it.
    CFormRow &row = written.otherInfo.append();
    row.number = code;
    row.amount[0] = rowAmount;
    written.otherInfo.append(); // an empty row goes
    const QByteArray bytes = formpayload::store(&written);
    QVERIFY(!bytes.isEmpty());
    TaxData_Slip_T5013 read;
    QCOMPARE(formpayload::load(&read, bytes), 0);
    QCOMPARE(double(read.box110), 1200.0);
    // A box the slip does not have cannot be read back by name; for those the checks on the rows
    // below are the whole test.
    if (read.schema().indexOf(key) >= 0)
        QCOMPARE(read.fieldValue(key).toDouble(), boxAfter);
    // Two rows were stored. One left shows that the empty row went and the real one stayed; none
    // left shows that the amount was taken over by its box or was already in it.
    QCOMPARE(read.otherInfo.count(), rowKept ? 1 : 0);
    // uncountedBoxes() has to agree with the rows that stay: one pair of box number and amount for
    // a kept row, and an empty list once everything is counted.
    QCOMPARE(read.uncountedBoxes().size(), rowKept ? 1 : 0);
    if (rowKept) {
        QCOMPARE(read.uncountedBoxes().first().first, code);
        QCOMPARE(read.uncountedBoxes().first().second, rowAmount);
    }
}

// A row left on a T5013 is named by validation with its partnership, box and amount.
void TestSlipBoxes::t5013RowLeftIsNamed()
{
    // Box 171 is not among the slip's fields, so the row cannot move to a box and has to be
    // reported instead.
    QJsonObject t5013{{"issuer", "Maple LP"}, {"partnershipAccount", "123456789RZ0001"},
                      {"otherInfo", QJsonArray{QJsonObject{{"number", 171}, {"amounts", QJsonArray{50}}}}}};
    Family f = build(member(false, 13, t5013));
    QVERIFY(f);
    QStringList named;
    for (const QString &t : messages(*f))
        if (t.contains(QLatin1String("box 171")))
            named << t;
    // One message for the one row. It must give the partnership as typed and the amount with two
    // decimals, so the 50 entered is looked for as "50.00".
    QCOMPARE(named.size(), 1);
    QVERIFY(named.first().contains(QLatin1String("Maple LP")));
    QVERIFY(named.first().contains(QLatin1String("50.00")));
}

QTEST_GUILESS_MAIN(TestSlipBoxes)
#include "tst_slipboxes.moc"
