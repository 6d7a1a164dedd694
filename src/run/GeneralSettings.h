#pragma once
// Process-wide switches of the player's sound and vibration choices.

struct GeneralSettings {
    static inline bool IsSoundOn = true;      // background music may play
    static inline bool IsSFXOn = true;        // sound effects may play
    static inline bool IsVibrationOn = true;  // the player wants vibration
};
