/*
 * Gives listed values their name and others their number, so a cast 7 becomes "7".
 */
#include "settings/PrefType.h"

std::string ToString(PrefType type) {
    switch (type) {
        case PrefType::Coins:
            return "Coins";
        case PrefType::Share:
            return "Share";
        case PrefType::Rate:
            return "Rate";
    }
    return std::to_string(static_cast<int>(type));
}
