// Not built yet.
#include "app/unit1.h"

void TForm1::Timer1Timer(TObject*) { LotteryValue = RandomInt(240); }
void TForm1::RunRoleLottery() {}
void TForm1::ChooseNoticeLevel() {}
// The values are positional, so their order must follow the order of RoleFlags' members.
RoleFlags TForm1::CurrentFlags() const { return {BigFlag, RegFlag, SingleFlag, Pay15Flag, ReplayFlag, Pay8Flag}; }
