#pragma once

#include "details/common/context.h"
#include "details/common/list_form.h"
#include "tests/support/installed_database.h"

#include <QDate>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace details::payments::fixtures {

// The boxes a list wrote, in order.
class RecordingSink final : public BoxSink {
public:
    void setBoxText(int box, const QString& text) override {
        boxes[box] = text;
        order.push_back(box);
    }
    std::map<int, QString> boxes;
    std::vector<int> order;
};

inline QDate hoy() {
    return QDate(2010, 3, 15);
}

// An installed database, the test shell and a record of the boxes, with what the detail
// forms' tests read of them.
class DetailFixture : public ::testing::Test {
protected:
    InstalledDatabase installed;
    RecordingSink sink;

    db::Database& database() { return installed.database(); }
    ui::TestShell& shell() { return installed.shell(); }
    QString ultimo() {
        const auto& m = installed.shell().messages();
        return m.empty() ? QString() : m.back().text;
    }
    int filas(const QString& table) {
        return database().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)).toInt();
    }
    QVariant valor(const QString& sql, const QVariantList& params = {}) {
        return database().scalar(sql, params);
    }
};

// The same with the contexts the payment forms open with, on a fixed clock.
class PaymentsFixture : public DetailFixture {
protected:
    ListContext lista(const QString& casilla, bool enviada = false) {
        ListContext c;
        c.database = &database();
        c.periodo = QStringLiteral("2009");
        c.boxes = &sink;
        c.casilla = casilla;
        c.enviada = enviada;
        c.today = hoy;
        return c;
    }
    DetailContext nuevo(const QString& casilla) {
        DetailContext c;
        c.database = &database();
        c.periodo = QStringLiteral("2009");
        c.casilla = casilla;
        c.modo = Modo::Nuevo;
        c.today = hoy;
        return c;
    }
    DetailContext modifica(const QString& casilla, StoredRow fila) {
        DetailContext c = nuevo(casilla);
        c.modo = Modo::Modifica;
        c.fila = std::move(fila);
        return c;
    }
    QStringList textos() {
        QStringList out;
        for (const ui::Message& m : installed.shell().messages())
            out << m.text;
        return out;
    }
};

} // namespace details::payments::fixtures
