// The spectrum diagram: axes, grid and labels, and one bar per display point.
// The same drawing serves the device window (scale 1, no offset) and the
// printed protocol (its own scale and offset, print layout), so screen and
// paper show one geometry, enlarged by the scale.
//
// The geometry is worked out by plain functions that tests check directly;
// DrawDiagramAxes and DrawSpectrumCurve only paint what they return.
#pragma once

#include "diagram/displayrecords.h"

#include <QColor>
#include <QLocale>
#include <QPainter>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <vector>

namespace morvane {

inline const QColor AxisColour{0, 0, 0};
inline const QColor GridColour{128, 128, 128};      // X grid and major Y grid
inline const QColor MinorGridColour{192, 192, 192}; // minor Y grid

struct TDiagramLine {
    QPoint From;
    QPoint To;
    QColor Colour;
    int Width = 1; // pixels
};

struct TDiagramLabel {
    QPoint At; // top-left corner of the text
    QString Text;
};

// Everything DrawDiagramAxes draws, lines in drawing order; the last line is
// a major Y grid line, so a canvas is left with a grey pen 2 pixels wide.
struct TDiagramAxes {
    std::vector<TDiagramLine> Lines;
    std::vector<TDiagramLabel> Labels;
};

// The diagram origin on the canvas: OriginX is not scaled, OriginY is.
QPoint DiagramOrigin(const TDisplayParams& params, int32_t scale, int32_t offsetX, int32_t offsetY);

// An energy as the axis writes it: rounded to at most 5 significant digits,
// then to a whole number (halves away from zero both times), with the
// locale's thousands separator and no decimal part (1234.56 reads 1,235 in
// English, 123456.7 reads 123,460).
QString FormatEnergyLabel(double energy, const QLocale& locale);

// Axes, grid and labels for the given scale and offset; the print layout
// puts the unit text below the tick row and closes the diagram on the right.
TDiagramAxes LayoutDiagramAxes(TDisplayParams params, int32_t scale, int32_t offsetX, int32_t offsetY, bool printLayout,
                               const QLocale& locale);

// The bar of one display value, Scale included: the value times YFactor
// rounded with halves to the even neighbour, times scale, at most
// MaxHeight x scale; 0 when the point gets no bar (a value of 0 or below, or
// one that is not a number after the factor).
int64_t BarHeight(int32_t value, float yFactor, int32_t maxHeight, int32_t scale);

// The display points that have a value to draw: PointCount, but never more
// than the record holds.
int32_t DrawnPointCount(const TDisplayPoints& points);

// Axes, grid and labels in the canvas's font and the program's locale; the
// caller clears the canvas first. Params is a copy: its work fields are set
// here and not in the caller's record.
void DrawDiagramAxes(TDisplayParams params, QPainter& canvas, int32_t scale, int32_t offsetX, int32_t offsetY,
                     bool printLayout);

// One vertical bar per display point, point j at x0 + j x scale, in the
// canvas's current pen colour and width, in copy mode.
void DrawSpectrumCurve(const TDisplayParams& params, const TDisplayPoints& points, QPainter& canvas, int32_t scale,
                       int32_t offsetX, int32_t offsetY);

} // namespace morvane
