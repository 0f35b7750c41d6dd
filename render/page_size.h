#pragma once

// A page is 885 x 1314 units, 1 unit = 1/96 inch on the reference device: the size of every
// page picture and the frame of every calibration coordinate.

inline constexpr int kPageWidth = 885;
inline constexpr int kPageHeight = 1314;
