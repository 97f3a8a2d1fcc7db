#include "installer/installer.h"
#include "schema/schema.h"

#include <QHash>
#include <initializer_list>

namespace installer {

namespace {

// Reads a table definition from a position: blanks, and words compared without letter case.
class Scanner {
public:
    Scanner(QStringView text, qsizetype pos) : text_(text), pos_(pos) {}

    qsizetype pos() const { return pos_; }
    // Skips blanks; false when at least one was required and there was none.
    bool blanks(bool required) {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && text_[pos_].isSpace())
            ++pos_;
        return !required || pos_ > start;
    }
    bool word(QStringView w) {
        if (text_.mid(pos_, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        pos_ += w.size();
        return true;
    }

private:
    QStringView text_;
    qsizetype pos_;
};

// Where the rule "CONSTRAINT [zl_c] CHECK(length([c]) > 0)" that a layout puts on a text column
// that refuses the empty text ends, when it starts at the bracket of its name; -1 when the text
// there is not that rule. Blanks between its words may vary and letter case does not count.
qsizetype zeroLengthRuleEnd(QStringView definition, qsizetype bracket, const QString& column) {
    Scanner s(definition, bracket);
    const QString name = QStringLiteral("[zl_%1]").arg(column);
    const QString quoted = QStringLiteral("[%1]").arg(column);
    if (!s.word(name) || !s.blanks(true) || !s.word(u"CHECK"))
        return -1;
    for (QStringView w :
         std::initializer_list<QStringView>{u"(", u"length", u"(", quoted, u")", u">", u"0", u")"}) {
        s.blanks(false);
        if (!s.word(w))
            return -1;
    }
    return s.pos();
}

// Removes every zero-length rule of the column, with the blanks before it.
void removeZeroLengthRule(QString& definition, const QString& column) {
    const QString name = QStringLiteral("[zl_%1]").arg(column);
    qsizetype from = 0;
    for (;;) {
        const qsizetype bracket = definition.indexOf(name, from, Qt::CaseInsensitive);
        if (bracket < 0)
            return;
        from = bracket + 1;
        // "CONSTRAINT" and at least one blank before the name.
        qsizetype start = bracket;
        while (start > 0 && definition[start - 1].isSpace())
            --start;
        constexpr qsizetype kConstraint = 10;
        if (start == bracket || start < kConstraint ||
            QStringView(definition)
                    .mid(start - kConstraint, kConstraint)
                    .compare(u"CONSTRAINT", Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype end = zeroLengthRuleEnd(definition, bracket, column);
        if (end < 0)
            continue;
        start -= kConstraint;
        while (start > 0 && definition[start - 1].isSpace())
            --start;
        definition.remove(start, end - start);
        from = start;
    }
}

// Keeps the schema writable only for the one change below, whatever happens.
class WritableSchema {
public:
    explicit WritableSchema(db::Database& base) : base_(base) {
        base_.execute(QStringLiteral("PRAGMA writable_schema=ON"), {}, db::OnRowError::FailWhole);
    }
    ~WritableSchema() {
        try {
            base_.execute(QStringLiteral("PRAGMA writable_schema=OFF"), {}, db::OnRowError::FailWhole);
        } catch (const db::DbError&) {
            // Only this connection sees the setting, and it is closed at the end of the step.
        }
    }
    WritableSchema(const WritableSchema&) = delete;
    WritableSchema& operator=(const WritableSchema&) = delete;

private:
    db::Database& base_;
};

} // namespace

void Installer::PermiteCadenaVacia(const QStringList& tablas) {
    if (tablas.isEmpty())
        return;
    // This step reports nothing, so that the rest of the run still installs: a missing table or
    // a column that cannot be changed keeps its rule and the run goes on.
    try {
        QHash<QString, std::pair<QString, QString>> stored; // by upper-case name: name, definition
        base_->forEachRow(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table'"), {},
                          [&](const QVariantList& row) {
                              const QString name = row.at(0).toString();
                              stored.insert(name.toUpper(), {name, row.at(1).toString()});
                          });
        std::vector<std::pair<QString, QString>> changes; // name, definition without the rules
        for (const QString& tabla : tablas) {
            const schema::Table* layout = schema::findTable(tabla);
            const auto found = stored.constFind(tabla.toUpper());
            if (layout == nullptr || found == stored.constEnd())
                continue;
            QString lifted = found->second;
            for (const schema::Column& column : layout->columns) {
                if (column.type == schema::ColumnType::Text && column.allowZeroLength)
                    removeZeroLengthRule(lifted, column.name);
            }
            if (lifted != found->second)
                changes.emplace_back(found->first, lifted);
        }
        if (changes.empty())
            return;

        // Dropping a check changes nothing stored in the rows, so the definitions are rewritten
        // in place, the documented way for this kind of change, all at once: each rewrite makes
        // the engine read the whole schema again.
        db::Database::Transaction transaction(*base_);
        const int version = base_->scalar(QStringLiteral("PRAGMA schema_version")).toInt();
        {
            WritableSchema writable(*base_);
            for (const auto& [name, definition] : changes)
                base_->execute(
                    QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE type = 'table' AND name = ?"),
                    {definition, name}, db::OnRowError::FailWhole);
            base_->execute(QStringLiteral("PRAGMA schema_version=%1").arg(version + 1), {},
                           db::OnRowError::FailWhole);
        }
        transaction.commit();
    } catch (const db::DbError& e) {
        if (cannotWrite(e))
            throw;
        return;
    }
}

} // namespace installer
