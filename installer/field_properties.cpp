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

} // namespace

void Installer::PermiteCadenaVacia(const QStringList& tablas) {
    if (tablas.isEmpty())
        return;
    // This step reports nothing, so that the rest of the run still installs: a missing table or
    // a column that cannot be changed keeps its rule and the run goes on.
    try {
        QHash<QString, db::TableDefinition> stored; // by upper-case name
        for (db::TableDefinition& definition : base_->tableDefinitions())
            stored.insert(definition.name.toUpper(), std::move(definition));
        std::vector<db::TableDefinition> changes; // without the rules
        for (const QString& tabla : tablas) {
            const schema::Table* layout = schema::findTable(tabla);
            const auto found = stored.constFind(tabla.toUpper());
            if (layout == nullptr || found == stored.constEnd())
                continue;
            QString lifted = found->sql;
            for (const schema::Column& column : layout->columns) {
                if (column.type == schema::ColumnType::Text && column.allowZeroLength)
                    removeZeroLengthRule(lifted, column.name);
            }
            if (lifted != found->sql)
                changes.push_back({found->name, lifted});
        }
        // Dropping a check changes nothing stored in the rows, so the definitions are rewritten
        // in place, all at once: each rewrite makes the engine read the whole schema again.
        base_->rewriteTableDefinitions(changes);
    } catch (const db::DbError& e) {
        if (cannotWrite(e))
            throw;
        return;
    }
}

} // namespace installer
