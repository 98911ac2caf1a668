// A long hand that empties the covered deck: every phone rebuilds it from
// the pile at the same point of the move sequence, replayed draws included,
// and holds the same covered deck as the stand-in, card by card.
#include "HandDeck.h"
#include "e2e/core/session_fixture.h"

#include <QJsonArray>

#include <map>

using namespace partita;

namespace {

class CoveredRebuild : public SessioneE2E, public ::testing::WithParamInterface<int> {};

QStringList lista(const std::vector<std::string>& cards) {
    QStringList out;
    for (const std::string& c : cards)
        out.append(QString::fromStdString(c));
    return out;
}

TEST_P(CoveredRebuild, EverySeatAndTheStandinHoldTheSameCoveredDeck) {
    const int posti = GetParam();
    const Tavolo t = creaTavolo(standin(), posti, 101, {Rig(posti).ordine()});
    // Seats that only draw and discard never close the hand: at two seats
    // the 81 covered cards run out after 81 draws, at four seats the count
    // of 54 after 54.
    const int mosse = posti == 2 ? 2 * 81 + 12 : 2 * 54 + 16;
    std::vector<std::unique_ptr<HeadlessSeat>> seats;
    std::map<int, std::map<int, QStringList>> visti; // seat -> move -> covered deck
    for (int s = 1; s <= posti; ++s) {
        SeatConfig c = config(t, s, posti);
        c.cala = false;
        seats.push_back(std::make_unique<HeadlessSeat>(c));
        HeadlessSeat* seat = seats.back().get();
        QObject::connect(seat, &HeadlessSeat::mossaApplicata, seat,
                         [&visti, seat, s](int n) { visti[s][n] = seat->copertoRestante(); });
    }
    for (auto& seat : seats)
        seat->start();
    ASSERT_TRUE(corri(
        [&] {
            for (int s = 1; s <= posti; ++s)
                if (visti[s].size() < std::size_t(mosse))
                    return false;
            return true;
        },
        120000));
    for (auto& seat : seats)
        seat->stop();

    // The stand-in's copy, move by move.
    const QJsonObject mano = statoTavolo(standin(), t.id).value("hands").toArray()[0].toObject();
    standin::HandDeck deck(mano.value("deck").toString().toStdString(), posti);
    std::map<int, QStringList> suo;
    bool ricostruito = false;
    int n = 0;
    for (const QJsonValue& v : mano.value("moves").toArray()) {
        const QJsonObject m = v.toObject();
        const int seat = m.value("seat").toInt();
        const std::string payload = m.value("payload").toString().toStdString();
        const std::size_t prima = deck.coveredCards().size();
        if (m.value("moveType").toInt() == 1)
            deck.drawCovered(seat);
        else
            deck.discard(seat, payload);
        ricostruito = ricostruito || deck.coveredCards().size() > prima;
        suo[++n] = lista(deck.coveredCards());
    }
    ASSERT_GE(n, mosse);
    EXPECT_TRUE(ricostruito);
    EXPECT_TRUE(deck.recycled());
    for (int s = 1; s <= posti; ++s)
        for (int k = 1; k <= mosse; ++k)
            ASSERT_EQ(visti[s][k], suo[k]) << "seat " << s << " after move " << k;
}

INSTANTIATE_TEST_SUITE_P(Seats, CoveredRebuild, ::testing::Values(2, 4),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::to_string(i.param) + "_seats";
                         });

} // namespace
