// A case of the exact-arithmetic schedule models (schedule_model.py, what_if_model.py) as their
// files give it, and that case calculated by the repayment command on in-memory windows.
#pragma once

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "engine/case_state.h"
#include "engine/payment_table.h"
#include "engine/repayment.h"
#include "tests/support/memory_form.h"

namespace kanaru::test {

inline std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

struct PlanCase {
  std::string name;
  int years = 0;
  std::array<int, 5> loans{}, bonus{};
  bool treasuryStep = false, annuityStep = false, twoPhase = false, standardRate = false;
  int floorSpace = -1;
  std::vector<std::string> rates;
};

// The rest of a "case" line: name, period, loans, bonus parts, flags, floor space, rates.
inline void ReadPlanCase(std::istringstream& words, PlanCase& c) {
  std::string loans, bonus, flags, rates;
  words >> c.name >> c.years >> loans >> bonus >> flags >> c.floorSpace >> rates;
  const auto l = Split(loans, ','), b = Split(bonus, ',');
  for (int s = 0; s < 5; ++s) {
    c.loans[s] = std::stoi(l[s]);
    c.bonus[s] = std::stoi(b[s]);
  }
  c.treasuryStep = flags[0] == 't';
  c.annuityStep = flags[1] == 'a';
  c.twoPhase = flags[2] == 't';
  c.standardRate = flags[3] == 's';
  c.rates = Split(rates, ',');
}

// The period, the loan amounts with their sum, the bonus parts and the repayment options of a case
// (PlanCase or any case with those members) into the main window's fields.
template <class Case>
void PutRepaymentMethod(MemoryForm& main, const Case& c) {
  main.SetIndex("coLoanPeriod", c.years - 10);
  int total = 0;
  for (int s = 0; s < 5; ++s) {
    main.SetText(kLoanBoxes[s], std::to_string(c.loans[s]));
    main.SetText(kBonusBoxes[s], std::to_string(c.bonus[s]));
    total += c.loans[s];
  }
  main.SetText("edLoan", std::to_string(total));
  main.SetChecked("cbTreasuryStep", c.treasuryStep);
  main.SetChecked("cbAnnuityStep", c.annuityStep);
  main.SetChecked("cbAnnuity2Phase", c.twoPhase);
  main.SetIndex("coFloorSpace", c.floorSpace);
  main.SetChecked("cbStandardRate", c.standardRate);
}

// The case as the windows hold it, calculated by the repayment command.
struct Calculated {
  CaseState state;
  MemoryForm main, options;
  MemoryGrid grid;
  RecordingNotifier notifier;

  explicit Calculated(const PlanCase& c) {
    for (std::size_t i = 0; i < kRateBoxes.size(); ++i) options.SetText(kRateBoxes[i].box, c.rates[i]);
    PutRepaymentMethod(main, c);
    SetNormalLayout(grid);
    RunRepaymentCommand(state, main, options, grid, notifier);
  }
};

}  // namespace kanaru::test
