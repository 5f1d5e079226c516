#pragma once
// X errors that the window can live with.

namespace platform {

// From now on a message sent to a window that was closed meanwhile is no error that ends the
// program; every other X error goes where it went before. SDL wakes a waiting window with a
// message sent from a connection of its own, so one sent to a message box just as the box closes
// can reach the display after the box is gone: the message is lost, and nothing needed it.
void ToleratePostsToClosedWindows();

}  // namespace platform
