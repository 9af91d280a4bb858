#include "engine/purchase_costs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "engine/clear.h"
#include "engine/box_reading.h"
#include "engine/errors.h"
#include "engine/money.h"

namespace kanaru {

namespace {

std::int64_t Int(const Form& form, std::string_view box) { return StrToInt(form.Text(box)); }

// Sums and products of the estimate: 32-bit figures times amounts of up to 33 bits do not fit 64
// bits in the worst case, so they are formed wider and the written result is held within 64 bits.
using Wide = __int128;

std::int64_t Saturate(Wide value) {
  constexpr Wide kMax = std::numeric_limits<std::int64_t>::max();
  constexpr Wide kMin = std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value > kMax ? kMax : value < kMin ? kMin : value);
}

// Band 0..3 of a loan amount against three upper bounds.
int Band(std::int64_t amount, std::int64_t first, std::int64_t second, std::int64_t third) {
  if (amount <= first) return 0;
  if (amount <= second) return 1;
  if (amount <= third) return 2;
  return 3;
}

void Write(Form& main, std::string_view box, Wide yen) { main.SetText(box, std::to_string(Saturate(yen))); }

// Representative floor area in ㎡ of each coFloorSpace item.
constexpr std::array<int, 7> kRepresentativeArea = {53, 65, 85, 110, 145, 170, 225};

}  // namespace

std::int32_t StampDuty(const ParameterTables& tables, std::int64_t amount) {
  if (amount < 100 || amount > 10000) return 0;
  return tables.StampDutyTable[Band(amount, 500, 1000, 5000)];
}

void ReadCostOptions(const Form& options, CaseState& state) {
  state.FireInsuranceRate = FloatBox(options, "edFireInsuranceRate") / 100.0L;
  state.FireLongTermCoefficient = FloatBox(options, "edFireLongTermCoefficient");
  state.InsuranceUnitPrice = IntBox(options, "edInsuranceUnitPrice");
  state.EarthquakeInsuranceRate = FloatBox(options, "edEarthquakeInsuranceRate") / 100.0L;
  state.EarthquakeLongTermCoefficient = FloatBox(options, "edEarthquakeLongTermCoefficient");
}

PurchaseCostItems EstimatePurchaseCosts(const CostInput& in, const ParameterTables& tables) {
  PurchaseCostItems out;
  const std::int64_t T = in.loans[0] + in.loans[1];
  const std::int64_t A = in.loans[2] + in.loans[3];
  const std::int64_t B = in.loans[4];
  const bool together = in.together;

  out[0] = Saturate(Wide{StampDuty(tables, T)} + StampDuty(tables, A) + StampDuty(tables, B));

  Wide fees = 0;
  if (T > 0) fees += tables.TreasuryLoanFee;
  if (!together && A > 0) fees += tables.AnnuityLoanFeeTable[Band(A, 100, 500, 1000)];
  if (B > 0) fees += tables.BankLoanFee;
  out[1] = Saturate(fees);

  Wide mortgage = 0;
  if (A > 0) mortgage += Wide{A} * 10 + tables.MortgageFeeTable[Band(A, 500, 1000, 5000)];
  if (B > 0) mortgage += Wide{B} * 10 + tables.MortgageFeeTable[Band(B, 500, 1000, 5000)];
  out[2] = Saturate(mortgage);

  // Period band of coLoanPeriod (index 0 = 10 years); no period chosen uses the 10-year entries.
  const int k = std::clamp(in.periodIndex / 5 + 1, 1, 6);
  Wide guarantee = 0;
  if (T > 0) {
    const std::int64_t base = together ? T + A : T;
    guarantee = Wide{tables.TreasuryGuaranteeBase[k]} +
                TruncateToInt64(tables.TreasuryGuaranteeRate[k] * static_cast<long double>(base) * 10000.0L);
    guarantee = TruncateTo<Wide>(guarantee, 100);
  }
  if (!together && A > 0) {
    const auto& table = in.annuityStep ? tables.AnnuityStepGuaranteeTable : tables.AnnuityGuaranteeTable;
    guarantee += Wide{table[k]} * A / 100;
  }
  if (B > 0) guarantee += Wide{tables.BankGuaranteeTable[k]} * B / 100;
  out[3] = Saturate(guarantee);

  if (in.lifeInsurance) out[4] = Saturate(Wide{tables.TreasuryLifeInsuranceRate} * (together ? T + A : T) / 100);

  const CostOptions& o = in.options;
  Wide insurance =
      TruncateToInt64(static_cast<long double>(in.coverage) * o.fireRate * o.fireCoefficient * 1000.0L);
  if (in.earthquake) {
    const std::int64_t earthquake = std::min<std::int64_t>(in.coverage / 2, 5000);
    insurance += TruncateToInt64(static_cast<long double>(earthquake) * o.earthquakeRate * o.earthquakeCoefficient *
                                 1000.0L);
  }
  out[5] = Saturate(insurance);
  out[6] = Saturate(Wide{in.ownRegistration} + in.dispRegistration);
  return out;
}

void CalcPurchaseCosts(CaseState& state, const ParameterTables& tables, Form& main, const Form& options) {
  ClearOtherPrice(main);

  CostInput in;
  for (int s = 0; s < kLoanSourceCount; ++s) in.loans[s] = Int(main, kLoanBoxes[s]);
  in.together = main.Checked("cbTreasuryTogether");
  in.periodIndex = main.Index("coLoanPeriod");
  in.annuityStep = main.Checked("cbAnnuityStep");
  in.lifeInsurance = main.Checked("cbTreasuryLifeInsurance");
  in.earthquake = main.Checked("cbEarthquake");

  // The items are written in order; an unguarded conversion that fails leaves the items after the
  // ones it feeds unwritten.
  std::optional<ConversionError> failure;
  std::size_t written = kPurchaseCostBoxes.size();
  try {
    ReadCostOptions(options, state);
    in.options = {state.FireInsuranceRate, state.FireLongTermCoefficient, state.InsuranceUnitPrice,
                  state.EarthquakeInsuranceRate, state.EarthquakeLongTermCoefficient};
    in.coverage = Int(main, "edFireInsurance");
  } catch (const ConversionError& error) {
    failure = error;
    written = 5;
  }
  if (!failure) {
    try {
      in.ownRegistration = Int(options, "edOwnRegistration");
      in.dispRegistration = Int(options, "edDispRegistration");
    } catch (const ConversionError& error) {
      failure = error;
      written = 6;
    }
  }

  const PurchaseCostItems items = EstimatePurchaseCosts(in, tables);
  for (std::size_t i = 0; i < written && i < items.size(); ++i) {
    if (items[i]) main.SetText(kPurchaseCostBoxes[i], std::to_string(*items[i]));
  }
  if (failure) throw *failure;
  main.SetText("edOpBasisRepairPrice", main.Text("edBasisRepairPrice"));
}

void PresetFireCoverage(const Form& options, Form& main, int floorSpace) {
  if (floorSpace < 0 || floorSpace >= static_cast<int>(kRepresentativeArea.size())) return;
  const std::int64_t unitPrice = IntBox(options, "edInsuranceUnitPrice");
  Write(main, "edFireInsurance", unitPrice * kRepresentativeArea[floorSpace]);
}

}  // namespace kanaru
