// Not built yet.
#include "app/unit1.h"

void TForm1::UpdateHistory(int, int, int, int) {}
