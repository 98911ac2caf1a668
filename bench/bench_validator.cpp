// The discard check: before a discard the table checks the candidate against
// every slot on the table (up to 16) with the meld validator. Worst case: a
// 13-card hand and every slot holding a long run with a joker, none of which
// accepts the candidate, so all 16 slots are judged in full. Budget: one full
// check well under 1 ms.
#include "Controller/validatoregiocata.h"
#include "Mobile/Viewer/sprCombSeq.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct Tavolo {
    QObject owner;
    std::vector<std::unique_ptr<sprCombSeq>> slot;
    ListaCarte mano;

    carta* nuova(const QString& nome) {
        return carta::daNome(nome, QStringLiteral("F"), 1, &owner);
    }

    Tavolo() {
        const char* semi = "cqfp";
        for (int s = 0; s < 16; ++s) {
            // Threes to queens of one suit, the joker standing for the seven.
            DizionarioCarte sel;
            const QChar seme = QLatin1Char(semi[s % 4]);
            const int pack = s / 4 % 2 + 1;
            for (int n = 3; n <= 12; ++n) {
                if (n == 7)
                    continue;
                carta* c = nuova(
                    QStringLiteral("%1%2%3").arg(seme).arg(n, 2, 10, QLatin1Char('0')).arg(pack));
                sel.insert(c->nome, c);
            }
            carta* j = nuova(QStringLiteral("j%1%2").arg(15 + s % 2).arg(pack));
            sel.insert(j->nome, j);
            auto spr = std::make_unique<sprCombSeq>(s % 4, 2, s / 4 + 1);
            validatoregiocata v(sel);
            const risultatoAttacco r = v.verificaGiocataOK(*spr, false);
            if (!r.accettato() || !r.jollyusato)
                std::abort();
            spr->risAttacco = r;
            spr->addCarte(*r.myarrayCarte);
            slot.push_back(std::move(spr));
        }
        // Aces: beside a queen they count high, and a run of threes to queens
        // with its joker already placed has no room for one. No slot accepts
        // any of them, so every check judges all 16 slots.
        for (int i = 0; i < 13; ++i)
            mano.append(nuova(QLatin1Char(semi[i % 4]) + QStringLiteral("01") +
                              QString::number(i / 4 % 2 + 1)));
    }

    // The table's check for one candidate: every slot in turn until one
    // accepts it with more than two cards; jokers and aces put back after
    // each call, the selection emptied.
    bool attaccabile(carta* candidata) {
        DizionarioCarte sel;
        validatoregiocata v(sel);
        for (auto& s : slot) {
            sel.insert(candidata->nome, candidata);
            const risultatoAttacco r = v.verificaGiocataOK(*s, false);
            for (auto& e : sel)
                e.second->ripristinaDaNome();
            sel.clear();
            if (r.myenumTipo != 0 && r.myarrayCarte && r.myarrayCarte->size() > 2)
                return true;
        }
        return false;
    }
};

void BM_DiscardCheckOneCandidate(benchmark::State& state) {
    Tavolo t;
    if (t.attaccabile(t.mano.first()))
        std::abort(); // the worst case judges every slot
    for (auto _ : state)
        benchmark::DoNotOptimize(t.attaccabile(t.mano.first()));
}
BENCHMARK(BM_DiscardCheckOneCandidate)->Unit(benchmark::kMicrosecond);

void BM_DiscardCheckWholeHand(benchmark::State& state) {
    Tavolo t;
    for (auto _ : state) {
        for (carta* c : t.mano)
            benchmark::DoNotOptimize(t.attaccabile(c));
    }
}
BENCHMARK(BM_DiscardCheckWholeHand)->Unit(benchmark::kMicrosecond);

} // namespace
