// Not built yet.
#include "app/unit1.h"

void TForm1::BuildReelImages() {}
// Parameters stay unnamed because the empty bodies read none of them.
void TForm1::DrawReelLit(int) {}
void TForm1::DrawReelDim(int) {}
void TForm1::DrawCellLit(int, int) {}
void TForm1::DrawCellDim(int, int) {}
