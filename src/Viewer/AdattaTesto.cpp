/*
 * Finds the largest pixel size at which a text fits a box by laying it out in a trial field size
 * after size, and cuts a line to a width with an ellipsis.
 */
#include "Viewer/AdattaTesto.h"

#include "Mobile/MobUtils/Quillfen_TextField.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <memory>

namespace AdattaTesto {

namespace {
constexpr double kMargini = 6; // the field's own margins and a little air

QFont font(int size, bool grassetto) {
    QFont f(Quillfen_TextField::fontFamily());
    f.setPixelSize(std::max(1, size));
    f.setBold(grassetto);
    return f;
}

bool entra(const QString& testo, double w, double h, int size, bool grassetto) {
    const QFontMetricsF m(font(size, grassetto));
    static const QRegularExpression spazi(QStringLiteral("\\s+"));
    // Words are measured one by one first, since the height check below would not tell that one of
    // them is too wide. With w 100 a word may take up to 94 pixels.
    for (const QString& parola : testo.split(spazi, Qt::SkipEmptyParts))
        if (m.horizontalAdvance(parola) > w - kMargini)
            return false;
    auto campo = std::make_unique<Quillfen_TextField>(int(w), int(h), size);
    if (grassetto)
        campo->setHtmlText(QStringLiteral("<b>%1</b>").arg(testo.toHtmlEscaped()));
    else
        campo->setText(testo);
    return campo->textHeight() <= h - 2;
}
} // namespace

int dimensione(const QString& testo, double w, double h, int size, int minimo, bool grassetto) {
    // From 22 down to a minimo of 8 this tries 22 to 9. The 8 is returned without a trial, so the
    // text may still overflow at that size.
    for (int s = size; s > minimo; --s)
        if (entra(testo, w, h, s, grassetto))
            return s;
    return minimo;
}

QString accorciato(const QString& testo, double w, int size, bool grassetto) {
    const QFontMetricsF m(font(size, grassetto));
    return m.elidedText(testo, Qt::ElideRight, std::max(0.0, w - kMargini));
}

} // namespace AdattaTesto
