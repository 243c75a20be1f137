#pragma once
// The choices a run's replay carries (the train, the world, the preferences, the best time, the
// unlocked grid and the bindings) as this game records them: a replay from outside may claim any.

#include <map>
#include <string>

/// Empty when `choices` could have been recorded by this game at a run's start; else what is
/// wrong, naming the choice ("the choice train 7 is out of range").
std::string RecordedChoicesProblem(const std::map<std::string, int>& choices);
