#pragma once

#include <QString>

// Text sizes that fit: the lists and their buttons are laid out on phones
// from 480 to 1920 pixels, and a label that would be cut or broken inside a
// word is drawn smaller instead.
namespace AdattaTesto {

// The largest size from `size` down to `minimo` at which the text, in the
// app's font, fits a w x h text field with no word broken; `minimo` when
// none does.
int dimensione(const QString& testo, double w, double h, int size, int minimo = 8,
               bool grassetto = false);

// The text cut at the end with "…" so that one line of it fits w.
QString accorciato(const QString& testo, double w, int size, bool grassetto = false);

} // namespace AdattaTesto
