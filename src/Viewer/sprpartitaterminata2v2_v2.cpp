/*
 * Fills the shared end-of-game panel for four players. Totals and names are stored under the same
 * seat index, 0 being the own one, and righeDaMostrare() goes through them in ranked order to make
 * the lines that yRiga() then places.
 */
#include "Viewer/sprpartitaterminata2v2_v2.h"

#include "Locale/localization.h"
#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Viewer/OrdinePartitaTerminata.h"

sprpartitaterminata2v2_v2::sprpartitaterminata2v2_v2(
    int vincitore, int, int miopunt, int avvpunt1, int avvpunt2, int avvpunt3,
    const QString& mionome, const QString& avv1nome, const QString& avv2nome,
    const QString& avv3nome, bool vittTav, bool, QGraphicsItem* parent)
    // Championship tables have two seats, so this panel always leads home.
    : sprPartitaTerminataBase(MobLocalization::L_TORNA_AL_MENU, parent),
      m_vincitore(vincitore), m_punti{miopunt, avvpunt1, avvpunt2, avvpunt3}, m_nomi{mionome,
                                                                                     avv1nome,
                                                                                     avv2nome,
                                                                                     avv3nome},
      m_vittTav(vittTav) {
    // Comes last because it calls the two overrides below, which read the members set above.
    disponi();
}

sprPartitaTerminataBase::Righe sprpartitaterminata2v2_v2::righeDaMostrare() const {
    const auto ordine = OrdinePartitaTerminata::quattroGiocatori(m_punti, m_vittTav, m_vincitore);
    // Kept so that ordine() tells the order of the last layout; the member is mutable because this
    // method is const.
    m_ordine = ordine.righe;
    Righe r;
    for (int chi : ordine.righe) {
        r.testi << m_nomi[chi] + QStringLiteral("       ") + localization::L_Punteggio +
                       QStringLiteral(": ") + QString::number(m_punti[chi]);
    }
    r.secondoAlloro = ordine.secondoAlloro;
    r.allineamento = Qt::AlignLeft;
    return r;
}

double sprpartitaterminata2v2_v2::yRiga(int i, const QList<Quillfen_TextField*>& sopra) const {
    if (i == 0)
        return m_alloroTop + m_alloroH / 6;
    if (i == 1)
        return m_secondaTop - 5;
    // Under the whole text of the line before, so wrapped lines never meet.
    const Quillfen_TextField* prima = sopra.at(i - 1);
    return prima->y() + prima->textHeight() + 5;
}
