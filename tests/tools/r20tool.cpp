// r20tool: builds a return file from a JSON description, or prints one as JSON, through the
// program's own writer and reader (README.md).

#include "familyjson.h"
#include "appcore.h"
#include "familytaxdata.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTextStream>

#include <cstdlib>
#include <memory>

namespace {

int usage()
{
    QTextStream(stderr) << "usage: r20tool make FAMILY.json OUT.r20\n"
                           "       r20tool dump FILE.r20\n";
    return 2;
}

int make(const QString &jsonPath, const QString &outPath)
{
    QFile in(jsonPath);
    if (!in.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "cannot read " << jsonPath << "\n";
        return 2;
    }
    QJsonParseError perr;
    const QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &perr);
    if (perr.error != QJsonParseError::NoError || !doc.isObject()) {
        QTextStream(stderr) << jsonPath << ": " << perr.errorString() << "\n";
        return 2;
    }
    FamilyTaxData family(0);
    QString error;
    if (!familyjson::build(doc.object(), family, &error)) {
        QTextStream(stderr) << jsonPath << ": " << error << "\n";
        return 2;
    }
    // Saved as the program holds a family, so that reading the file and saving it again gives
    // the same bytes.
    family.FixUpAfterLoad(gProductType);
    const int r = SaveFamilyTaxData(family, outPath, &error);
    if (r != 0) {
        QTextStream(stderr) << "error " << r << ": " << error << "\n";
        return std::abs(r);
    }
    return 0;
}

int dump(const QString &path)
{
    int error = 0;
    QString text;
    std::unique_ptr<FamilyTaxData> family(LoadFamilyTaxData(path, error, &text));
    if (!family) {
        QTextStream(stderr) << "error " << error << ": " << text << "\n";
        return error == 0 ? 1 : std::abs(error);
    }
    QTextStream(stdout) << QJsonDocument(familyjson::dump(*family)).toJson(QJsonDocument::Indented);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The edition the program runs as (its reads add the EFILE edition's T183).
    gProductType = 1;
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("make"))
        return make(args.at(2), args.at(3));
    if (args.size() == 3 && args.at(1) == QLatin1String("dump"))
        return dump(args.at(2));
    return usage();
}
