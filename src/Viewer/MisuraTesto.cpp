/*
 * Steps down from the wanted pixel size until each word fits the width and the wrapped text fits
 * the height of the box.
 */
#include "Viewer/MisuraTesto.h"

#include "Mobile/MobUtils/Quillfen_TextField.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>

namespace MisuraTesto {

int dimensioneCheEntra(const QString& text, int size, int w, int h) {
    constexpr int kMinimo = 8;
    // The fields keep a small margin inside their box on each side.
    constexpr double kMargini = 6;
    const QStringList parole =
        text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // A size of 8 or less skips the loop and gives 8. That minimum is returned without a trial, so
    // the text may still not fit.
    for (int s = size; s > kMinimo; --s) {
        QFont font(Quillfen_TextField::fontFamily());
        font.setPixelSize(s);
        const QFontMetricsF fm(font);
        bool parolaLarga = false;
        for (const QString& p : parole)
            parolaLarga = parolaLarga || fm.horizontalAdvance(p) > w - kMargini;
        if (parolaLarga)
            continue;
        Quillfen_TextField prova(w, h, s);
        prova.setText(text);
        // The margin is taken off the height too: a box 30 high accepts a text of up to 24.
        if (prova.textHeight() <= h - kMargini)
            return s;
    }
    return kMinimo;
}

} // namespace MisuraTesto
