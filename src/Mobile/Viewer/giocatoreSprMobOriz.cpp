#include "Mobile/Viewer/giocatoreSprMobOriz.h"

#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/FotoGiocatore.h"

giocatoreSprMobOriz::giocatoreSprMobOriz(bool mio, const QString& serveraddress, int, int,
                                         soundman* sman, bool, QGraphicsItem* parent)
    : giocatoreSprBase(mio, serveraddress, sman, MobSettings::w_spriteGiocatore_oriz,
                       MobSettings::h_spriteGiocatore_oriz, parent) {
    const int W = m_w;
    const int H = m_h;
    m_foto = new FotoGiocatore(H - 6, this);
    m_foto->setPos(3, 5);
    m_foto->carica(indirizzoFoto(), indirizzoFoto());
    const int lw = W - H - 4;
    const int passo = altezzaRiga() + 5;
    // Kept off the badge: the compact badge shows the name in its popup only.
    m_nome = riga(lw, 0xFFFFFF, mio ? QStringLiteral("nome") : QStringLiteral("In attesa..."));
    m_nome->setVisible(false);
    // The state stands alone in the column (count and points give way), so
    // it may take two lines.
    mettiStato(QPointF(H + 2, 4), lw, 2 * passo);
    m_messaggio = riga(lw, kArancio, QStringLiteral("c"));
    m_messaggio->setPos(H + 2, 4);
    m_punti = riga(lw, 0xFFFFFF, testoPunti(0));
    m_punti->setPos(H + 2, m_messaggio->y() + passo);
    m_classe = riga(lw, 0xFFFFFF, QString());
    m_classe->setPos(H + 2, m_punti->y() + passo);
    m_classe->setFieldSize(lw, std::max(1, int(H - m_classe->y() - 2)));
    // Half the badge's height: the glove sits on the corner without hiding
    // the picture or reaching far past the badge.
    mettiGuantoDiLato(H / 2.0);
}

giocatoreSprMobOriz::giocatoreSprMobOriz(bool mio, const QString& serveraddress, soundman* sman,
                                         int w, int h, QGraphicsItem* parent)
    : giocatoreSprBase(mio, serveraddress, sman, w, h, parent) {}

QString giocatoreSprMobOriz::testoPunti(int p) const {
    return QString::number(p);
}
