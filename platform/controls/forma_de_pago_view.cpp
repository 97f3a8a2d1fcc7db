/*
 * Builds the payment-method group box and keeps it in step with a FormaDePagoZEP in both
 * directions. The user's clicks, bank choice and typing are written into the state by the
 * connected handlers. Every change of the state reaches pull() through the listener, and pull()
 * copies all five properties back into the widgets. While pull() runs, pulling_ is set so the
 * handlers ignore the signals its own setters raise. The widgets must all exist before the first
 * pull(), which the constructor runs last.
 */
#include "platform/controls/forma_de_pago_view.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <utility>

namespace controls {

namespace {

// Stands for "none chosen" both as formapago and as banco.
const QString kSinBanco = QStringLiteral("XX");
constexpr int kLargoCheque = 15; // the header's nrocheque

} // namespace

FormaDePagoView::FormaDePagoView(FormaDePagoZEP& state, std::vector<BancoItem> bancos, QWidget* parent)
    : QGroupBox(QStringLiteral("Forma de pago"), parent), state_(state), bancos_(std::move(bancos)) {
    setObjectName(QStringLiteral("FormaDePagoZEP1"));
    auto* layout = new QFormLayout(this);

    auto* metodo = new QHBoxLayout;
    efectivo_ = new QRadioButton(QStringLiteral("Efectivo"), this);
    efectivo_->setObjectName(QStringLiteral("optEfectivo"));
    cheque_ = new QRadioButton(QStringLiteral("Cheque"), this);
    cheque_->setObjectName(QStringLiteral("optCheque"));
    // Nothing chosen is a state of its own ("XX"), so the buttons are not exclusive by themselves.
    auto* group = new QButtonGroup(this);
    group->setExclusive(false);
    group->addButton(efectivo_);
    group->addButton(cheque_);
    metodo->addWidget(efectivo_);
    metodo->addWidget(cheque_);
    metodo->addStretch(1);
    layout->addRow(QStringLiteral("Medio de pago"), metodo);

    banco_ = new QComboBox(this);
    banco_->setObjectName(QStringLiteral("cboBanco"));
    // Long bank names must not widen the form; the list drops down wide enough.
    banco_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    banco_->setMinimumContentsLength(30);
    // The blank first entry is "no bank", so a bank's combo index is its position in bancos_ plus
    // one; the handler and pull() both rely on this offset.
    banco_->addItem(QString());
    for (const BancoItem& b : bancos_)
        banco_->addItem(b.text);
    layout->addRow(QStringLiteral("Banco"), banco_);

    numcheque_ = new QLineEdit(this);
    numcheque_->setObjectName(QStringLiteral("txtNumCheque"));
    numcheque_->setMaxLength(kLargoCheque);
    layout->addRow(QStringLiteral("Número de cheque"), numcheque_);

    // The amount stands beside its caption, in a field as wide as the largest amount.
    importe_ = new QLabel(this);
    importe_->setObjectName(QStringLiteral("lblImporte"));
    importe_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    importe_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The widest amount text, the frame on both sides and 8 pixels of room.
    importe_->setMinimumWidth(importe_->fontMetrics().horizontalAdvance(QStringLiteral("(999,999,999,999)")) +
                              2 * importe_->frameWidth() + 8);
    auto* importe = new QHBoxLayout;
    importe->addWidget(importe_);
    importe->addStretch(1);
    layout->addRow(QStringLiteral("Importe a pagar"), importe);

    const auto choose = [this](QRadioButton* button, const QString& code) {
        // With the group not exclusive, clicking a checked button unchecks it and sends "XX".
        // Clicking Efectivo while Cheque is checked sets "E", and the listener's pull() then
        // unchecks Cheque.
        connect(button, &QRadioButton::clicked, this, [this, code](bool checked) {
            if (!pulling_)
                state_.setFormapago(checked ? code : kSinBanco);
        });
    };
    choose(efectivo_, QStringLiteral("E"));
    choose(cheque_, QStringLiteral("C"));
    connect(banco_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (pulling_)
            return;
        // Index 3 picks bancos_[2]; the blank entry (0) and a cleared combo (-1) fail the check
        // before i is used and give "XX".
        const auto i = static_cast<std::size_t>(index - 1);
        state_.setBanco(index > 0 && i < bancos_.size() ? bancos_[i].code : kSinBanco);
    });
    // textEdited fires only for the user's typing, not for the setText in pull(), so the copy back
    // does not loop.
    connect(numcheque_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!pulling_)
            state_.setNumcheque(text);
    });

    // The state may outlive the window.
    state_.addListener([guard = QPointer<FormaDePagoView>(this)] {
        if (guard)
            guard->pull();
    });
    pull();
}

void FormaDePagoView::pull() {
    // The previous value is put back at the end, so a pull() reached while one is running does not
    // clear the flag early.
    const bool was = std::exchange(pulling_, true);
    const bool porCheque = state_.formapago() == u"C";
    // An empty or "XX" formapago leaves both buttons unchecked.
    efectivo_->setChecked(state_.formapago() == u"E");
    cheque_->setChecked(porCheque);
    int index = 0;
    // Both codes are trimmed before comparing, and the last match wins; with no match the blank
    // entry is shown.
    for (std::size_t i = 0; i < bancos_.size(); ++i)
        if (bancos_[i].code.trimmed() == state_.banco().trimmed())
            index = static_cast<int>(i) + 1;
    banco_->setCurrentIndex(index);
    // The text is set only when it differs: after the user types, the state already holds it, and
    // setText would move the cursor to the end.
    if (numcheque_->text() != state_.numcheque())
        numcheque_->setText(state_.numcheque());
    importe_->setText(state_.importe());
    setEnabled(state_.isHabilitado());
    // Bank and cheque number take input only for a cheque, and a disabled group disables them
    // anyway.
    banco_->setEnabled(porCheque);
    numcheque_->setEnabled(porCheque);
    pulling_ = was;
}

} // namespace controls
