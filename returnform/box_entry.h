#pragma once

#include "returnform/box_catalogue.h"

#include <QString>
#include <optional>

// How a user types into the boxes of the return form, without widgets: the entry group of a box,
// its maximum length while focused and after it is left, the editing and display forms of its
// text, and what each typed key becomes. The window applies these to its text boxes.
namespace returnform {

// The entry group of a box, from its format in the box catalogue; every credit box is a credit
// amount.
enum class EntryGroup {
    WholeAmount,    // shown as its absolute value
    CreditAmount,   // shown in parentheses
    RefundChoice,   // 140, 160
    AmountToPay,    // 166, 168
    DocumentNumber, // with a document-type combo
    TaxpayerNumber, // 229, 230
    Name,
    Other,
};

EntryGroup entryGroup(int n);

// The maximum length a box takes when it gets the focus and when it is left; `current` is kept
// where the group leaves it unchanged.
int focusedMaxLength(int n, int current);
int leftMaxLength(int n, int current);

// The text a box shows while focused (plain digits) and after it is left (separators,
// parentheses). A text that is not a number stays as it is.
QString editingText(int n, const QString& text);
QString displayText(int n, const QString& text);

// What a typed character does in a box.
struct KeyOutcome {
    char16_t key = 0;        // the character to type, 0 for none
    bool moveOn = false;     // Enter moves the focus on as Tab
    bool openDetail = false; // the box's detail form opens
};
// `docTypeItem`: the chosen item of the box's document-type combo (document numbers only),
// whose character 71 is "0" for a type that takes letters.
KeyOutcome filterBoxKey(int n, char16_t key, const QString& docTypeItem = {});

// A key pressed down in a box: false cancels the key. Delete cannot erase an assisted box; box 115 takes no
// key at all unless both income types are declared.
bool boxKeyDownAllowed(int n, bool isDeleteKey, bool bothIncomeTypes);

// The other input fields.
KeyOutcome filterMailKey(char16_t key, const QString& text);
KeyOutcome filterPhoneKey(char16_t key);
// txtOrden: Enter moves on (to txtVerifica); only Backspace and digits are typed. Also txtVerifica.
KeyOutcome filterOrderKey(char16_t key);

} // namespace returnform
