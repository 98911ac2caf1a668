// The table each hand of the dump carries (the referee's replay of its
// stored moves), and a stored move re-posted after its hand has closed.

#include "StateJson.h"
#include "game_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace gametest;

namespace {

QJsonArray nomi(Cards cards) {
    std::sort(cards.begin(), cards.end());
    QJsonArray out;
    for (const std::string& c : cards)
        out.append(QString::fromStdString(c));
    return out;
}

class HandTableDump : public GameCore {
protected:
    void SetUp() override {
        anna = player("Anna", "Bianchi");
        bruno = player("Bruno", "Verdi");
        order = deckStarting(hand);
        control("game_rig", {{"deck", order}});
        id = table(2, {anna, bruno}, {{"target", "101"}});
    }
    QJsonObject tavolo(int number) {
        const QJsonObject g =
            QJsonDocument::fromJson(QByteArray::fromStdString(gameJson(game(id)))).object();
        for (const QJsonValue& h : g.value("hands").toArray()) {
            if (h.toObject().value("number").toInt() == number)
                return h.toObject().value("table").toObject();
        }
        return {};
    }
    Cards carte(int from, int to) const {
        Cards out;
        for (int i = from; i < to; ++i)
            out.push_back(cardAt(order, i));
        return out;
    }
    // Seat 1 draws the covered card, lays its whole hand as two runs and
    // closes by discarding the card drawn.
    void chiudiLaMano() {
        insert(id, 1, 1, "1", 1);
        insert(id, 1, 2, meldText({hand.begin(), hand.begin() + 6}), 1);
        insert(id, 1, 3, meldText({hand.begin() + 6, hand.end()}, 1), 1);
        insert(id, 1, 99, cardAt(order, 27), 1);
    }

    const Cards hand = suitHand('p', '2');
    int anna = 0, bruno = 0, id = 0;
    std::string order;
};

TEST_F(HandTableDump, TheDealtHandThenTheClosedOne) {
    QJsonObject t = tavolo(1);
    EXPECT_EQ(t.value("lastMove").toInt(), 0);
    EXPECT_EQ(t.value("hands").toArray(), (QJsonArray{nomi(hand), nomi(carte(13, 26))}));
    EXPECT_EQ(t.value("pile").toArray(), nomi({cardAt(order, 26)}));
    EXPECT_EQ(t.value("covered").toInt(), 108 - 27);
    EXPECT_EQ(t.value("closer").toInt(), 0);
    EXPECT_TRUE(t.value("totals").isNull());

    chiudiLaMano();
    t = tavolo(1);
    EXPECT_EQ(t.value("lastMove").toInt(), 4);
    EXPECT_EQ(t.value("hands").toArray(), (QJsonArray{QJsonArray(), nomi(carte(13, 26))}));
    const QJsonArray vuoto;
    EXPECT_EQ(t.value("melds").toArray(),
              (QJsonArray{QJsonArray{nomi({hand.begin(), hand.begin() + 6}),
                                     nomi({hand.begin() + 6, hand.end()}), vuoto, vuoto},
                          QJsonArray{vuoto, vuoto, vuoto, vuoto}}));
    // In the order the cards came onto the pile, not sorted.
    EXPECT_EQ(t.value("pile").toArray(), (QJsonArray{QString::fromStdString(cardAt(order, 26)),
                                                     QString::fromStdString(cardAt(order, 27))}));
    EXPECT_EQ(t.value("covered").toInt(), 108 - 28);
    EXPECT_EQ(t.value("closer").toInt(), 1);
    EXPECT_EQ(t.value("totals").toArray(), (QJsonArray{0, 100}));
    expectNoViolations();
}

TEST_F(HandTableDump, AMoveRepostedAfterItsHandClosedIsADuplicate) {
    // The closing discard's reply was lost; the report deals hand 2 before
    // the phone posts the discard again.
    chiudiLaMano();
    EXPECT_EQ(report(id, 1, 1, {0, 100})["-1"], "0");
    ASSERT_EQ(game(id).currentHand, 2);
    const Vars again = insert(id, 1, 99, cardAt(order, 27), 1, 4, 1);
    EXPECT_EQ(again.at("-1"), "Duplicate entry '" + std::to_string(id) + "-1-4' for key 'PRIMARY'");
    expectNoViolations();
    EXPECT_EQ(game(id).hands[1].moves.size(), 4u);
    EXPECT_TRUE(game(id).hands[2].moves.empty());
    // Another move under that index is still a fault, and a new index of the
    // old hand is refused.
    EXPECT_NE(insert(id, 1, 99, cardAt(order, 13), 1, 4, 1)["-1"].find("Duplicate entry"),
              std::string::npos);
    EXPECT_TRUE(mentions(takeViolations(), "posted again with another move"));
    EXPECT_EQ(insert(id, 1, 1, "1", 1, 5, 1)["-1"], "-3");
    EXPECT_TRUE(mentions(takeViolations(), "a move for hand 1 while hand 2 is played"));
}

} // namespace
