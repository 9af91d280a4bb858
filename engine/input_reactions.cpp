#include "engine/input_reactions.h"

#include "engine/purchase_costs.h"

namespace kanaru {

void AttachedTreasuryChanged(Form& main) {
  const bool attached = main.Checked("rbAddTreasury");
  main.SetEnabled("edAddTreasury", attached);
  main.SetEnabled("edAddSpecialTreasury", attached);
}

void OtherPriceAutoChanged(Form& main) { main.SetEnabled("edOtherPrice", !main.Checked("cbOtherPriceAuto")); }

void AnnuitySchemeChanged(Form& main) {
  if (main.Index("rgAnnuity") == 1) main.SetChecked("cbTreasuryTogether", true);
}

void FloorSpaceChanged(const Form& options, Form& main) { PresetFireCoverage(options, main, main.Index("coFloorSpace")); }

}  // namespace kanaru
