#include "platform/profile/profile.h"

#include "platform/files/whole_file.h"
#include "platform/profile/settings_file.h"
#include "platform/text/cp1252.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <optional>

namespace profile {
namespace {

// The mark some editors put before UTF-8 text: not part of the first line.
const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

QStringList splitLines(const QByteArray& bytes) {
    QString text =
        vb::fromCp1252(bytes.startsWith(kByteOrderMark) ? bytes.mid(kByteOrderMark.size()) : bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

std::optional<QString> sectionName(const QString& line) {
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return std::nullopt;
}

struct KeyLine {
    QString key;
    QString value;
};

std::optional<KeyLine> keyLine(const QString& line) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return std::nullopt;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return std::nullopt;
    return KeyLine{t.left(eq).trimmed(), t.mid(eq + 1).trimmed()};
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString windowsFolder() {
    QString folder = qEnvironmentVariable("WINDIR");
    if (folder.isEmpty()) {
        QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (config.isEmpty())
            config = QDir::homePath() + QStringLiteral("/.config");
        folder = config + QStringLiteral("/zep");
    }
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString resolve(const QString& fileName) {
    if (fileName.contains(QLatin1Char('/')))
        return fileName;
    return windowsFolder() + fileName;
}

QString GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                                const QString& fileName) {
    // A file that cannot be read counts as missing here; the programs tell why at their
    // start (settingsFileProblem), and a write never replaces it.
    const SettingsFile file = readSettingsFile(resolve(fileName));
    bool inSection = false;
    for (const QString& line : splitLines(file.content)) {
        if (const auto name = sectionName(line)) {
            inSection = sameName(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        if (const auto kv = keyLine(line); kv && sameName(kv->key, key))
            return kv->value;
    }
    return defaultValue.trimmed();
}

QString settingsFileProblem(const QString& fileName) {
    return readSettingsFile(resolve(fileName)).problem;
}

QString writeProfileString(const QString& section, const QString& key, const QString& value,
                           const QString& fileName) {
    const QString path = resolve(fileName);
    // Every other line must survive: a file that exists but cannot be read is left alone.
    const SettingsFile file = readSettingsFile(path);
    if (file.state == SettingsFile::State::Refused)
        return file.problem;
    const bool crlf = file.content.contains("\r\n") || file.content.isEmpty();
    QStringList lines = splitLines(file.content);
    const QString newLine = key + QLatin1Char('=') + value;

    qsizetype sectionAt = -1;
    qsizetype lastInSection = -1; // last non-blank line of the section
    bool inSection = false;
    bool written = false;
    for (qsizetype i = 0; i < lines.size() && !written; ++i) {
        if (const auto name = sectionName(lines[i])) {
            if (inSection)
                break;
            inSection = sameName(*name, section);
            if (inSection)
                sectionAt = lastInSection = i;
            continue;
        }
        if (!inSection)
            continue;
        if (!lines[i].trimmed().isEmpty())
            lastInSection = i;
        if (const auto kv = keyLine(lines[i]); kv && sameName(kv->key, key)) {
            lines[i] = kv->key + QLatin1Char('=') + value;
            written = true;
        }
    }
    if (!written) {
        if (sectionAt < 0) {
            lines << QLatin1Char('[') + section + QLatin1Char(']') << newLine;
        } else {
            lines.insert(lastInSection + 1, newLine);
        }
    }

    const QString eol = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    // The mark stays where it was, for the editor that put it there.
    const QByteArray bytes = (file.content.startsWith(kByteOrderMark) ? kByteOrderMark : QByteArray()) +
                             vb::toCp1252(lines.join(eol) + eol);
    // A key that already holds the value costs no rewrite: the programs record the same keys at
    // every start, and each rewrite waits for the disk.
    if (file.state == SettingsFile::State::Read && bytes == file.content)
        return {};
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("No se puede crear la carpeta \"%1\".").arg(folder);
    // A crash or a full disk leaves the old file or the new one, never a part.
    const files::WriteResult result = files::writeWhole(path, bytes);
    if (!result.written())
        return result.message();
    return {};
}

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& fileName) {
    return writeProfileString(section, key, value, fileName).isEmpty();
}

} // namespace profile
