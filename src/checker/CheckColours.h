#pragma once

namespace verdix {

// The colours of the check grids, shared by the screen and the export.
struct CheckColour
{
    int red, green, blue;
};

// Rows the base lacks or does not match.
inline constexpr CheckColour kLightRed{0xFF, 0xBF, 0xBF};
// Base resources the estimate's rate lacks.
inline constexpr CheckColour kLightGreen{0xC0, 0xDC, 0xC0};

} // namespace verdix
