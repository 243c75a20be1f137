#include "App/Registration.h"

#include "Scripts/GameComponents.h"

void RegisterAllComponents() { RegisterGameComponents(); }
