#pragma once
// What an AnimationCurveBehaviour animates. Scene data stores the integer; values
// outside the list are kept and animate nothing.

enum class AnimationCurveType : int {
    Position = 0,      // world or local position
    Rotation = 1,      // world rotation, from Euler angles in degrees
    Scale = 2,         // local scale
    RectPosition = 3,  // declared, but has no run of its own
};
