#pragma once

#include "Viewer/sprPartitaTerminataBase.h"

#include <array>

// The end-of-game panel of a four-seat table: the best total beside the
// laurel, then the player himself, then the others in seat order.
class sprpartitaterminata2v2_v2 : public sprPartitaTerminataBase {
    Q_OBJECT
public:
    // vincitore 99: a defeat by disconnection; miapos and vittTavOK change
    // nothing. The three others come in the session's order avv1, avv2, avv3.
    sprpartitaterminata2v2_v2(int vincitore, int miapos, int miopunt, int avvpunt1, int avvpunt2,
                              int avvpunt3, const QString& mionome, const QString& avv1nome,
                              const QString& avv2nome, const QString& avv3nome,
                              bool vittTav = false, bool vittTavOK = false,
                              QGraphicsItem* parent = nullptr);

    // The players' lines top to bottom: 0 own, 1 to 3 avv1 to avv3.
    std::array<int, 4> ordine() const { return m_ordine; }

protected:
    Righe righeDaMostrare() const override;
    double yRiga(int i, const QList<Quillfen_TextField*>& sopra) const override;

private:
    int m_vincitore;
    std::array<int, 4> m_punti;
    std::array<QString, 4> m_nomi;
    bool m_vittTav;
    mutable std::array<int, 4> m_ordine{};
};
