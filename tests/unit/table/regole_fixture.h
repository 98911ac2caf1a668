#pragma once

#include "Controller/validatoregiocata.h"
#include "Mobile/Viewer/RegoleTavolo.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "unit/core/core_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Slots of a table for the rule tests, each meld laid as the table lays an
// accepted one: judged by the validator as a new meld, the verdict kept on
// the slot and its cards laid in the verdict's order.
class Slots {
public:
    sprCombSeq& nuovo(int area = 1) {
        m_slot.push_back(std::make_unique<sprCombSeq>(int(m_slot.size()) % 4, 1, area));
        return *m_slot.back();
    }
    // "c071 c081 c091" laid on a new slot of that area.
    sprCombSeq& con(Carte& carte, const QString& nomi, int area = 1) {
        sprCombSeq& s = nuovo(area);
        posa(carte, s, nomi);
        return s;
    }
    static void posa(Carte& carte, sprCombSeq& s, const QString& nomi) {
        DizionarioCarte sel = carte.dizionario(nomi);
        RegoleTavolo::preparaJollyInMano(sel);
        const risultatoAttacco r = validatoregiocata(sel).verificaGiocataOK(s, false);
        ASSERT_TRUE(r.accettato()) << nomi.toStdString();
        s.risAttacco = r;
        s.addCarte(*r.myarrayCarte);
    }
    RegoleTavolo::SlotInOrdine tutti() const {
        RegoleTavolo::SlotInOrdine out;
        for (const auto& s : m_slot)
            out.append(s.get());
        return out;
    }

private:
    std::vector<std::unique_ptr<sprCombSeq>> m_slot;
};
