#include "race/world/EmissionTextures.h"

// EmissionTextures has no behaviour; the file pair keeps one class per file.
