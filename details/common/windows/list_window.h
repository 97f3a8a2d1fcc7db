#pragma once

#include "details/common/list_form.h"
#include "details/common/windows/detail_form.h"

#include <array>
#include <functional>

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace ui {
class TableGrid;
}

namespace details {

// What a list window's controls are named and its size in twips.
struct ListLook {
    QString grid = QStringLiteral("Grid_ITF");
    QString buttons = QStringLiteral("CmdITF");
    QString count = QStringLiteral("LblCtd_ITF");
    QString total = QStringLiteral("lblTotal_ITF");
    QString totalCaption = QStringLiteral("Label12");
    int width = 7710;
    int height = 4185;
};

// The list window of every list: the grid of the list's rows, the count and totals, and the four
// buttons "&Nuevo", "&Modificar", "&Eliminar", "&Salir"; closed only by "&Salir".
class ListWindow : public DetailForm {
    Q_OBJECT

public:
    // Opens the detail form modally for a new or a chosen row.
    using AbreDetalle = std::function<void(DetailContext)>;

    ListWindow(ListDescription description, ListContext context, AbreDetalle abreDetalle,
               QWidget* parent = nullptr, const ListLook& look = {});

    ListForm& list() { return list_; }
    ui::TableGrid* Grid_ITF() const { return grid_; }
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

protected:
    // Where a list adds controls of its own: the frame's column and the grid of the totals.
    QVBoxLayout* frameLayout() const { return frameLayout_; }
    QGridLayout* totalsLayout() const { return totals_; }
    // The list and its labels shown again.
    void muestra();

private:
    void abre(std::optional<DetailContext> context);

    ListForm list_;
    AbreDetalle abreDetalle_;
    QGroupBox* frame_ = nullptr;
    QVBoxLayout* frameLayout_ = nullptr;
    QGridLayout* totals_ = nullptr;
    ui::TableGrid* grid_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* secondTotal_ = nullptr;
    std::array<QPushButton*, 4> buttons_{};
};

} // namespace details
