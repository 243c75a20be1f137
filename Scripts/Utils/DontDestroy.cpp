/*
 * Hands its object to the runtime at start, to survive scene loads.
 */
#include "Scripts/Utils/DontDestroy.h"

#include "Host/Core/Runtime.h"

void DontDestroy::Start() { runtime().DontDestroyOnLoad(gameObject()); }
