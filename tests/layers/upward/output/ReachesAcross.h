#include "effects/Effects.h"
