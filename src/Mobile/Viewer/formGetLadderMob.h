#pragma once

#include "Mobile/Viewer/LadderSchermo.h"

#include <QString>

class ButtonOption;
class QGraphicsObject;

// The leaderboard: every player by points over the year ("Generale"), the
// month or the week, from the top ("Primi 20") or around the player ("Mia
// posizione"). It draws into the hub's container; the object itself only
// raises "EXIT_LADDER_MOB" from its Home button. Made once and kept for
// the run; the first list, the year around the player, is asked at once.
class formGetLadderMob : public LadderSchermo {
    Q_OBJECT
public:
    formGetLadderMob(QGraphicsObject* layer, const QString& loaderInfo);
    ~formGetLadderMob() override;

    ButtonOption* MyScore() const { return m_myScore; }
    // The view toggle: "" (top) <-> "Mypos", then the list of the new view.
    void toggle();

protected:
    QString nomeQuery() const override;
    std::optional<LadderDati::Righe> righe(const QByteArray& body, int& contate) const override;
    void abilitaControlli(bool on) override;
    void disponiAltri() override;

private:
    ButtonOption* m_myScore = nullptr;
};
