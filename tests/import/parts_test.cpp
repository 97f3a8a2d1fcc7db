/*
 * Tests for reading and checking the parts of a custom import archive. PartReader splits a part
 * into lines, reading from a file path, from memory or from an already open descriptor. CuentaPye
 * checks each line's bar count. splitFields turns one line into trimmed, upper-cased fields and
 * reuses one vector across lines. Smaller functions give each part's bar count, the parts each
 * income option loads, box numbers, part file names and the archive key. The PartFiles fixture
 * writes each byte string to a new file in a temporary directory, so the same input can be read
 * from disk and from memory and the results compared.
 */
#include "import/archive_key.h"
#include "import/parts.h"
#include "platform/text/cp1252.h"
#include "tests/import/import_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>

namespace {

using importtest::writeFile;

class PartFiles : public ::testing::Test {
protected:
    // The counter gives each call its own name (p1, p2, ...), so a later call in the same test
    // never overwrites a file an earlier reader still uses.
    QString file(const QByteArray& bytes) {
        const QString path = dir_.filePath(QStringLiteral("p%1").arg(++n_));
        writeFile(path, bytes);
        return path;
    }
    // The lines a part gives, read from a file and from memory: both ways must agree.
    QByteArrayList lines(const QByteArray& bytes) {
        // Both readers are drained in this one call. A mismatch between the file path and the
        // memory path is a non-fatal failure, and the file's lines are still returned for the
        // caller's own check.
        custom_import::PartReader fromFile(file(bytes));
        custom_import::PartReader fromMemory(bytes);
        const QByteArrayList out = linesOf(fromFile);
        EXPECT_EQ(linesOf(fromMemory), out);
        return out;
    }
    // QByteArrayView owns no bytes, so each line is copied with toByteArray before the reader is
    // asked for the next one.
    static QByteArrayList linesOf(custom_import::PartReader& reader) {
        QByteArrayList out;
        QByteArrayView line;
        while (reader.next(line))
            out.push_back(line.toByteArray());
        return out;
    }
    QTemporaryDir dir_;
    int n_ = 0;
};

TEST_F(PartFiles, LinesEndAtACarriageReturnAloneOrWithALineFeed) {
    // Both a CR LF pair and a bare CR end a line, and the last line "c|" is returned even with
    // nothing after it.
    EXPECT_EQ(lines("a|\r\nb|\rc|"), (QByteArrayList{"a|", "b|", "c|"}));
    // A lone LF is not a line end, so "a\nb|" stays one line, and the final CR LF adds no empty
    // line after it.
    EXPECT_EQ(lines("a\nb|\r\n"), (QByteArrayList{"a\nb|"}));
    EXPECT_EQ(lines(""), QByteArrayList());
    // Two CR LF pairs give two empty lines, not none, because CuentaPye stops its check at the
    // first blank line.
    EXPECT_EQ(lines("\r\n\r\n"), (QByteArrayList{"", ""}));
    // A final bare CR ends "x|" and adds no empty line after it.
    EXPECT_EQ(lines("x|\r"), (QByteArrayList{"x|"}));
    // 8-bit text: its bytes as they are
    EXPECT_EQ(lines("PE\xD1"
                    "A|\r\n"),
              (QByteArrayList{"PE\xD1"
                              "A|"}));
}

TEST_F(PartFiles, LinesLongerThanTheReadingChunk) {
    // 200000 bytes is far past the 65536-byte mark the cases below sit on, so a line has to be
    // joined across several reads.
    const QByteArray longLine(200000, 'x');
    EXPECT_EQ(lines(longLine + "\r\n" + longLine + "\r"), (QByteArrayList{longLine, longLine}));
    // The 65535 'y' bytes put the CR at offset 65535 and the LF at offset 65536. The unterminated
    // "z" after them is still a line of its own.
    EXPECT_EQ(lines(QByteArray(65535, 'y') + "\r\nz"), (QByteArrayList{QByteArray(65535, 'y'), "z"}));
    // A line end split by the chunk: the carriage return last in one chunk, the line feed first
    // in the next.
    EXPECT_EQ(lines(QByteArray(65535, 'w') + "\r\nv|\r\n"), (QByteArrayList{QByteArray(65535, 'w'), "v|"}));
    // The 65536 'u' bytes fill up to the mark, and the bare CR comes right after it. It still ends
    // the line because no LF follows it, so "t" starts a new line.
    EXPECT_EQ(lines(QByteArray(65536, 'u') + "\rt"), (QByteArrayList{QByteArray(65536, 'u'), "t"}));
}

// A case passes when every line up to the first blank one holds exactly `bars` bars and ends on a
// bar, with only spaces allowed after the last bar. An empty part passes for any bar count. Blanks
// before the first field and empty fields ("||") are allowed. A no-break space is not a blank.
// Once a line is bad, no later line makes the part good again.
TEST_F(PartFiles, CuentaPye) {
    struct C {
        const char* what;
        QByteArray bytes;
        int bars;
        bool ok;
    };
    for (const C& c : std::vector<C>{
             {"empty part", "", 5, true},
             {"good lines", "a|b|\r\nc|d|\r\n", 2, true},
             {"trailing blanks after the last bar", "a|b|   \r\n", 2, true},
             {"no bar at the end", "a|b|c\r\n", 2, false},
             {"one bar too many", "a|b|c|\r\n", 2, false},
             {"one bar too few after a good line", "a|b|\r\nc|\r\n", 2, false},
             {"a blank line ends the check", "a|b|\r\n  \r\nbad\r\n", 2, true},
             {"a line feed inside a line is kept", "a\n|b|\r\n", 2, true},
             {"letters of the code page", "ni\xf1o|\xe9|\r\n", 2, true},
             {"a no-break space after the last bar is no blank", "a|b|\xa0\r\n", 2, false},
             {"blanks before the first field", "  a|b|\r\n", 2, true},
             {"a bar too many after a bad line", "a|\r\nb|c|d|\r\n", 2, false},
             {"a line without an end bar after a bad line", "a|\r\nb\r\n", 2, false},
             {"a line of bars only", "||\r\n", 2, true},
             {"a bar alone", "|\r\n", 2, false},
             {"long line", QByteArray(100000, 'x') + "|" + QByteArray(100000, 'y') + "|\r\n", 2, true},
         }) {
        custom_import::PartReader reader(file(c.bytes));
        // `what` is streamed into the failure message, so a failing case names its own input.
        EXPECT_EQ(custom_import::CuentaPye(reader, c.bars), c.ok) << c.what;
    }
}

// The import checks a part, then loads it, each time through a reader of the same open file.
TEST_F(PartFiles, AReaderOfAnOpenFileReadsItFromItsStartAndLeavesItOpen) {
    QFile part(file("a|\r\nb|\r\n"));
    // Reading 3 bytes first moves the descriptor's offset into the middle of the first line. Both
    // passes below still get every line, so the reader starts from byte 0 and not from the current
    // offset.
    ASSERT_TRUE(part.open(QIODevice::ReadOnly));
    ASSERT_EQ(part.read(3), "a|\r");
    // The second pass on the same descriptor shows the first reader neither closed it nor left the
    // offset where a new reader would begin mid-file.
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        custom_import::PartReader reader(part.handle());
        EXPECT_EQ(linesOf(reader), (QByteArrayList{"a|", "b|"}));
    }
    // fcntl with F_GETFD returns -1 on a closed descriptor, so any other result shows no reader
    // closed it.
    EXPECT_NE(::fcntl(part.handle(), F_GETFD), -1);
}

TEST_F(PartFiles, AFileThatCannotBeReadIsToldAsSuch) {
    // A missing path and an invalid descriptor both throw std::runtime_error when the reader is
    // built, before any call to next.
    EXPECT_THROW(custom_import::PartReader{dir_.filePath("none")}, std::runtime_error);
    EXPECT_THROW(custom_import::PartReader{-1}, std::runtime_error);
}

// A line as the part holds it, in the code page.
std::vector<QString> split(const QString& line) {
    std::vector<QString> fields;
    custom_import::splitFields(vb::toCp1252(line), fields);
    return fields;
}

TEST(SplitFields, CapitalsTrimmedAndTheRestDropped) {
    // Field 0 is left unchecked, since filling starts at index 1. " a b " trims to "A B" and " x"
    // to "X", and the empty field between two bars stays empty. "c" becomes "C". The two spaces
    // after the last bar are dropped, so slot 5 is an empty filler.
    const auto f = split(QStringLiteral(" a b | x||c|  "));
    ASSERT_GE(f.size(), custom_import::kFieldSlots);
    EXPECT_EQ(f[1], "A B");
    EXPECT_EQ(f[2], "X");
    EXPECT_EQ(f[3], "");
    EXPECT_EQ(f[4], "C");
    EXPECT_EQ(f[5], "");
    // Capitals of the code page only: a letter without a single-byte capital keeps its place.
    const auto g = split(QStringLiteral("straße|5 µg|peña ÿ|"));
    EXPECT_EQ(g[1], QStringLiteral("STRAßE"));
    EXPECT_EQ(g[2], QStringLiteral("5 µG"));
    EXPECT_EQ(g[3], QStringLiteral("PEÑA Ÿ"));
}

// Every byte but the bar, inside a field, against the code page's own per-character rules.
TEST(SplitFields, EveryByteGivesItsCapitalInTheCodePage) {
    // Each byte except the bar sits between two 'a' characters, so blanks and control bytes are
    // inside the field where trimming cannot remove them. Field k+1 must then equal the code
    // page's capital of byte k.
    QByteArray line;
    std::vector<QString> expected;
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        if (byte == '|')
            continue;
        line += QByteArray("a") + byte + "a|";
        expected.push_back(QStringLiteral("A") + QChar(vb::toUpperCp1252(vb::fromCp1252(byte))) + u'A');
    }
    std::vector<QString> fields;
    custom_import::splitFields(line, fields);
    // Slot 0 is unused, so 255 test fields give 256 entries, with no padding slots beyond them.
    ASSERT_EQ(fields.size(), expected.size() + 1);
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(fields[k + 1], expected[k]) << "field " << k + 1;
}

TEST(SplitFields, BytesOfTheCodePageAndTheirCapitals) {
    struct C {
        const char* bytes;
        QString field;
    };
    // The rows cover lower-case letters with capitals, capitals left as they are, non-letters,
    // symbols of the code page, bytes given as their own control code points, and no-break spaces
    // that trimming keeps at both ends.
    for (const C& c : std::vector<C>{
             {"\x9a\x9c\x9e", QStringLiteral("ŠŒŽ")},
             {"\x8a\x8c\x8e\x9f", QStringLiteral("ŠŒŽŸ")},
             {"\xe0\xfe\xf7", QStringLiteral("ÀÞ÷")},
             {"\x80\x83\x99", QStringLiteral("€ƒ™")},
             {"\x81\x8d\x8f\x90\x9d", QStringLiteral("\u0081\u008d\u008f\u0090\u009d")},
             {"\xa0x\xa0", QStringLiteral("\u00a0X\u00a0")},
         }) {
        std::vector<QString> fields;
        custom_import::splitFields(QByteArray(c.bytes) + '|', fields);
        EXPECT_EQ(fields[1], c.field) << c.bytes;
    }
}

// One list of fields read again for each line, as the loader does.
TEST(SplitFields, FieldsReadAgainLineAfterLine) {
    struct C {
        const char* line;
        std::vector<const char*> fields; // from index 1; nullptr for a null text
    };
    // The same vector is reused for every line. After "1|...|11|" fills slots 1 to 11, "s|t" must
    // give "S" and then null in every later slot. The "t" that has no closing bar is dropped.
    const std::vector<C> cases = {
        {"ab|cd|ef|", {"AB", "CD", "EF", nullptr}},
        {"xy|  |e|", {"XY", "", "E", nullptr}},
        {"longer than before|c|", {"LONGER THAN BEFORE", "C", nullptr}},
        {"1|2|3|4|5|6|7|8|9|10|11|", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
        {"s|t", {"S", nullptr}},
        {"", {nullptr, nullptr}},
        {"|", {"", nullptr}},
    };
    std::vector<QString> fields;
    for (const C& c : cases) {
        custom_import::splitFields(c.line, fields);
        // The vector holds at least kFieldSlots entries, and more when a line has more fields, as
        // the 11-field line may.
        ASSERT_GE(fields.size(), std::max(custom_import::kFieldSlots, c.fields.size() + 1)) << c.line;
        for (std::size_t k = 1; k < fields.size(); ++k) {
            const char* want = k <= c.fields.size() ? c.fields[k - 1] : nullptr;
            // Null and empty are checked apart, because EXPECT_EQ treats them as equal. A field
            // between two bars is an empty, non-null text, while slots past the last bar are null.
            EXPECT_EQ(fields[k].isNull(), want == nullptr) << c.line << " field " << k;
            EXPECT_EQ(fields[k], QString::fromLatin1(want)) << c.line << " field " << k;
        }
    }
}

TEST(SplitFields, ATextHeldElsewhereKeepsItsValue) {
    std::vector<QString> fields;
    // Copies taken out of the vector must keep their values when the next split rewrites the
    // slots. This holds whether the new text has the same length ("abc" to "xyz") or is shorter
    // ("de" to "f").
    custom_import::splitFields("abc|de|", fields);
    const QString same = fields[1];
    const QString shorter = fields[2];
    custom_import::splitFields("xyz|f|", fields);
    EXPECT_EQ(same, "ABC");
    EXPECT_EQ(shorter, "DE");
    EXPECT_EQ(fields[1], "XYZ");
    EXPECT_EQ(fields[2], "F");
}

TEST(Parts, TablesOfThePartsAndTheIncomeTypes) {
    // The list gives the expected barsPerLine for parts 1 to 14 in order. No option loads parts 2,
    // 7 or 9. Option 3 loads the union of the sets for options 1 and 2, and having no option loads
    // nothing. The box for part 13 depends on the option. partFileName pads the part number to
    // three digits after a dot.
    const std::vector<int> bars = {7, 5, 9, 5, 5, 5, 6, 9, 5, 5, 5, 6, 1, 1};
    for (int n = 1; n <= 14; ++n)
        EXPECT_EQ(custom_import::barsPerLine(n), bars[static_cast<std::size_t>(n - 1)]) << n;
    using custom_import::IncomeChoice;
    EXPECT_EQ(custom_import::partsToLoad(IncomeChoice::fromOption(1)), (std::vector<int>{1, 13, 14}));
    EXPECT_EQ(custom_import::partsToLoad(IncomeChoice::fromOption(2)),
              (std::vector<int>{3, 4, 5, 6, 8, 10, 11, 12, 13, 14}));
    EXPECT_EQ(custom_import::partsToLoad(IncomeChoice::fromOption(3)),
              (std::vector<int>{1, 3, 4, 5, 6, 8, 10, 11, 12, 13, 14}));
    EXPECT_TRUE(custom_import::partsToLoad(IncomeChoice::fromOption(std::nullopt)).empty());
    EXPECT_EQ(custom_import::partBox(13, IncomeChoice::fromOption(2)), "169");
    EXPECT_EQ(custom_import::partBox(13, IncomeChoice::fromOption(3)), "152");
    EXPECT_EQ(custom_import::partFileName(QStringLiteral("K"), 7), "K.007");
    EXPECT_EQ(custom_import::partFileName(QStringLiteral("K"), 14), "K.014");
}

TEST(KeyNombreArchivo, CheckCharacterFormAndSubstitutedDigits) {
    const validation::cValidacion util;
    // An 11-character input gives a 16-character key: a modulo-11 check digit over the other
    // fifteen characters, then "7724", then the input's digits mapped through the table. Inputs of
    // 10 or 12 characters, and an empty input, give an empty key, so archiveName then returns only
    // ".zip".
    const QString key = custom_import::KeyNombreArchivo(QStringLiteral("10123456789"), util);
    // 1 0 1 2 3 4 5 6 7 8 9 through the fixed digit table
    const QString digits = QStringLiteral("37391508264");
    ASSERT_EQ(key.size(), 16);
    EXPECT_EQ(key.mid(1), QStringLiteral("7724") + digits);
    EXPECT_EQ(key.left(1), QString::number(validation::checkDigitModulo11(QStringLiteral("7724") + digits)));
    EXPECT_EQ(custom_import::archiveName(key), key + ".zip");
    EXPECT_TRUE(custom_import::KeyNombreArchivo(QStringLiteral("1012345678"), util).isEmpty());
    EXPECT_TRUE(custom_import::KeyNombreArchivo(QStringLiteral("101234567890"), util).isEmpty());
    EXPECT_EQ(custom_import::archiveName(custom_import::KeyNombreArchivo({}, util)), ".zip");
}

} // namespace
