// The end of a run at its limits: the closing sounds with the window disabled, then the message;
// OK closes the window and with it the program.
#include "app/unit1.h"

void TForm1::EndOfRun(const std::string& text, RunEnd reason) {
  SetEnabled(false);
  DSBuffer9->Stop();
  DSBuffer11->Stop();
  for (int i = 0; i < 5; ++i) {
    DSBuffer10->Play();
    Application().Sleep(400);
  }
  DSBuffer10->Stop();
  // Keys typed during the closing sounds must not reach the game once the window is enabled.
  DiscardKeyMessages();
  SetEnabled(true);

  if (Observer()) Observer()->OnEnd(*this, reason);
  constexpr int kOk = 1;
  if (Application().MessageBox(text, kApplicationTitle) == kOk) Close();
}
