#include "Mobile/Viewer/giocatoreSprMob.h"

#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/FotoGiocatore.h"
#include "Utils/Utils.h"

giocatoreSprMob::giocatoreSprMob(bool mio, const QString& serveraddress, int, int, soundman* sman,
                                 bool, QGraphicsItem* parent)
    : giocatoreSprMobOriz(mio, serveraddress, sman, MobSettings::dimMenuButton,
                          2 * MobSettings::dimMenuButton, parent) {
    const int W = m_w;
    m_foto = new FotoGiocatore(W - 6, this);
    m_foto->setPos(3, 3);
    m_foto->carica(indirizzoFoto(), indirizzoFoto());
    // The lines keep within the badge (W - 8 wide): their texts are short,
    // and a wider field would reach past the stage's right edge, where this
    // badge stands.
    const int lw = W - 8;
    // Four lines share the lower half: on a small badge they get smaller.
    const int lh = std::max(1, std::min(altezzaRiga(), (W - 1 - 3 * 4 - 2) / 4));
    m_dimensioneTesto = std::max(1, int(lh / 1.45));
    const int size = std::min(Utils::getFontSizeShort(), m_dimensioneTesto);
    const int passo = lh + 4;
    m_nome =
        riga(lw, 0xFFFFFF, mio ? QStringLiteral("nome") : QStringLiteral("In attesa..."), size, lh);
    m_nome->setPos(4, W + 1);
    m_messaggio = riga(lw, kArancio, QStringLiteral("Carte"), size, lh);
    m_messaggio->setPos(4, m_nome->y() + passo);
    mettiStato(m_messaggio->pos(), lw, lh);
    m_punti = riga(lw, 0xFFFFFF, testoPunti(0), size, lh);
    m_punti->setPos(4, m_messaggio->y() + passo);
    m_classe = riga(lw, 0xFFFFFF, QString(), size, lh);
    m_classe->setPos(4, m_punti->y() + passo);
    m_classe->setFieldSize(lw, std::max(1, int(m_h - m_classe->y() - 2)));
    mettiGuantoDiLato(W - 6);
}

QString giocatoreSprMob::testoPunti(int p) const {
    return QStringLiteral("P ") + QString::number(p);
}
