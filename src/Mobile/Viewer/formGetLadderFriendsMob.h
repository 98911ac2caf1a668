#pragma once

#include "Mobile/Viewer/LadderSchermo.h"

#include <QString>

class ButtonOption;
class HitVotiRicevutiMob;
class QGraphicsObject;

// The leaderboard of the player's friends, by period, with their ratings;
// filled to 20 rows with invitations to bring friends. The reload button
// forgets the lists of the run; "Tutti" raises "LADDER_ALL_MOB" for the
// general leaderboard. The player's own rating cell opens the popup of the
// votes he received.
class formGetLadderFriendsMob : public LadderSchermo {
    Q_OBJECT
public:
    static inline const QString LADDER_ALL_MOB = QStringLiteral("LADDER_ALL_MOB");
    static constexpr int attesaListaAmici = 2500; // ms before the one retry

    formGetLadderFriendsMob(QGraphicsObject* container, const QString& loaderInfo);
    ~formGetLadderFriendsMob() override;

    void refreshGrid() override;
    void onStage_OrientationChange() override;
    void renderobject(bool mostra);

    ButtonOption* cmdAggiorna() const { return m_cmdAggiorna; }
    ButtonOption* cmdTutti() const { return m_cmdTutti; }
    HitVotiRicevutiMob* votiRicevuti() const { return m_voti; }
    bool caricataLaPrimaVolta = false;

protected:
    QString nomeQuery() const override;
    FormVars variabili(const QString& pid) const override;
    std::optional<LadderDati::Righe> righe(const QByteArray& body, int& contate) const override;
    void abilitaControlli(bool on) override;
    void disponiAltri() override;
    void toccoCella(int riga, int colonna) override;

private:
    void refreshGridlocal(bool daAggiorna);
    void centraVoti();

    ButtonOption* m_cmdAggiorna = nullptr;
    ButtonOption* m_cmdTutti = nullptr;
    HitVotiRicevutiMob* m_voti = nullptr;
};
