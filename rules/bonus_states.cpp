// Not built yet.
#include "app/unit1.h"

void TForm1::CountDownBigGames() {}
void TForm1::StartBig() {}
void TForm1::StartReg() {}
void TForm1::EnterJac() {}
void TForm1::EvaluateJacGame() {}
void TForm1::RedrawBigLamps() {}
void TForm1::CheckBonusEnd() {}
void TForm1::BlinkBigLamp() {}
