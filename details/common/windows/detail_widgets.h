#pragma once

#include "app/combo_items.h"
#include "details/common/row_store.h"
#include "platform/ui/key_filters.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace ui {
class ComboBox;
class FormDialog;
class MaskedEdit;
class TextBox;
} // namespace ui

// Pieces the detail windows share.
namespace details {

// The period box of the fiscal year: the month typed, the slash and the year fixed.
ui::MaskedEdit* cajaPeriodo(QWidget* parent, const QString& periodo);
// The payment date box "dd/mm/yyyy".
ui::MaskedEdit* cajaFecha(QWidget* parent);
// The order number: capitals then digits only, Enter moving on, at most 10 characters.
ui::TextBox* cajaOrden(QWidget* parent);
// A key filter: letters to capitals, Enter moving on, then the given filter.
ui::KeyPressFilter filtroConMayusculas(std::function<char16_t(char16_t)> luego);
// Fills a document-type list; its items show the code and the name, without the number length
// and kinds that follow in the item's text, and the box is as wide as the longest.
void llenaTiposDoc(ui::ComboBox& combo, const std::vector<app::ComboItem>& items);
// Writes a text into a box only when it differs (keeps the caret of the box being typed in).
void ponTexto(ui::TextBox* box, const QString& text);
// Chooses the combo item with that code, none for "".
void eligeCodigo(ui::ComboBox* combo, const QString& code);

} // namespace details

#include <array>

class QBoxLayout;
class QDialog;
class QPushButton;

namespace details {

// "&Aceptar" and "&Salir" at the bottom right, named `prefix`(0) and (1), none of them default;
// "&Salir" is the form's exit.
std::array<QPushButton*, 2> botonesAceptarSalir(ui::FormDialog* form, QBoxLayout* layout,
                                                const QString& prefix);
// After "&Aceptar": the form closes on a closing result; otherwise the focus goes to `campo`, the
// field the model names (none: it stays), when that can take it.
void trasAceptar(QDialog& form, Resultado r, QWidget* campo);
// The focus goes only to a field that can take it.
void enfocaSiPuede(QWidget* campo);
// An amount box named `name` with the amount box's behaviour of those rules.
struct AmountBoxRules;
ui::TextBox* cajaMonto(QWidget* parent, const QString& name, const AmountBoxRules& rules);

} // namespace details
