#pragma once
// A hang-up (the terminal or the session that started the game went away) ends the game as a
// request to terminate does: the window closes the ordinary way and the player's file is kept.

namespace platform {

// From now on SIGHUP is answered as SIGTERM; a hang-up ignored by whoever started the game (nohup)
// stays ignored.
void EndOnHangUpAsOnTermination();

}  // namespace platform
