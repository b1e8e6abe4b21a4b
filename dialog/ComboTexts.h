// Sorbelin - the texts behind the items of the three combo boxes of the
// General section, by index.
#pragma once

inline constexpr const char* kTypeTexts[] = {"City", "Cross Town", "Express"};
inline constexpr const char* kVehicleTexts[] = {"Bus", "Trolley Bus", "Street Car", "Cable Car"};
inline constexpr const char* kDaytimeTexts[] = {"Day", "Night", "Day and Night"};
