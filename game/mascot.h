// What the mascot shows in a frame, as StepMascot decides it; draw/ turns it into a picture.
#pragma once

#include <cstdint>

struct MascotPicture {
    enum Pose : int32_t {
        Mood,   // frame 0: discs stand no higher than row 7; 1: a disc in row 6; 2: a disc in row 3
        Event,  // the pace event's opening and closing frames, 1 to 3
        Hold,   // the pace event's held scene; frame 0
    };
    int32_t pose;
    int32_t frame;
    bool operator==(const MascotPicture&) const = default;
};

// The result of one StepMascot call.
struct MascotStep {
    MascotPicture picture;
    bool eventRuns;  // the pace event goes on into the next frame
};
