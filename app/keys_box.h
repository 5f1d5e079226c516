#pragma once
// The text of the box F1 shows: every key of the game, whether the sound is on, and the records.
#include <string>

#include "app/player_records.h"

std::string KeysBoxText(const PlayerRecords& records, bool sound_on);
