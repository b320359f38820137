// The relationship calculator screen (F6 of the main menu).
#pragma once

namespace relationship {

// Runs the calculator in the panel of the main screen; returns to the menu loop.
void RelationshipCalculator();

}  // namespace relationship
