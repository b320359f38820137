// The option pages (F4 of the main menu): three label forms shown in the
// calculator panel, each with its field list, edited with the field editor.
#pragma once

namespace options {

// Shows and edits the three option pages in the panel; returns to the menu loop.
void ChangeOptions();
// Shows page n (1-3): blanks the previous page's rows, paints the labels, shows the values.
void ShowOptionPage(int n);
// Writes the values of optwork into the fields of the current page.
void DisplayPageValues();
// Reads the current page's fields back from the screen into optwork.
void StorePageFields();

}  // namespace options
