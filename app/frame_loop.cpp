// Not built yet.
#include "app/unit1.h"

void TForm1::RunFrame(TObject*, bool& Done) { Done = true; }
void TForm1::WaitForFrameDeadline(uint32_t) {}
