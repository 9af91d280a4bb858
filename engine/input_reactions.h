// Reactions of the main window to a choice: the windows call them from the handlers of the attached-
// loan radio buttons, of cbOtherPriceAuto and of coFloorSpace, whether the user or the program made
// the change.
#pragma once

#include "engine/form.h"

namespace kanaru {

// rbAddTreasury selected enables edAddTreasury and edAddSpecialTreasury, otherwise both are disabled;
// their texts stay.
void AttachedTreasuryChanged(Form& main);

// cbOtherPriceAuto checked disables edOtherPrice (drawn by the windows in the inactive-caption
// colour); unchecked enables it with the window colour.
void OtherPriceAutoChanged(Form& main);

// rgAnnuity moved: index 1 ("国民年金加入") checks cbTreasuryTogether; nothing else changes and the
// box is never cleared here.
void AnnuitySchemeChanged(Form& main);

// A floor space was chosen: presets the fire-insurance coverage from it.
void FloorSpaceChanged(const Form& options, Form& main);

}  // namespace kanaru
