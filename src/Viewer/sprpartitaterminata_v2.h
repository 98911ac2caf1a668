#pragma once

#include "Viewer/sprPartitaTerminataBase.h"

// The end-of-game panel of a two-seat table: the two players ranked by their
// totals, the better one beside the laurel.
class sprpartitaterminata_v2 : public sprPartitaTerminataBase {
    Q_OBJECT
public:
    // vincitore 99: a defeat by disconnection. vittTav: the game ended by a
    // forfeit claim. vittTavOK and sizeRidotta change nothing.
    sprpartitaterminata_v2(int vincitore, int miapos, int miopunt, int avvpunt,
                           const QString& mionome, const QString& avvnome, bool vittTav = false,
                           bool vittTavOK = false, bool sizeRidotta = false, bool isCamp = false,
                           QGraphicsItem* parent = nullptr);

    bool mioSopra() const { return m_mioSopra; }

protected:
    Righe righeDaMostrare() const override;
    double yRiga(int i, const QList<Quillfen_TextField*>& sopra) const override;

private:
    int m_vincitore;
    int m_miopunt;
    int m_avvpunt;
    QString m_mionome;
    QString m_avvnome;
    bool m_vittTav;
    mutable bool m_mioSopra = false;
};
