/*
 * Test scaffolding shared by the box-form tests. RecordingBoxes forwards every call to the
 * engine's boxes, logging each box written and each computation called. BoxesFixture owns the test
 * shell, an engine of a 2009 return and the recording view over it. Forms reach the boxes through
 * the recording view that contexto hands them, while the fixture's own loading and reading go
 * straight to the engine, so only what a form does appears in the log.
 */
#pragma once

#include "details/boxes/return_boxes.h"
#include "platform/ui/shell.h"
#include "platform/ui/test_shell.h"
#include "tests/returnform/engine_fixture.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <map>

namespace details::boxes::fixtures {

// The engine's boxes, with a record of what the forms wrote and which computations they called.
class RecordingBoxes final : public ReturnBoxes {
public:
    explicit RecordingBoxes(returnform::ReturnEngine& engine) : inner_(engine) {}
    QString text(int box) const override { return inner_.text(box); }
    vb::Decimal value(int box) const override { return inner_.value(box); }
    void setText(int box, const QString& text) override {
        log << QString::number(box);
        inner_.setText(box, text);
    }
    void setMaxLength(int box, int length) override { inner_.setMaxLength(box, length); }
    void Calcular200() override {
        log << QStringLiteral("Calcular200");
        inner_.Calcular200();
    }
    void Calcular201() override {
        log << QStringLiteral("Calcular201");
        inner_.Calcular201();
    }
    void Calcular518() override {
        log << QStringLiteral("Calcular518");
        inner_.Calcular518();
    }
    std::optional<int> tipoRenta() const override { return inner_.tipoRenta(); }

    // Holds box numbers as decimal text and computation names. Reads are not logged, and tests
    // clear the log before the part they check.
    QStringList log; // boxes written and computations called, in order

private:
    EngineReturnBoxes inner_;
};

// An engine of a 2009 return, the test shell and a recording view of the boxes.
class BoxesFixture : public ::testing::Test {
protected:
    ui::TestShell shell;
    // Declared after shell so that the shell it installs already exists.
    ui::ScopedShell scoped{shell};
    returnform::ReturnEngine engine{returnform::testing::context2009()};
    // Must follow engine: members are built in declaration order, and inner_ binds to the engine.
    RecordingBoxes boxes{engine};

    // An empty casilla and enviada false give an editable form that names no box.
    BoxFormContext contexto(const QString& casilla = {}, bool enviada = false) {
        BoxFormContext c;
        c.boxes = &boxes;
        c.casilla = casilla;
        c.enviada = enviada;
        return c;
    }
    QString box(int n) const { return engine.boxes().text(n); }
    void carga(std::initializer_list<std::pair<int, const char*>> texts) {
        // Loads inside the engine's load scope and bypasses the recording view, so preloaded boxes
        // never reach the log.
        returnform::ReturnEngine::LoadScope scope(engine);
        for (const auto& [n, text] : texts)
            engine.loadText(n, QString::fromUtf8(text));
    }
    QStringList mensajes() const {
        QStringList out;
        for (const ui::Message& m : shell.messages())
            out << m.text;
        return out;
    }
};

} // namespace details::boxes::fixtures
