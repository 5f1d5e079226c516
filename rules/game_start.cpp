// Not built yet.
#include "app/unit1.h"

void TForm1::PaintBox7MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TForm1::BetMedal(int) {}
