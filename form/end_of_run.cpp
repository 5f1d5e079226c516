// The end of a run at its limits: the closing sounds with the window disabled, then the message;
// OK closes the window and with it the program.
#include "form/unit1.h"

void TForm1::EndOfRun(const std::string& text, RunEnd reason) {
  SetEnabled(false);
  JacMusic().Stop();
  BigMusic().Stop();
  for (int i = 0; i < 5; ++i) {
    BonusFanfare().Play();
    Application().Sleep(400);
  }
  BonusFanfare().Stop();
  // Keys typed during the closing sounds must not reach the game once the window is enabled.
  DiscardKeyMessages();
  SetEnabled(true);

  if (Observer()) Observer()->OnEnd(Snapshot(), reason);
  constexpr int kOk = 1;
  if (Application().MessageBox(text, kApplicationTitle) == kOk) Close();
}
