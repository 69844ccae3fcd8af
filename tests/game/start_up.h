// The ranking's part of the game's start-up, for the tests: current at 0, Load, Save, current at 0.
#pragma once

#include "game/ranking.h"

inline Ranking StartUp() {
    Ranking ranking{};
    ranking.current = 0;
    ranking.Load();
    ranking.Save();
    ranking.current = 0;
    return ranking;
}
