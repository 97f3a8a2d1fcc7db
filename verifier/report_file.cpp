#include "verifier/report_file.h"

#include "platform/text/cp1252.h"
#include "platform/text/vb_string.h"

#include <QFileInfo>
#include <stdexcept>

namespace verifier {
namespace {

std::runtime_error fileError(const QString& doing, const QFile& file) {
    return std::runtime_error(QStringLiteral("No se puede %1 el archivo %2: %3")
                                  .arg(doing, file.fileName(), file.errorString())
                                  .toStdString());
}

} // namespace

bool createReplacing(QFile& file, const QString& path) {
    file.setFileName(path);
    const QFileInfo info(path);
    if ((info.exists() || info.isSymLink()) && !file.remove())
        return false;
    file.setFileName(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

ReportFile::ReportFile(const QString& path) {
    if (!createReplacing(file_, path))
        throw fileError(QStringLiteral("crear"), file_);
}

void ReportFile::pGrabaLineaTexto(const QString& line) {
    const QString written = vb::Trim(line).isEmpty() ? QStringLiteral(" ") : line;
    if (file_.write(vb::toCp1252(written + QStringLiteral("\r\n"))) < 0)
        throw fileError(QStringLiteral("escribir"), file_);
}

void ReportFile::close() {
    if (!file_.isOpen())
        return;
    const bool flushed = file_.flush();
    file_.close();
    if (!flushed || file_.error() != QFileDevice::NoError)
        throw fileError(QStringLiteral("escribir"), file_);
}

} // namespace verifier
