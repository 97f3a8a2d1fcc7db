/*
 * Builds the demo's personalized archive. partLines gives the fixed, bar-separated lines of each
 * part; their taxpayer numbers are completed by a computed check digit. writeDemoArchive derives a
 * key from the taxpayer and uses it to name both the archive and each part's entry. It writes one
 * entry for every part number, encoding each line as cp1252 and ending it with CRLF.
 */
#include "familydb/demo_returns.h"
#include "import/archive_key.h"
#include "import/parts.h"
#include "platform/text/cp1252.h"
#include "platform/validation/validacion.h"
#include "platform/zip/zip_write.h"

#include <QDir>
#include <map>

namespace familydb {
namespace {

// A taxpayer number: the ten digits and their check digit.
QString ruc(const char* firstTen) {
    const QString digits = QString::fromLatin1(firstTen);
    // The check digit is computed from the ten digits and appended to them as its decimal text.
    return digits + QString::number(validation::checkDigitModulo11(digits));
}

// The lines of each part as the archives' producer writes them (every field followed by a bar),
// one or two per part that the import loads; parts 2, 7 and 9 are never loaded and stay empty.
std::map<int, QStringList> partLines() {
    // Each company string ends with a bar, so the next field can be appended directly and the line
    // stays bar-separated.
    const QString estudio = ruc("2045678912") + QStringLiteral("|ESTUDIO LOPEZ Y ASOCIADOS SAC|");
    const QString consultora = ruc("2051234567") + QStringLiteral("|CONSULTORA ANDINA SAC|");
    const QString empresa = ruc("2060011223") + QStringLiteral("|EMPRESA DEL PACIFICO SA|");
    const QString banco = ruc("2010093876") + QStringLiteral("|BANCO DEL SUR SA|");
    return {
        {1, {QStringLiteral("200906|7742|12345|20090715|120.00||0|")}},
        {3,
         {QStringLiteral("6|") + estudio + QStringLiteral("200905|02|E001|345|20090512|4500.00|"),
          QStringLiteral("6|") + estudio + QStringLiteral("200911|02|E001|512|20091109|3000.00|")}},
        {4, {QStringLiteral("6|") + consultora + QStringLiteral("200908|2500.00|")}},
        {5, {QStringLiteral("6|") + empresa + QStringLiteral("200912|36000.00|")}},
        {6, {QStringLiteral("6|") + banco + QStringLiteral("|42.50|")}},
        {8, {QStringLiteral("200907|7742|88|20090817||||300.00||")}},
        {10, {QStringLiteral("6|") + estudio + QStringLiteral("200905|450.00|")}},
        {11, {QStringLiteral("6|") + empresa + QStringLiteral("200912|2100.00|")}},
        {12, {QStringLiteral("200910|7744|99|20091116|75.00||")}},
        {13, {QStringLiteral("180.00|")}},
        {14, {QStringLiteral("60.00|")}},
    };
}

} // namespace

QString writeDemoArchive(const QString& folder, const QString& taxpayer) {
    const QString key = custom_import::KeyNombreArchivo(taxpayer, validation::cValidacion());
    const std::map<int, QStringList> lines = partLines();
    std::vector<archive::Entry> entries;
    // Every part number from 1 to kPartCount gets an entry, so parts without lines in the map are
    // written as empty files rather than left out.
    for (int part = 1; part <= custom_import::kPartCount; ++part) {
        QByteArray bytes;
        if (const auto found = lines.find(part); found != lines.end())
            for (const QString& line : found->second)
                bytes += vb::toCp1252(line) + "\r\n";
        entries.push_back({custom_import::partFileName(key, part), bytes});
    }
    // The archive's own file name comes from the same key as its entries, inside `folder`.
    const QString path = QDir(folder).filePath(custom_import::archiveName(key));
    archive::writeArchive(path, entries);
    return path;
}

} // namespace familydb
