// The option pages (F4 of the main menu).
#pragma once

namespace options {

// Shows and edits the three option pages in the panel; returns to the menu loop.
void ChangeOptions();

}  // namespace options
