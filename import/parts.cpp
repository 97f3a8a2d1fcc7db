#include "import/parts.h"

#include "platform/text/cp1252.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace custom_import {

namespace {

constexpr std::array<int, kPartCount> kBars = {7, 5, 9, 5, 5, 5, 6, 9, 5, 5, 5, 6, 1, 1};
constexpr std::array<const char*, kPartCount> kBoxes = {"133", "106", "107", "108", "111", "522", "529",
                                                        "127", "129", "130", "131", "128", "152", "167"};
static_assert(static_cast<std::size_t>(*std::max_element(kBars.begin(), kBars.end())) + 1 == kFieldSlots);
constexpr qsizetype kChunk = 65536;

// Where `c` first is in the bytes, or -1. memchr itself rather than QByteArrayView::indexOf: every
// line and field of a part is searched here, and the toolkit wraps the same memchr in two calls.
qsizetype indexOfByte(QByteArrayView bytes, char c) {
    if (bytes.isEmpty())
        return -1;
    const void* found = std::memchr(bytes.data(), c, static_cast<std::size_t>(bytes.size()));
    return found == nullptr ? -1 : static_cast<const char*>(found) - bytes.data();
}

// The code page gives the blank no other byte, so a line is trimmed in its own bytes.
QByteArrayView trimBlanks(QByteArrayView bytes) {
    while (!bytes.isEmpty() && bytes.front() == ' ')
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && bytes.back() == ' ')
        bytes.chop(1);
    return bytes;
}

qsizetype countBars(QByteArrayView line) {
    qsizetype count = 0;
    for (qsizetype bar = indexOfByte(line, '|'); bar >= 0; bar = indexOfByte(line, '|')) {
        ++count;
        line = line.sliced(bar + 1);
    }
    return count;
}

// The capital of each byte in the code page, made once from its per-character rules.
using ByteCapitals = std::array<char16_t, 256>;

const ByteCapitals& byteCapitals() {
    static const ByteCapitals capitals = [] {
        ByteCapitals made{};
        for (std::size_t b = 0; b < made.size(); ++b)
            made[b] = vb::toUpperCp1252(vb::fromCp1252(static_cast<char>(b)));
        return made;
    }();
    return capitals;
}

// The text keeps its room when its length stays; an empty field gives an empty text, not a null one.
void setCapitals(QString& text, QByteArrayView bytes, const ByteCapitals& capitals) {
    if (text.size() != bytes.size() || text.isNull())
        text.resize(bytes.size());
    if (bytes.isEmpty())
        return;
    char16_t* to = reinterpret_cast<char16_t*>(text.data());
    for (const char b : bytes)
        *to++ = capitals[static_cast<unsigned char>(b)];
}

} // namespace

IncomeChoice IncomeChoice::fromOption(std::optional<int> optTipoRenta) {
    IncomeChoice c;
    c.capital = optTipoRenta == 1 || optTipoRenta == 3;
    c.work = optTipoRenta == 2 || optTipoRenta == 3;
    return c;
}

int barsPerLine(int part) {
    return kBars.at(static_cast<std::size_t>(part - 1));
}

QString partBox(int part, IncomeChoice income) {
    if (part == 13 && !income.capital && income.work)
        return QStringLiteral("169");
    return QString::fromLatin1(kBoxes.at(static_cast<std::size_t>(part - 1)));
}

std::vector<int> partsToLoad(IncomeChoice income) {
    std::vector<int> parts;
    for (int n = 1; n <= kPartCount; ++n) {
        const bool capital = n == 1;
        const bool both = n == 13 || n == 14;
        const bool work = n == 3 || n == 4 || n == 5 || n == 6 || n == 8 || n == 10 || n == 11 || n == 12;
        if ((capital && income.capital) || (work && income.work) || (both && income.any()))
            parts.push_back(n);
    }
    return parts;
}

QString partFileName(const QString& key, int part) {
    return key + QStringLiteral(".0") + QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0'));
}

QStringList partFileNames(const QString& key) {
    QStringList names;
    for (int n = 1; n <= kPartCount; ++n)
        names.push_back(partFileName(key, n));
    return names;
}

PartReader::PartReader(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open " + path.toStdString() + ": " +
                                 file_.errorString().toStdString());
}

PartReader::PartReader(const QByteArray& bytes) : buffer_(bytes), atEnd_(true) {}

PartReader::PartReader(int descriptor) {
    if (!file_.open(descriptor, QIODevice::ReadOnly, QFileDevice::DontCloseHandle) || !file_.seek(0))
        throw std::runtime_error("cannot read a part: " + file_.errorString().toStdString());
}

bool PartReader::fill() {
    if (atEnd_)
        return false;
    buffer_.remove(0, position_);
    scanned_ -= position_;
    position_ = 0;
    const qsizetype before = buffer_.size();
    // Room doubles as a long line grows, so that its bytes are moved a bounded number of times.
    if (buffer_.capacity() < before + kChunk)
        buffer_.reserve(std::max(before + kChunk, 2 * buffer_.capacity()));
    buffer_.resize(before + kChunk);
    const qint64 read = file_.read(buffer_.data() + before, kChunk);
    buffer_.resize(before + std::max<qint64>(read, 0));
    if (read < 0)
        throw std::runtime_error("cannot read " + file_.fileName().toStdString());
    if (read == 0) {
        atEnd_ = true;
        return false;
    }
    return true;
}

// Each byte is looked at once: the search for the line's end goes on from where it stopped, so a
// line of any length costs its length.
bool PartReader::next(QByteArrayView& line) {
    for (;;) {
        const qsizetype found = indexOfByte(QByteArrayView(buffer_).sliced(scanned_), '\r');
        const qsizetype cr = found < 0 ? -1 : scanned_ + found;
        if (cr >= 0 && (cr + 1 < buffer_.size() || atEnd_)) {
            line = QByteArrayView(buffer_).sliced(position_, cr - position_);
            position_ = cr + 1;
            if (position_ < buffer_.size() && buffer_.at(position_) == '\n')
                ++position_;
            scanned_ = position_;
            return true;
        }
        // A carriage return that is the buffer's last byte is looked at again with what follows.
        scanned_ = cr >= 0 ? cr : buffer_.size();
        if (!fill()) {
            if (cr >= 0)
                continue; // the carriage return was the file's last byte
            if (position_ >= buffer_.size())
                return false;
            line = QByteArrayView(buffer_).sliced(position_);
            position_ = buffer_.size();
            scanned_ = position_;
            return true;
        }
    }
}

// Read in the file's own bytes: the code page gives the bar and the blank no other byte.
bool CuentaPye(PartReader& reader, int bars) {
    bool verdict = true;
    QByteArrayView line;
    while (reader.next(line)) {
        const QByteArrayView trimmed = trimBlanks(line);
        if (trimmed.isEmpty())
            break;
        if (!trimmed.endsWith('|'))
            return false;
        // Once a line is wrong the verdict stays, but the lines after are still read for their end.
        if (verdict && countBars(line) != bars)
            verdict = false;
    }
    return verdict;
}

void splitFields(QByteArrayView line, std::vector<QString>& fields) {
    if (fields.size() < kFieldSlots)
        fields.resize(kFieldSlots);
    const ByteCapitals& capitals = byteCapitals();
    std::size_t k = 1;
    QByteArrayView rest = line;
    for (qsizetype bar = indexOfByte(rest, '|'); bar >= 0; bar = indexOfByte(rest, '|')) {
        if (k == fields.size())
            fields.emplace_back();
        setCapitals(fields[k++], trimBlanks(rest.first(bar)), capitals);
        rest = rest.sliced(bar + 1);
    }
    for (; k < fields.size(); ++k) {
        if (!fields[k].isNull())
            fields[k] = QString();
    }
}

} // namespace custom_import
