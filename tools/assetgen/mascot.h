// The mascot, a little round creature with a disc on its antenna, in its seven pictures.
#pragma once

#include <cstdint>
#include <optional>

#include "tools/assetgen/raster.h"

enum class MascotPose : int32_t {
    Calm,      // mood 0: the discs stand low
    Worried,   // mood 1
    Alarmed,   // mood 2: the discs stand high
    Rousing,   // event frame 1: the pace event begins
    Charging,  // event frame 2
    Casting,   // event frame 3
    Hold,      // through the middle of the event, while it plants mystery discs
};

// The mascot's colour at (x, y) of its 64 x 64 picture, or nothing where the background shows.
std::optional<Rgb> MascotAt(MascotPose pose, double x, double y);
