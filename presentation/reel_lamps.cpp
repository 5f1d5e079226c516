// Not built yet.
#include "app/unit1.h"

// Draws nothing, so the bonus code's calls leave the screen unchanged.
void TForm1::ShowReelsLit() {}
void TForm1::ShowCenterRow() {}
void TForm1::ShowWinCells() {}
void TForm1::BlinkWinCells() {}
void TForm1::BlinkTopPanel() {}
