/*
 * Gives a control its rectangle and binds it to its form by reference.
 */
#include "toolkit/control.h"

namespace toolkit {

TControl::TControl(TForm& parent, int left, int top, int width, int height)
    : Left(left), Top(top), Width(width), Height(height), parent_(parent) {}

}  // namespace toolkit
