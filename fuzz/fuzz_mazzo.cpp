// Fuzzes the deck's order-string reader and every deck operation after it.
//
// Input: first byte picks the mode. Mode even: the rest is the order string
// itself (almost always refused). Mode odd: the rest seeds a shuffle of the
// real deck, so that a valid deal happens, and then drives a sequence of
// draws, discards, pile draws and rebuilds at two or four seats.
#include "Controller/mazzo.h"
#include "Mobile/MobUtils/MobUtils.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MobUtils::setLogSink([](const QString&) {});
    return 0;
}

namespace {

void gioca(mazzo& m, int locale, bool quattro, const uint8_t* ops, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const int chi = ops[i] % 4 + 1;
        const bool mio = chi == locale;
        switch ((ops[i] >> 2) % 5) {
        case 0:
            m.pescaCartaDalMazzo(mio, 1, locale, chi);
            break;
        case 1:
            m.pescaCarteDalMonteDegliScarti(mio, 1, locale, chi);
            break;
        case 2: {
            DizionarioCarte* mano = mio       ? &m.dmiecarte
                                    : quattro ? m.manoDelPosto(chi, locale)
                                              : &m.davvcarte;
            if (mano && !mano->isEmpty()) {
                carta* c = mano->at(ops[i] % mano->size()).second;
                if (quattro)
                    m.scartacarta2v2(c, mio, locale, chi);
                else
                    m.scartacarta(c, mio, 1);
            }
            break;
        }
        case 3:
            m.ricostruisciMazzoCoperto();
            break;
        default:
            if (m.getNumCarteCoperte() < 0)
                std::abort();
            m.topcartaMazzo();
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t modo = data[0];
    ++data;
    --size;
    if ((modo & 1) == 0) {
        const QString ordine =
            QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
        const bool valido = mazzo::ordineValido(ordine);
        mazzo due(13, 1, QStringLiteral("F"), ordine, 1);
        if (due.isValido() != valido)
            std::abort();
        mazzo quattro(13, 3, QStringLiteral("F"), ordine, 2, {{1, true}}, 3);
        gioca(quattro, 3, true, data, std::min<size_t>(size, 64));
        return 0;
    }

    QStringList nomi = carta::tuttiNomi();
    size_t usati = 0;
    for (qsizetype i = nomi.size() - 1; i > 0 && usati < size; --i)
        nomi.swapItemsAt(i, data[usati++] % (i + 1));
    const QString ordine = nomi.join(QString());
    const bool quattro = (modo >> 1) & 1;
    const int locale = (modo >> 2) % 4 + 1;
    DizionarioGiocatoriFuori fuori{{0, false}, {1, false}, {2, false}, {3, false}};
    fuori[1] = (modo >> 4) & 1;
    fuori[2] = (modo >> 5) & 1;
    fuori[3] = (modo >> 6) & 1;
    mazzo m(13, quattro ? locale : (locale - 1) % 2 + 1, QStringLiteral("F"), ordine,
            quattro ? 2 : 1, fuori, locale);
    if (!m.isValido())
        std::abort();
    gioca(m, quattro ? locale : (locale - 1) % 2 + 1, quattro, data + usati, size - usati);
    return 0;
}
