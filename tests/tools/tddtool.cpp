// tddtool: runs the download's reader on a stored reply into the database under $HOME, and
// applies a stored Auto-Fill record to a return file. See README.md.

#include "appcore.h"
#include "dataafr.h"
#include "familytaxdata.h"
#include "noataxdataoneperson.h"
#include "tddstore.h"
#include "tddtaxdataoneperson.h"
#include "tddwebservice.h"
#include "mytixmlhandle.h"

#include <tinyxml.h>

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

int usage()
{
    err << "usage: tddtool store REPLY.xml --sin S... [--noa] [--noa-service URL]\n"
           "       tddtool apply FAMILY.r20 --sin S [--only fld_bT4,...] -o OUT.r20\n";
    err.flush();
    return 2;
}

int store(const QStringList &args, AppCore &app)
{
    QString replyPath;
    QStringList sins;
    bool noa = false;
    QByteArray service;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--noa")) {
            noa = true;
        } else if (a == QLatin1String("--noa-service") && i + 1 < args.size()) {
            service = args.at(++i).toUtf8();
        } else if (a == QLatin1String("--sin")) {
            while (i + 1 < args.size() && !args.at(i + 1).startsWith(QLatin1String("--")))
                sins << args.at(++i);
        } else if (replyPath.isEmpty()) {
            replyPath = a;
        } else {
            return usage();
        }
    }
    if (replyPath.isEmpty() || sins.isEmpty())
        return usage();
    QFile f(replyPath);
    if (!f.open(QIODevice::ReadOnly)) {
        err << "cannot read " << replyPath << ": " << f.errorString() << "\n";
        return 1;
    }
    const QByteArray reply = f.readAll();

    CString logPath;
    app.tddLogPath(logPath, true);
    FILE *log = std::fopen(QFile::encodeName(logPath).constData(), "a");
    TddWebService service_(nullptr);
    service_.sinList = sins;
    service_.readerWaitMs = 0;
    if (!service.isEmpty())
        service_.noaPageRequest = noaPageRequestFor(service);
    const int n = noa ? service_.parseAndSaveNoa(log, reply.toStdString())
                      : service_.parseAndSaveTaxData(log, reply.toStdString());
    if (log)
        std::fclose(log);
    out << "stored " << n << "\n";
    for (auto it = service_.noaPageErrors.constBegin(); it != service_.noaPageErrors.constEnd(); ++it)
        out << "page not retrieved for " << maskSin(it.key()) << ": " << it.value() << "\n";
    for (const QString &text : qAsConst(service_.refusals))
        out << text << "\n";

    QSqlDatabase db = app.dbManager.database();
    QSqlQuery q(db);
    if (noa)
        q.exec(QStringLiteral("select p.sin, n.taxyear, n.htmlfile, length(n.data1) from tb_taxnoa n "
                              "join tb_taxpayers p on p.id = n.uid order by n.id"));
    else
        q.exec(QStringLiteral("select p.sin, d.taxyear, length(d.html1), length(d.data1) from tb_taxdata d "
                              "join tb_taxpayers p on p.id = d.uid order by d.id"));
    while (q.next())
        out << maskSin(q.value(0).toString()) << " " << q.value(1).toInt() << " " << q.value(2).toString() << " "
            << q.value(3).toInt() << "\n";
    out.flush();
    return n < 0 ? 1 : 0;
}

int apply(const QStringList &args, AppCore &app)
{
    QString familyPath, outPath, sin;
    QStringList only;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--sin") && i + 1 < args.size())
            sin = args.at(++i);
        else if (a == QLatin1String("--only") && i + 1 < args.size())
            only = args.at(++i).split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (a == QLatin1String("-o") && i + 1 < args.size())
            outPath = args.at(++i);
        else if (familyPath.isEmpty())
            familyPath = a;
        else
            return usage();
    }
    if (familyPath.isEmpty() || outPath.isEmpty() || sin.isEmpty())
        return usage();

    QSqlDatabase db = app.dbManager.database();
    QString name;
    const int uid = findTaxpayerBySin(db, sin, name);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select data1 from tb_taxdata where uid=:uid order by id desc"));
    q.bindValue(QStringLiteral(":uid"), uid);
    if (uid == 0 || !q.exec() || !q.next()) {
        err << "no stored record for " << maskSin(sin) << "\n";
        return 1;
    }
    TDDTaxDataOnePerson person(2020);
    QString why;
    if (person.readStoredItem(q.value(0).toString().toUtf8(), &why) != TDDTaxDataOnePerson::StoredItemRead) {
        err << "the stored record cannot be used: " << why << "\n";
        return 1;
    }

    int error = 0;
    QString text;
    std::unique_ptr<FamilyTaxData> family(LoadFamilyTaxData(familyPath, error, &text));
    if (!family) {
        err << "error " << error << ": " << text << "\n";
        return 1;
    }
    DataAFR options;
    options.fld_iFillOption = only.isEmpty() ? DataAFR::FillAll : DataAFR::FillSelected;
    for (const QString &key : only) {
        CBoolField *f = options.flag(key);
        if (!f) {
            err << "unknown option " << key << "\n";
            return 2;
        }
        *f = true;
    }
    // The member whose SIN it is.
    for (int index : {int(FamilyTaxData::SelfIndex), int(FamilyTaxData::SpouseIndex)}) {
        IndividualTaxData *m = family->GetMember(index);
        if (m && m->GetSIN().remove(QLatin1Char(' ')).remove(QLatin1Char('-')) == sin) {
            family->SetCurrentMember(index);
            break;
        }
    }
    if (family->ApplyAutoFillData(person, options) != 0) {
        err << "the return cannot receive the data\n";
        return 1;
    }
    const int r = SaveFamilyTaxData(*family, outPath, &text);
    if (r != 0) {
        err << "error " << r << ": " << text << "\n";
        return 1;
    }
    out << family->GetMemberResultsLine() << "\n";
    if (person.leftOutSlipCount() > 0)
        out << person.leftOutSlipText() << "\n";
    out.flush();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication qapp(argc, argv);
    QStringList args = qapp.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    AppCore app;
    if (app.init() != 0) {
        err << "the database under $HOME cannot be opened\n";
        return 1;
    }
    if (command == QLatin1String("store"))
        return store(args, app);
    if (command == QLatin1String("apply"))
        return apply(args, app);
    return usage();
}
