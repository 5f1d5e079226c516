// Not built yet.
#include "app/unit1.h"

void TForm1::FormKeyDown(TObject*, WORD&, TShiftState) {}
void TForm1::FormKeyUp(TObject*, WORD&, TShiftState) {}
// Auto mode in the frame loop calls this and the next two itself, for reels 0, 1 and 2, with the
// left button at (0, 0), so a press need not come from the mouse.
void TForm1::PaintBox4MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TForm1::PaintBox5MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TForm1::PaintBox6MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TForm1::PaintBox8MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TForm1::PaintBox8MouseUp(TObject*, TMouseButton, TShiftState, int, int) {}
void TForm1::ScrollBar1Change(TObject*) {}
void TForm1::ScrollBar2Change(TObject*) {}
void TForm1::PressStopButton(int) {}
