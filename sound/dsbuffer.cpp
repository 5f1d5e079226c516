#include "sound/dsbuffer.h"
