#pragma once

// Whole games played through the real table: one seat as a process of its
// own (marvino-tavolo-seat) tapping its table's items, its report lines
// read when it has ended, and every phone's table compared with the
// others' after every move they have both taken in (and, where the test
// asks, with the stand-in's as each hand closed).

#include "support/ConfrontoTavolo.h"
#include "support/Standin.h"

#include "e2e/core/game_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace partita_tavolo {

class PostoTavolo {
public:
    PostoTavolo(const Standin& standin, const partita::Tavolo& t, int seat, int posti) {
        m_p.setProgram(QStringLiteral(MARVINO_TAVOLO_SEAT_BIN));
        m_p.setArguments({"--server", standin.baseAddress(), "--game", QString::number(t.id),
                          "--seat", QString::number(seat), "--pid",
                          QString::number(t.pid[seat - 1]), "--players", QString::number(posti),
                          "--db", t.dbUrl, "--token", t.token, "--tick", "120"});
        m_p.start();
    }
    ~PostoTavolo() {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(5000);
        }
    }
    bool attendi(int ms) {
        const bool ok = m_p.waitForFinished(ms);
        for (const QByteArray& r : m_p.readAllStandardOutput().split('\n')) {
            if (!r.trimmed().isEmpty())
                m_righe.append(QJsonDocument::fromJson(r).object());
        }
        m_err = m_p.readAllStandardError();
        return ok && m_p.exitStatus() == QProcess::NormalExit;
    }
    // The table after each move, by (hand, move index).
    std::map<std::pair<int, int>, QJsonObject> tavoli() const {
        std::map<std::pair<int, int>, QJsonObject> out;
        for (const QJsonObject& o : m_righe) {
            if (o.value("ev") == "tavolo")
                out[{o.value("matchidx").toInt(), o.value("moveidx").toInt()}] = o;
        }
        return out;
    }
    const QList<QJsonObject>& righe() const { return m_righe; }
    int mani() const {
        int n = 0;
        for (const QJsonObject& o : m_righe)
            n += o.value("ev") == "mano" ? 1 : 0;
        return n;
    }
    QJsonObject fine() const {
        for (const QJsonObject& o : m_righe) {
            if (o.value("ev") == "fine")
                return o;
        }
        return {};
    }
    QByteArray err() const { return m_err; }

private:
    QProcess m_p;
    QList<QJsonObject> m_righe;
    QByteArray m_err;
};

using Posti = std::vector<std::unique_ptr<PostoTavolo>>;

// One process per seat, all waited for.
inline Posti siedi(const Standin& standin, const partita::Tavolo& t, int posti) {
    Posti out;
    for (int s = 1; s <= posti; ++s)
        out.push_back(std::make_unique<PostoTavolo>(standin, t, s, posti));
    return out;
}

// Every pair of phones saw the same table after every move both counted.
inline void confronta(const Posti& posti, int minimo) {
    const auto ta = posti[0]->tavoli();
    for (size_t i = 1; i < posti.size(); ++i) {
        const auto tb = posti[i]->tavoli();
        int confrontati = 0;
        for (const auto& [chiave, tavolo] : ta) {
            const auto it = tb.find(chiave);
            if (it == tb.end())
                continue;
            ++confrontati;
            EXPECT_TRUE(tavolo == it->second)
                << "seat " << i + 1 << " hand " << chiave.first << " move " << chiave.second << "\n"
                << QJsonDocument(tavolo).toJson(QJsonDocument::Compact).toStdString() << "\n"
                << QJsonDocument(it->second).toJson(QJsonDocument::Compact).toStdString();
        }
        EXPECT_GE(confrontati, minimo) << "seat " << i + 1;
    }
}

// Every pair of phones saw the same table after every move both took in,
// and each phone's table as a hand closed is the stand-in's.
inline void confrontaConStandin(const Posti& posti, const QJsonObject& partita, int chiusure,
                                int minimo) {
    std::map<int, QList<QJsonObject>> righe;
    for (size_t i = 0; i < posti.size(); ++i)
        righe[int(i) + 1] = posti[i]->righe();
    const confronto::Esito e = confronto::confronta(righe, partita);
    EXPECT_TRUE(e.divergenze.isEmpty()) << e.divergenze.join('\n').toStdString();
    EXPECT_TRUE(e.mosseIrregolari.isEmpty()) << e.mosseIrregolari.join('\n').toStdString();
    EXPECT_EQ(e.confrontiStandin, chiusure);
    EXPECT_GE(e.confrontiTelefoni, minimo);
}

} // namespace partita_tavolo
