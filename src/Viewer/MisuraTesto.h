#pragma once

#include <QString>

// Fitting a text into a box of the table's panels: the text fields wrap at
// word boundaries and clip what does not fit, so a label meant to be read
// whole gets the largest size at which it stays inside its box.
namespace MisuraTesto {

// The largest pixel size, at most size and at least 8, at which text in the
// app's font, wrapped at word boundaries, fits w x h (no word wider than w).
int dimensioneCheEntra(const QString& text, int size, int w, int h);

} // namespace MisuraTesto
