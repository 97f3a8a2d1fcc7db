/*
 * Builds a new ZIP archive on disk from entries held in memory, using libzip. The archive is
 * opened so that any file already at the path is replaced. Each entry is then added from a buffer,
 * given its compression method and, for a link, Unix link attributes. Only zip_close writes the
 * file. Every failure throws a std::runtime_error whose text is in the user's words, names the
 * archive and ends with libzip's own reason.
 */
#include "platform/zip/zip_write.h"

#include "platform/zip/zip_error_text.h"

#include <QFile>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <zip.h>

namespace archive {

void writeArchive(const QString& path, const std::vector<Entry>& entries) {
    // Its messages reach the user of the programs that write a sample archive: in the user's words.
    const std::string named = QStringLiteral("\"%1\"").arg(path).toStdString();
    int error = 0;
    // On failure zip_open returns null and leaves libzip's numeric code in error, which the branch
    // below turns into words.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        zip_error_t opening;
        // zipErrorText takes a zip_error_t, so the bare code is wrapped in one; zip_error_fini
        // releases it before the throw.
        zip_error_init_with_code(&opening, error);
        const std::string text =
            "no se puede crear el archivo comprimido " + named + ": " + zipErrorText(opening).toStdString();
        zip_error_fini(&opening);
        throw std::runtime_error(text);
    }
    // fail reads the archive's last error before zip_discard frees the handle that holds it, then
    // throws, so it never returns.
    const auto fail = [&](const std::string& what) {
        const std::string text = what + ": " + zipErrorText(*zip_get_error(archive)).toStdString();
        zip_discard(archive);
        throw std::runtime_error(text);
    };
    for (const Entry& entry : entries) {
        // The source reads the bytes when the archive is closed: entries outlive it.
        zip_source_t* source = zip_source_buffer(archive, entry.data.constData(),
                                                 static_cast<zip_uint64_t>(entry.data.size()), 0);
        if (source == nullptr)
            fail("no se puede agregar " + entry.name.toStdString() + " al archivo comprimido " + named);
        const zip_int64_t index = zip_file_add(archive, entry.name.toUtf8().constData(), source,
                                               ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A source that zip_file_add rejected still belongs to the caller and must be freed
            // here; once added, the archive owns it.
            zip_source_free(source);
            fail("no se puede agregar " + entry.name.toStdString() + " al archivo comprimido " + named);
        }
        // Smallest leaves libzip's default method as it is; the other two set store or deflate
        // explicitly.
        if (entry.method != Entry::Method::Smallest &&
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                     entry.method == Entry::Method::Stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                     0) != 0)
            fail("no se puede elegir cómo se guarda " + entry.name.toStdString() +
                 " en el archivo comprimido " + named);
        // The Unix mode goes in the high 16 bits of the external attributes; S_IFLNK there marks
        // the entry as a link whose data is its target.
        if (entry.symlink &&
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16) != 0)
            fail("no se puede marcar " + entry.name.toStdString() + " como enlace en el archivo comprimido " +
                 named);
    }
    // When closing fails, fail still has an open handle to read the error from and to discard.
    if (zip_close(archive) != 0)
        fail("no se puede escribir el archivo comprimido " + named);
}

} // namespace archive
