#include "export/core/grid_cells.h"


namespace kanaru {

void GridCells::SwapRows(int a, int b) {
  for (int c = 0; c < ColCount(); ++c) {
    std::string upper = Cell(c, a);
    SetCell(c, a, Cell(c, b));
    SetCell(c, b, upper);
  }
}

}  // namespace kanaru
