// Not built yet.
#include "app/unit1.h"

void TForm1::DrawCredits() {}
void TForm1::DrawPayout() {}
void TForm1::DrawBonusCounter() {}
