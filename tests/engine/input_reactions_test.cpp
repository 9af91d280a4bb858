#include "engine/input_reactions.h"

#include <gtest/gtest.h>

#include "tests/support/reacting_form.h"

namespace kanaru {
namespace {

TEST(AttachedTreasuryChanged, EnablesTheAttachedAmountsOnlyForAnAttachedLoan) {
  ReactingForm main;
  main.SetText("edAddTreasury", "1000");
  main.SetChecked("rbAddTreasury", true);
  EXPECT_TRUE(main.Enabled("edAddTreasury"));
  EXPECT_TRUE(main.Enabled("edAddSpecialTreasury"));
  main.SetChecked("rbUseTreasury", true);
  EXPECT_FALSE(main.Enabled("edAddTreasury"));
  EXPECT_FALSE(main.Enabled("edAddSpecialTreasury"));
  EXPECT_EQ(main.Text("edAddTreasury"), "1000");
  main.SetChecked("rbAddTreasury", true);
  main.SetChecked("rbNoTreasury", true);
  EXPECT_FALSE(main.Enabled("edAddTreasury"));
}

TEST(AnnuitySchemeChanged, NationalPensionChecksTheJointLoanBox) {
  for (int index : {-1, 0, 1, 2}) {
    MemoryForm main;
    main.SetIndex("rgAnnuity", index);
    AnnuitySchemeChanged(main);
    EXPECT_EQ(main.Checked("cbTreasuryTogether"), index == 1) << index;
  }
  MemoryForm main;
  main.SetChecked("cbTreasuryTogether", true);
  main.SetIndex("rgAnnuity", 2);
  AnnuitySchemeChanged(main);
  EXPECT_TRUE(main.Checked("cbTreasuryTogether"));  // never cleared here
}

}  // namespace
}  // namespace kanaru
