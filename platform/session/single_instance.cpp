/*
 * Gives each program name one lock file in the lock folder and holds it through a FileLock,
 * remembering in heldName_ which name the held lock belongs to.
 */
#include "platform/session/single_instance.h"

#include <QDir>

namespace session {

namespace {

QString fileNameFor(const QString& programName) {
    QString name = programName;
    for (QChar& c : name) {
        // Only ASCII letters, digits, '-' and '_' stay, so "Mi App" becomes "Mi_App.lock" and
        // "Año" becomes "A_o.lock".
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'_') {
            c = u'_';
        }
    }
    return name + QStringLiteral(".lock");
}

} // namespace

SingleInstance::SingleInstance() : SingleInstance(defaultLockFolder()) {}

SingleInstance::SingleInstance(QString lockDirectory) : directory_(std::move(lockDirectory)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockFilePath(const QString& programName) const {
    return QDir(directory_).filePath(fileNameFor(programName));
}

SingleInstance::Outcome SingleInstance::acquire(const QString& programName) {
    if (isHeld() && heldName_ == programName) {
        return Outcome::Acquired;
    }
    // Dropped before the folder is made, so a failure leaves no lock and no held name behind.
    lock_.release();
    heldName_.clear();
    if (!QDir().mkpath(directory_))
        return Outcome::NotWritable;
    const Outcome outcome = lock_.acquire(lockFilePath(programName));
    // heldName_ is set only on success, which lets the check above match a later call.
    if (outcome == Outcome::Acquired)
        heldName_ = programName;
    return outcome;
}

bool SingleInstance::isHeld() const {
    return lock_.isHeld();
}

QString lockFileProblem(const QString& lockPath) {
    return QStringLiteral("No se puede comprobar si la aplicación ya se encuentra en ejecución: no se puede "
                          "usar el archivo \"%1\", que debe ser un archivo común en una carpeta con permiso "
                          "de escritura.")
        .arg(lockPath);
}

} // namespace session
