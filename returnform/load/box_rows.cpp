#include "returnform/load/box_rows.h"

#include "app/combo_items.h"
#include "app/stored_boxes.h"
#include "platform/text/vb_date.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "returnform/box_catalogue.h"
#include "returnform/return_key.h"

#include <map>
#include <optional>

namespace returnform {
namespace {

bool in(int n, std::initializer_list<int> boxes) {
    return std::find(boxes.begin(), boxes.end(), n) != boxes.end();
}

// Selects the combo's item of a two-digit code as the shared combo selection does: the first
// item whose first two characters, trimmed, equal the code; the last item when none does.
void seleccionaCombo(ReturnEngine& engine, Control combo, const QString& value) {
    const std::optional<vb::Decimal> number = vb::parseNumber(value);
    const QString code = number ? vb::Format(*number, "00") : value;
    const QStringList& items = engine.controls()[combo].items;
    const std::vector<QString> texts(items.begin(), items.end());
    const int position = app::PosicionEnCombo(texts, code, 2);
    if (position >= 0)
        engine.chooseItem(combo, position);
}

// A row of a name as the save writes it (the box catalogue): a whole name, the first piece of a
// split one, or the continuation that completes it.
struct NameRow {
    int box = 0;
    bool continuation = false;
};

std::optional<NameRow> nameRow(int n) {
    static const std::map<int, NameRow> rows = [] {
        std::map<int, NameRow> m;
        for (const BoxInfo& info : boxCatalogue()) {
            if (info.saving == Saving::Name || info.saving == Saving::SplitName)
                m[info.number] = {info.number, false};
            if (info.saving == Saving::SplitName)
                m[info.continuation] = {info.number, true};
        }
        return m;
    }();
    const auto found = rows.find(n);
    return found == rows.end() ? std::nullopt : std::optional(found->second);
}

// The save splits a name after this many characters.
constexpr qsizetype kFirstPiece = 15;

class Dispatcher {
public:
    explicit Dispatcher(ReturnEngine& engine) : engine_(engine), controls_(engine.controls()) {}

    void row(const BoxRow& r) {
        const int n = static_cast<int>(vb::Val(vb::Trim(r.casilla)).toInt64());
        try {
            dispatch(n, r.casilla, r.valor);
        } catch (const NotABoxError&) {
            unreadable_.push_back({n, r.valor});
        }
    }

    std::vector<UnreadableValue> unreadable() && { return std::move(unreadable_); }

private:
    void dispatch(int n, const QString& casilla, const QString& value) {
        BoxModel& boxes = engine_.boxes();
        if (n == 2) {
            controls_.setText(Control::TxtNumRuc, value);
        } else if (n == 5 || n == 12) {
        } else if (n == 25) {
            seleccionaCombo(engine_, Control::cboProfesion, value);
        } else if (n == 28) {
            controls_.setText(Control::TxtTelefono, value);
        } else if (const std::optional<NameRow> name = nameRow(n)) {
            // The rows come in box order: a name's first piece before its continuation.
            engine_.loadText(name->box,
                             name->continuation ? boxes.text(name->box).left(kFirstPiece) + value : value);
        } else if (const std::optional<Control> combo = cmbtipdoc(n)) {
            seleccionaCombo(engine_, *combo, value);
        } else if (n == 234) {
            fechaNacimiento(value);
        } else if (n == 599) {
            engine_.FormaDePagoZEP1().setFormapago(value);
        } else if (in(n, {553, 721, 722, 7, 15, 598})) {
        } else if (in(n, {260, 261, 871, 873, 874, 875, 27, 552, 554, 556, 559, 560, 561, 171})) {
            engine_.ActivaBotonesForm(casilla, value);
        } else if (in(n, {801, 802, 803, 302, 236, 208, 209, 211, 229, 230, 215, 217, 218, 219})) {
            engine_.loadText(n, value);
        } else if (in(n, {107, 507, 510, 108, 111, 511})) {
            amount(n, value);
            engine_.Calcular507();
            engine_.Calcular508();
            engine_.Calcular509();
            engine_.Calcular510();
            engine_.Calcular511();
            engine_.Calcular512();
        } else if (n >= 580 && n <= 582) {
            controls_.setText(Control::TxtMail, controls_.text(Control::TxtMail) + value);
        } else if ((n >= 400 && n <= 499) || n == 790 || n == 170) {
            // Co-owner boxes come from their working table; the other two are not shown.
        } else {
            amount(n, value);
        }
    }

    // An amount is shown formatted; one that is not a number stays as stored, so that the user
    // sees it and can put it right.
    void amount(int n, const QString& value) {
        if (const std::optional<vb::Decimal> number = vb::parseNumber(value)) {
            engine_.loadText(n, vb::CStr(*number));
            engine_.Forma(n);
        } else {
            engine_.loadText(n, value);
            unreadable_.push_back({n, value});
        }
    }

    void fechaNacimiento(const QString& value) {
        if (const std::optional<QDate> date = vb::parseDateText(value)) {
            controls_.setText(Control::MkeFecNac, vb::formatDmy(*date));
        } else {
            controls_.setText(Control::MkeFecNac, QStringLiteral("__/__/____"));
            unreadable_.push_back({234, value});
        }
    }

    ReturnEngine& engine_;
    FormControls& controls_;
    std::vector<UnreadableValue> unreadable_;
};

} // namespace

std::vector<BoxRow> leeCasillas(const ReturnContext& context) {
    // The pieces of a name and of the address are joined in box order, the order of the rows.
    std::vector<BoxRow> rows;
    app::LeeCasillasGuardadas(*context.database, casillasDe(context),
                              [&](const QString& casilla, const QVariant& valor) {
                                  rows.push_back({casilla, valor.isNull() ? QString() : valor.toString()});
                              });
    return rows;
}

std::vector<UnreadableValue> cargaCasillas(ReturnEngine& engine, const std::vector<BoxRow>& rows) {
    Dispatcher dispatcher(engine);
    for (const BoxRow& r : rows)
        dispatcher.row(r);
    return std::move(dispatcher).unreadable();
}

} // namespace returnform
