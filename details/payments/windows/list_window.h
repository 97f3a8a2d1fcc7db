#pragma once

#include "details/payments/list_form.h"

#include <QDialog>
#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace details::payments {

// The list form of every pair: the grid of the box's rows, the count and totals, and the four
// buttons; closed only by "&Salir".
class ListWindow : public QDialog {
    Q_OBJECT

public:
    // Opens the pair's detail form modally for a new or a chosen row.
    using AbreDetalle = std::function<void(DetailContext)>;

    ListWindow(ListDescription description, ListContext context, AbreDetalle abreDetalle,
               QWidget* parent = nullptr);

    ListForm& list() { return list_; }
    QTableWidget* Grid_ITF() const { return grid_; }
    QLabel* LblCtd_ITF() const { return count_; }
    QLabel* lblTotal_ITF() const { return total_; }
    QLabel* lblTotal_trib() const { return secondTotal_; }
    QPushButton* CmdITF(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }

    // Reloads the list and shows it.
    void Get_RET();

    void Nuevo();
    void Modificar();
    void Eliminar();
    void Salir();

    // Only "&Salir" closes the list.
    void reject() override {}

private:
    void muestra();
    DetailContext conRecarga(DetailContext context);

    ListForm list_;
    AbreDetalle abreDetalle_;
    QGroupBox* frame_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* totalCaption_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* secondCaption_ = nullptr;
    QLabel* secondTotal_ = nullptr;
    std::array<QPushButton*, 4> buttons_{};
    bool showing_ = false;
};

} // namespace details::payments
