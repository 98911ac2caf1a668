/*
 * Fills the shared end-of-game panel for two players, with one line beside each picture. The
 * constructor picks the button's label and stores the scores and names; the layout then asks for
 * the ordered lines and their heights.
 */
#include "Viewer/sprpartitaterminata_v2.h"

#include "Locale/localization.h"
#include "Mobile/Localization/MobLocalization.h"
#include "Viewer/OrdinePartitaTerminata.h"

sprpartitaterminata_v2::sprpartitaterminata_v2(int vincitore, int, int miopunt, int avvpunt,
                                               const QString& mionome, const QString& avvnome,
                                               bool vittTav, bool, bool, bool isCamp,
                                               QGraphicsItem* parent)
    : sprPartitaTerminataBase(isCamp ? MobLocalization::L_TORNA_AL_MENU_CAMP
                                     : MobLocalization::L_TORNA_AL_MENU,
                              parent),
      m_vincitore(vincitore), m_miopunt(miopunt), m_avvpunt(avvpunt), m_mionome(mionome),
      m_avvnome(avvnome), m_vittTav(vittTav) {
    // Has to follow the member initialisers, since the layout calls righeDaMostrare(), which reads
    // them.
    disponi();
}

sprPartitaTerminataBase::Righe sprpartitaterminata_v2::righeDaMostrare() const {
    const auto ordine =
        OrdinePartitaTerminata::dueGiocatori(m_miopunt, m_avvpunt, m_vittTav, m_vincitore);
    m_mioSopra = ordine.mioSopra;
    const QString mia = m_mionome + QStringLiteral("   ") + localization::L_Punteggio +
                        QStringLiteral(" : ") + QString::number(m_miopunt);
    const QString avv = m_avvnome + QStringLiteral("    ") + localization::L_Punteggio +
                        QStringLiteral(": ") + QString::number(m_avvpunt);
    Righe r;
    // At 50 each, with no forfeit or disconnection, avv comes first and both lines get a laurel.
    r.testi = ordine.mioSopra ? QStringList{mia, avv} : QStringList{avv, mia};
    r.secondoAlloro = ordine.secondoAlloro;
    return r;
}

double sprpartitaterminata_v2::yRiga(int i, const QList<Quillfen_TextField*>&) const {
    return i == 0 ? m_alloroTop + m_alloroH / 3 : m_secondaTop + m_secondaH / 3;
}
