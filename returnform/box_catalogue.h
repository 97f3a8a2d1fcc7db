#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

// Everything the program knows about a box ("casilla") of the return, one row per box number:
// where it sits on the form and what its row says, how it looks when the form opens, how it is
// typed, shown, erased, saved and which detail form stands behind it. The box set, the entry
// rules, the window's layout, the detail dispatch, the save and the import read this table.
namespace returnform {

// The highest number a box can have; box numbers index plain arrays of this size plus one.
inline constexpr int kMaxBoxNumber = 999;

// A number that is not a box of the return was asked for.
class NotABoxError : public std::out_of_range {
public:
    explicit NotABoxError(int number);
    int number() const { return number_; }

private:
    int number_;
};

// VB colours the box states are shown with.
namespace colour {
inline constexpr std::uint32_t kWhite = 0x00FFFFFF;      // entered
inline constexpr std::uint32_t kCyan = 0x00FFFF00;       // assisted: a detail form behind the box
inline constexpr std::uint32_t kButtonFace = 0x8000000F; // off: computed or not applicable
inline constexpr std::uint32_t kGrey = 0x00C0C0C0;       // read-only view of a sent return
inline constexpr std::uint32_t kWindow = 0x80000005;     // an enabled document-type combo
} // namespace colour

// The pages of the form: the five tabs of tab7736 (the debt tab split into its three frames), and
// the five tabs of SSTab3 inside its last tab.
enum class Page : std::uint8_t {
    Identificacion,
    Capital,
    Trabajo,
    Deuda1, // the tax and the credits without refund
    Deuda2, // the credits with refund
    Deuda3, // the balance
    DatosContri,
    OtrosIngresos,
    Alquileres,
    Fideicomiso,
    Dividendos,
};

// The frame or group of rows a box belongs to within its page.
enum class Section : std::uint8_t {
    Rows,     // the page's own rows
    Lines,    // hidden: the lines behind a box, pieces of names, amounts kept apart
    Cuarta,   // hidden rows: the main fourth-category payers
    Amazonia, // the hidden frame fraAmazonia "Inversión en la Amazonía"
    Legal,    // FraLegal: the legal representative
    Conyuge,  // the spouse
    Alquiler, // the landlords of the rent paid
};

// Where a box stands in its row. A row holds boxes of increasing columns under one caption; a
// box whose column does not follow the previous box's, or whose caption differs, begins a row.
enum class Column : std::uint8_t {
    Single,   // alone at the right end of its row
    Capital,  // determination of the tax: under "Rentas de Capital - Primera Categoría"
    Trabajo,  // under "Rentas de Trabajo y/o Fuente Extranjera"
    Name,     // a row of a person: the name
    Document, // its document number (beside the document-type combo, or the taxpayer number)
    Amount,   // its amount
};

// How a box looks when the form opens.
enum class Look : std::uint8_t {
    Entered,  // white, enabled
    Assisted, // cyan, enabled: its value comes from a detail form
    Computed, // button face, disabled
    Locked,   // button face, disabled and locked
    Disabled, // white, disabled
};

// How a box's text is edited and shown (credit boxes: see BoxInfo::credit).
enum class Format : std::uint8_t {
    Amount,         // "###,###,###,##0"
    WholeAmount,    // its absolute value "#,###,###,##0"
    AmountToPay,    // "###,###,###,##0", 13 digits typed
    RefundChoice,   // one character, "1" or "2"
    DocumentNumber, // as typed, beside its document-type combo
    TaxpayerNumber, // as typed, 11 digits
    Name,           // as typed, capitals
};

// Whether the Delete key may erase the box's text.
enum class Deletable : std::uint8_t {
    Yes,
    No,
    WithBothIncomeTypes, // only when "Ambos tipos de renta" is chosen (and no other key)
};

// How the save writes the box.
enum class Saving : std::uint8_t {
    Row,       // one box row of its own, as a number unless its format keeps the text (aCasillas)
    Name,      // its whole text, beside the other names
    SplitName, // characters 1-15 in its own row, 16-30 in the row of its continuation box
    Piece,     // written as the continuation of a name
};

// The detail form a box opens (Enter, a digit or a double click).
enum class DetailForm : std::uint8_t {
    None,
    frmFicta,        // the lines of box 102
    frmRet,          // the payers, donees or banks of one box
    FrmPerdidas,     // the losses of previous years
    FrmAmazonia,     // box 117
    frmFext,         // the foreign tax credit
    frmNorma,        // credits by legal norm
    frmEjercicioAnt, // the balance of the previous year
    frmPagCta,       // the payments on account
    frmPagos,        // the direct payments
    FrmExoneradas,   // the lines of box 200
    FrmInafectas,    // the lines of box 201
};

// The income types of the return (`optTipoRenta`): a save that declares one type alone clears what
// belongs to the other.
enum class IncomeType : std::uint8_t {
    None = 0,
    Capital = 1, // capital income
    Work = 2,    // work and foreign-source income
    Both = 3,    // only for difference rows: cleared whichever type is declared alone
};

// The working tables that hold a box's detail rows, cleared with the box; nullptr: none.
struct DetailTables {
    const char* first = nullptr;
    const char* second = nullptr;
};

struct BoxInfo {
    int number = 0;
    Page page = Page::Capital;
    Section section = Section::Rows;
    Column column = Column::Single;
    // The row's label (UTF-8); nullptr when the load writes it (see labelName) or none is shown.
    const char* caption = nullptr;
    // The name of the row's label where the load writes its text; nullptr otherwise.
    const char* labelName = nullptr;
    Look look = Look::Entered;
    bool hidden = false; // never shown
    bool credit = false; // shown in parentheses; Vale reads it as its absolute value
    int maxLength = 0;   // at design time; 0: no limit
    Deletable deletable = Deletable::Yes;
    Saving saving = Saving::Row;
    int continuation = 0; // SplitName: the box that holds characters 16-30
    DetailForm detail = DetailForm::None;
    // The read-only view of a sent return leaves it open, so that its detail form shows what
    // was sent; every other box but the pieces of names is greyed.
    bool keptInSentView = false;
    Format format = Format::Amount;
    // The income type whose box rows and detail rows the box is (cleared with that type).
    IncomeType income = IncomeType::None;
    // The income type whose custom-file difference row the box has.
    IncomeType differences = IncomeType::None;
    DetailTables detailTables;
    // A line of a box's detail form: the box that sums it (the lines of 200 and 201).
    int lineOf = 0;
};

// Every box of the return, in the order of the form: page by page, row by row.
std::span<const BoxInfo> boxCatalogue();

// True when n is a box of the return.
bool isBox(int n);

// The row of box n; NotABoxError when n is not a box.
const BoxInfo& boxInfo(int n);

// The boxes of a section, in catalogue order (the Amazon-region rows, the fourth-category payers,
// the landlords).
std::vector<int> boxesOf(Section section);

// The boxes of an income type (Capital or Work), in catalogue order.
std::vector<int> boxesOfIncome(IncomeType type);

// The boxes whose difference rows go when `type` is not declared (Capital or Work).
std::vector<int> differenceBoxesOf(IncomeType type);

// The lines box n sums, in catalogue order.
std::vector<int> linesOf(int n);

// The boxes saved one by one as box rows (aCasillas; every box below 811), in catalogue order.
std::span<const int> aCasillas();
inline std::span<const int> aCasillasGrabar() {
    return aCasillas();
}

// The boxes shown in credit form, which Vale reads as absolute values.
bool isCreditBox(int n);

// A box whose value a detail form writes: typed characters never reach it.
bool isAssistedBox(int n);

} // namespace returnform
