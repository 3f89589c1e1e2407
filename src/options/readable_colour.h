// Colours a text keeps readable on its background, under a light or a dark palette: the
// contrast ratio of two colours as WCAG 2 defines it, and a colour moved towards white or black
// until it reaches a ratio. Blue on a light grey window keeps its blue (7.5:1); on a dark
// window (1.4:1) it becomes a light blue.
#pragma once

#include <QColor>

namespace zentavo {

// The minimum ratio between a text and its background.
inline constexpr double kReadableContrast = 4.5;

// The relative luminance of a colour, 0 (black) to 1 (white).
double RelativeLuminance(const QColor& colour);

// (lighter + 0.05) / (darker + 0.05): 1 for two equal colours, 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b);

// The wanted colour when it has the ratio against the background; otherwise the least change
// of it towards white (on a dark background) or black (on a light one) that has the ratio;
// white or black when even that falls short.
QColor ReadableColour(const QColor& wanted, const QColor& background,
                      double ratio = kReadableContrast);

} // namespace zentavo
