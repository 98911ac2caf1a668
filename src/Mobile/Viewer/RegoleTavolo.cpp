// The rule messages and the checks of a discard and of a meld tap.
#include "Mobile/Viewer/RegoleTavolo.h"

#include "Controller/validatoregiocata.h"
#include "Mobile/Viewer/sprCombSeq.h"

#include <algorithm>

namespace RegoleTavolo {

// Turns the state of the table and the hand into verdicts for a discard or a meld tap, and leaves
// it to the caller to show, store or post the result. A discard goes through one function, which
// tries the card on each slot with the validator and then puts slot and card back. A meld tap goes
// through checks before the validator and, once it has judged, through readers of its verdict.
// Cards are shared by pointer and the validator changes them and the slot's order, so every trial
// here ends with a restore.
QString testo(Rifiuto r) {
    switch (r) {
    case Rifiuto::Nessuno:
        return QString();
    case Rifiuto::JollyRipresoNonGiocato:
        return QStringLiteral("Devi rigiocare anche il jolly appena ripreso");
    case Rifiuto::ScartaUnaSola:
        return QStringLiteral("Seleziona una sola carta da scartare");
    case Rifiuto::CartaAppenaPescataMonte:
        return QStringLiteral("Non puoi scartare la carta appena pescata dal Monte");
    case Rifiuto::CartaBuonaPerAttacco:
        return QStringLiteral("Non puoi scartare, poichè si può attaccare");
    case Rifiuto::NonHaiFatto40:
        return QStringLiteral("Devi prima aprire con 40, o annullare la Mossa");
    case Rifiuto::SelezionaAlmenoTre:
        return QStringLiteral("Seleziona almeno 3 carte");
    case Rifiuto::AlmenoUnaDaScartare:
        return QStringLiteral("Devi rimanere con almeno una carta da scartare");
    case Rifiuto::UnicaCartaDalMonte:
        return QStringLiteral("Non potrai scartare l'unica carta presa dal monte degli scarti");
    case Rifiuto::ChiudereColJolly:
        return QStringLiteral("Non potrai chiudere scartando il jolly");
    case Rifiuto::DueJolly:
        return QStringLiteral("Non sono ammessi 2 Jolly nella stessa combinazione");
    case Rifiuto::GiocataNonAmmessa:
        return QStringLiteral("Attenzione giocata non ammessa");
    case Rifiuto::CartaMonteNonUtile:
        return QStringLiteral(
            "Per realizzare 40 devi calare anche la carta pescata dal monte scarti");
    }
    return QString();
}

// ---- discard ----

bool attaccabile(carta* candidato, const SlotInOrdine& slot) {
    if (!candidato)
        return false;
    for (sprCombSeq* s : slot) {
        if (!s)
            continue;
        // The order left by the previous slot's check must not reach this one, so a joker starts
        // from 5 on every pass.
        if (candidato->isJolly())
            candidato->semeOrdineNumerico = 5;
        DizionarioCarte selezione;
        selezione.insert(candidato->nome, candidato);
        // The validator sees the candidate as a selection of one card against this slot's meld.
        const risultatoAttacco r = validatoregiocata(selezione).verificaGiocataOK(*s, false);
        // The check is not followed by laying anything: slot and cards go
        // back to what the table shows.
        ripristinaOrdine(*s);
        _resetCartepinelleJolly(selezione);
        // Comes after the reset, so the joker ends at 5 whatever the reset puts there, also when
        // the loop returns just below.
        if (candidato->isJolly())
            candidato->semeOrdineNumerico = 5;
        // Only the verdict's type and the number of its cards are read, so the restore above
        // cannot change the answer. A slot of 3 cards that takes the candidate gives 4 and counts;
        // a verdict of 1 or 2 cards does not.
        if (r.myenumTipo != risultatoAttacco::Rifiutato && r.myarrayCarte &&
            r.myarrayCarte->size() > 2)
            return true;
    }
    return false;
}

VerdettoScarto verificaScarto(const DatiScarto& dati, const SlotInOrdine& slot,
                              int& countCartaBuonaPerAttacco,
                              QMap<QString, QString>& dCarteProvateAScartareKey) {
    VerdettoScarto v;
    // Fills the shared verdict and returns a copy, so jollyRitrovato or deseleziona set before a
    // refusal still reach the caller.
    auto rifiuta = [&v](Rifiuto r) {
        v.esito = EsitoScarto::Rifiutato;
        v.rifiuto = r;
        return v;
    };
    // Runs first, so the caller learns that the joker lies on a slot again even when a later check
    // refuses the discard.
    if (!dati.chiaveJollyRipreso.isEmpty()) {
        v.jollyRitrovato = cartaNegliSlot(dati.chiaveJollyRipreso, slot);
        if (!v.jollyRitrovato)
            return rifiuta(Rifiuto::JollyRipresoNonGiocato);
    }
    // Must stay ahead of the name checks below, which dereference candidato.
    if (dati.numcartepropriesel != 1 || !dati.candidato) {
        v.deseleziona = true;
        return rifiuta(Rifiuto::ScartaUnaSola);
    }
    const QString& nome = dati.candidato->nome;
    if (nome == dati.solounacartasulmonte)
        return rifiuta(Rifiuto::CartaAppenaPescataMonte);
    // The last card of a hand is exempt, and the validator is not run for it. With 4 cards in hand
    // and the counter at 0, three different attachable cards are refused (1, 2, 3); then 3 + 1
    // equals 4 and the next tap passes this check, even for a card refused before.
    if (dati.carteInMano > 1 && attaccabile(dati.candidato, slot) &&
        countCartaBuonaPerAttacco + 1 != dati.carteInMano) {
        // Tapping the same card again is refused again but not counted, so only different cards
        // bring the exemption nearer.
        if (!dCarteProvateAScartareKey.contains(nome)) {
            dCarteProvateAScartareKey.insert(nome, nome);
            ++countCartaBuonaPerAttacco;
        }
        return rifiuta(Rifiuto::CartaBuonaPerAttacco);
    }
    // Tested after attachability, so an attachable card tapped during an opening gets that refusal
    // and is counted.
    if (dati.checkApertura)
        return rifiuta(Rifiuto::NonHaiFatto40);
    v.esito = dati.jollyInAttesa ? EsitoScarto::ConfermaJollyPoiScarta : EsitoScarto::Scarta;
    return v;
}

// ---- meld ----

namespace {

// Reads the two characters after the suit letter, so "q07" gives 7; text that is no number gives
// 0.
int numeroDaNome(const carta* c) {
    return c->nome.mid(1, 2).toInt();
}

bool haJolly(const DizionarioCarte& carte) {
    return std::any_of(carte.begin(), carte.end(),
                       [](const auto& e) { return e.second->isJolly(); });
}

} // namespace

Rifiuto verificaPrimaDelValidatore(int carteSlot, const DizionarioCarte& mano,
                                   const DizionarioCarte& selezione,
                                   const QString& solounacartasulmonte) {
    const qsizetype k = selezione.size();
    const qsizetype n = mano.size();
    // The minimum of three holds only for an empty slot; a meld already there can be extended by a
    // single card.
    if (carteSlot == 0 && k < 3)
        return Rifiuto::SelezionaAlmenoTre;
    if (n - k <= 0)
        return Rifiuto::AlmenoUnaDaScartare;
    // The selection is taken to be part of the hand, so with 7 cards and 6 selected the loop
    // passes over six and judges the one that stays.
    if (n - k == 1) {
        for (const auto& [nome, c] : mano) {
            if (selezione.contains(nome))
                continue;
            if (nome == solounacartasulmonte)
                return Rifiuto::UnicaCartaDalMonte;
            if (c->isJolly())
                return Rifiuto::ChiudereColJolly;
        }
    }
    return Rifiuto::Nessuno;
}

bool prendeJollyIndietro(const risultatoAttacco& v, const DizionarioCarte& selezione) {
    // Without a joker in the slot's verdict, or without its number and suit, there is nothing to
    // take back.
    if (!v.jollyusato || !v.numerojolly || !v.semejolly)
        return false;
    bool ok = false;
    const int numJ = v.numerojolly->toInt(&ok);
    if (!ok)
        return false;
    for (const auto& [nome, c] : selezione) {
        if (c->isJolly() || nome.left(1) != *v.semejolly)
            continue;
        const int n = numeroDaNome(c);
        // An ace is numbered 1 in its name but closes a run as 14, so the ace of hearts matches a
        // joker standing for 1 or for 14 of hearts.
        if (n == numJ || (n == 1 && numJ == 14))
            return true;
    }
    return false;
}

bool piazzaJolly(bool posizioneJollyDecisa, const DizionarioCarte& selezione) {
    return !posizioneJollyDecisa && haJolly(selezione);
}

// The map is const but its cards are not: the new order is seen by everyone holding the same card
// pointers.
void preparaJollyInMano(const DizionarioCarte& mano) {
    for (const auto& e : mano) {
        if (e.second->isJolly())
            e.second->semeOrdineNumerico = 5;
    }
}

void _resetCartepinelleJolly(const DizionarioCarte& carte) {
    for (const auto& e : carte)
        e.second->ripristinaDaNome();
}

// Reorders only the cards on the slot; the stored verdict risAttacco is left alone.
void ripristinaOrdine(sprCombSeq& slot) {
    ripristinaOrdine(slot.carteArray);
}

EsitoValidatore esitoValidatore(const risultatoAttacco& w) {
    // Tested before the type, so that two jokers get their own message even when the verdict is
    // also a refusal.
    if (w.Duejolly)
        return EsitoValidatore::DueJolly;
    if (w.myenumTipo == risultatoAttacco::Rifiutato)
        return EsitoValidatore::NonAmmessa;
    if (!w.myarrayCarte || w.myarrayCarte->isEmpty())
        return EsitoValidatore::SoloErrore;
    return EsitoValidatore::Accettata;
}

// A take-back wins over any question about a placed joker, and w is not even read for it.
SeguitoGiocata seguitoGiocata(bool ripresa, bool piazza, const risultatoAttacco& w) {
    if (ripresa)
        return SeguitoGiocata::RipresaJolly;
    if (!piazza || !w.jollyusato || !w.myarrayCarte || w.myarrayCarte->isEmpty())
        return SeguitoGiocata::Registra;
    const ListaCarte& carte = *w.myarrayCarte;
    // A set of four uses every suit, so the joker's suit is settled. In a set of three, such as
    // two sevens and a joker, two suits are still free and the player has to choose.
    if (w.myenumTipo == risultatoAttacco::Combinazione)
        return carte.size() == 4 ? SeguitoGiocata::Registra : SeguitoGiocata::ConfermaJolly;
    // In 5, 6, joker the joker could also stand before the 5, so the player is asked; in 5, joker,
    // 7 it can only be the 6.
    if (w.myenumTipo == risultatoAttacco::Scala &&
        (carte.first()->isJolly() || carte.last()->isJolly()))
        return SeguitoGiocata::ConfermaJolly;
    return SeguitoGiocata::Registra;
}

// Looks at the cards lying on the slots, not at their verdicts; null slots are skipped and an
// empty list gives false.
bool cartaNegliSlot(const QString& nome, const SlotInOrdine& slot) {
    return std::any_of(slot.cbegin(), slot.cend(), [&](const sprCombSeq* s) {
        return s && std::any_of(s->carteArray.cbegin(), s->carteArray.cend(),
                                [&](const carta* c) { return c->nome == nome; });
    });
}

} // namespace RegoleTavolo
