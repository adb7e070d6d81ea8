#pragma once

#include <QFont>

class QString;

// The same font, measured by a font engine of its own. A glyph that the drawing engine
// measured ahead of time skips the load at paint that, in Qt's FreeType engine, also
// resets the outline offset, so a design-size number would come out a shade different.
QFont MeasuringFont(const QFont& font);

// The design font when `text` fits `room` pixels in it, otherwise the largest smaller
// pixel size of it that fits (the shared fitting rule, measured with Qt's font metrics).
// A centred text needs room for its ink overhang on both sides.
QFont FittedFont(const QFont& design, const QString& text, int room, bool centred);
