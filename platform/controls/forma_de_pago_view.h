#pragma once

#include "platform/controls/forma_de_pago_zep.h"

#include <QGroupBox>
#include <QString>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace controls {

// A bank the user may pay by cheque at: its code and the text shown for it.
struct BancoItem {
    QString code;
    QString text;
};

// The payment-method control's own face: cash or cheque, the bank and the cheque number, and
// the amount to pay. Everything the user chooses goes into the state, and every change of the
// state (by the load, the recalculation or the sent view) shows here; habilitado "False" makes it
// read-only.
class FormaDePagoView : public QGroupBox {
    Q_OBJECT

public:
    FormaDePagoView(FormaDePagoZEP& state, std::vector<BancoItem> bancos, QWidget* parent = nullptr);

    QRadioButton* efectivo() const { return efectivo_; }
    QRadioButton* cheque() const { return cheque_; }
    QComboBox* banco() const { return banco_; }
    QLineEdit* numcheque() const { return numcheque_; }
    QLabel* importe() const { return importe_; }

private:
    void pull();

    FormaDePagoZEP& state_;
    std::vector<BancoItem> bancos_;
    QRadioButton* efectivo_ = nullptr;
    QRadioButton* cheque_ = nullptr;
    QComboBox* banco_ = nullptr;
    QLineEdit* numcheque_ = nullptr;
    QLabel* importe_ = nullptr;
    bool pulling_ = false;
};

} // namespace controls
