#include "platform/profile/profile.h"

#include "platform/text/cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <optional>

namespace profile {
namespace {

QStringList readLines(const QString& path, bool* crlf = nullptr) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (crlf)
        *crlf = bytes.contains("\r\n") || bytes.isEmpty();
    QString text = vb::fromCp1252(bytes);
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

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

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
    bool inSection = false;
    for (const QString& line : readLines(resolve(fileName))) {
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

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& fileName) {
    const QString path = resolve(fileName);
    bool crlf = true;
    QStringList lines = readLines(path, &crlf);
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

    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString eol = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    file.write(vb::toCp1252(lines.join(eol) + eol));
    return file.commit();
}

} // namespace profile
