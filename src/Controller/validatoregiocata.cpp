#include "Controller/validatoregiocata.h"

#include "Mobile/Viewer/sprCombSeq.h"

#include <algorithm>
#include <optional>

namespace {

using Testo = std::optional<QString>;

const QString kJolly = QStringLiteral("j");
const QString kQuattordici = QStringLiteral("14");

// Number texts are read as numbers ("05" is 5, "00" is 0). A text that is no
// number never throws: it is a mismatch, and the meld is refused.
std::optional<int> leggiNumero(QStringView t) {
    if (t.isEmpty() || t.size() > 6)
        return std::nullopt;
    int v = 0;
    for (const QChar ch : t) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
        v = v * 10 + (ch.unicode() - '0');
    }
    return v;
}

int numero(const carta* c) {
    return leggiNumero(c->numero).value_or(-1);
}

// By number, then suit code (c, f, p, q), then name.
bool perNumeroESeme(const carta* a, const carta* b) {
    const int na = numero(a);
    const int nb = numero(b);
    if (na != nb)
        return na < nb;
    if (a->semenumeric != b->semenumeric)
        return a->semenumeric < b->semenumeric;
    return a->nome < b->nome;
}

// By suit order (c, q, f, p, then a joker as it stands), then name.
bool perOrdineSeme(const carta* a, const carta* b) {
    if (a->semeOrdineNumerico != b->semeOrdineNumerico)
        return a->semeOrdineNumerico < b->semeOrdineNumerico;
    return a->nome < b->nome;
}

risultatoAttacco rifiuto(std::optional<ListaCarte> lista, int tipo = risultatoAttacco::Rifiutato) {
    return risultatoAttacco(std::move(lista), tipo);
}

} // namespace

QString validatoregiocata::_getSemeFromsemeOrdineNumerico(int semeOrdineNumerico) {
    switch (semeOrdineNumerico) {
    case 1:
        return QStringLiteral("c");
    case 2:
        return QStringLiteral("q");
    case 3:
        return QStringLiteral("f");
    case 4:
        return QStringLiteral("p");
    default:
        return kJolly;
    }
}

int validatoregiocata::_getNumeroOrdineFromSeme(const QString& seme) {
    if (seme == QLatin1String("c"))
        return 1;
    if (seme == QLatin1String("q"))
        return 2;
    if (seme == QLatin1String("f"))
        return 3;
    if (seme == QLatin1String("p"))
        return 4;
    return 5;
}

void validatoregiocata::ripristinaSelezione(sprCombSeq* slot) {
    for (auto& e : m_cartegiocata)
        e.second->ripristinaDaNome();
    if (slot) {
        for (carta* c : slot->carteArray)
            c->ripristinaDaNome();
    }
}

risultatoAttacco validatoregiocata::verificaGiocataOK(sprCombSeq& sprAttacco, bool ripresajolly) {
    ripristinaSelezione(&sprAttacco);
    if (m_cartegiocata.isEmpty())
        return rifiuto(std::nullopt);
    if (sprAttacco.risAttacco.myenumTipo == risultatoAttacco::Rifiutato)
        return giudica(nullptr, false);
    return _verificaGiocataSverginata(sprAttacco, ripresajolly);
}

risultatoAttacco validatoregiocata::verificaGiocataOKAVV(sprCombSeq& sprAttacco,
                                                         bool ripresajolly) {
    ripristinaSelezione(&sprAttacco);
    if (m_cartegiocata.isEmpty())
        return rifiuto(std::nullopt);
    return _verificaGiocataSverginata(sprAttacco, ripresajolly);
}

risultatoAttacco
validatoregiocata::_verificaGiocataVergine(const risultatoAttacco* currentRisultatoAttacco,
                                           bool ripresaJolly) {
    ripristinaSelezione();
    if (m_cartegiocata.isEmpty())
        return rifiuto(std::nullopt);
    return giudica(currentRisultatoAttacco, ripresaJolly);
}

risultatoAttacco validatoregiocata::_verificaGiocataSverginata(sprCombSeq& combattacco,
                                                               bool ripresajolly) {
    ListaCarte selezione = m_cartegiocata.values();
    std::stable_sort(selezione.begin(), selezione.end(), perNumeroESeme);
    // The slot's own list is reordered, also when the addition is refused.
    std::stable_sort(combattacco.carteArray.begin(), combattacco.carteArray.end(), perNumeroESeme);
    return _valutaCombinazione(selezione, combattacco.carteArray, combattacco.risAttacco,
                               ripresajolly);
}

risultatoAttacco validatoregiocata::_valutaCombinazione(const ListaCarte& tmpArrGiocata,
                                                        const ListaCarte& tmpArrCarteInAttacco,
                                                        const risultatoAttacco& corrente,
                                                        bool ripresajolly) {
    // A second joker on a meld that has one, before taking back is considered.
    // The flag goes on the verdict returned; the slot's verdict is left alone.
    if (corrente.jollyusato && !tmpArrGiocata.isEmpty() && tmpArrGiocata.last()->isJolly()) {
        risultatoAttacco r(ListaCarte(), corrente.myenumTipo);
        r.Duejolly = true;
        return r;
    }
    for (carta* c : tmpArrCarteInAttacco) {
        if (ripresajolly && c->isJolly())
            continue; // the joker goes back to the hand
        m_cartegiocata.insert(c->nome, c);
    }
    return giudica(&corrente, ripresajolly);
}

risultatoAttacco validatoregiocata::giudica(const risultatoAttacco* prec, bool ripresa) {
    ListaCarte carte = m_cartegiocata.values();
    if (carte.isEmpty())
        return rifiuto(std::nullopt);
    for (const carta* c : carte) {
        if (!leggiNumero(c->numero))
            return rifiuto(std::nullopt);
    }
    std::stable_sort(carte.begin(), carte.end(), perNumeroESeme);

    // Jokers (15, 16) order after every real card.
    const bool conJolly = carte.last()->isJolly();

    // Aces: high beside a queen or king, low otherwise; so a run never wraps
    // from the king through the ace to the two.
    ListaCarte assi;
    bool figuraAlta = false;
    for (carta* c : carte) {
        if (c->numero == QLatin1String("01"))
            assi.append(c);
        else if (c->numero == QLatin1String("12") || c->numero == QLatin1String("13"))
            figuraAlta = true;
    }
    bool assoAlto = false;
    if (!assi.isEmpty()) {
        if (figuraAlta) {
            assoAlto = true;
            assi.first()->numero = kQuattordici;
            assi.first()->numeroSostituto = kQuattordici;
        }
        if (assi.size() >= 2) {
            for (carta* a : assi)
                a->numeroSostituto = kQuattordici;
        }
        std::stable_sort(carte.begin(), carte.end(),
                         [](const carta* a, const carta* b) { return numero(a) < numero(b); });
    }

    const qsizetype n = carte.size();
    carta* jolly = conJolly ? carte.last() : nullptr;
    ListaCarte scala;
    Testo semeScala;
    Testo semeJ, numJ, keyJ;
    bool rotta = false;
    const bool jollyPrecedente = prec && prec->jollyusato && !ripresa;

    if (conJolly) {
        bool piazzato = false;
        for (qsizetype i = 0; i + 2 < n; ++i) {
            carta* ci = carte.at(i);
            carta* cn = carte.at(i + 1);
            const int a = numero(ci);
            const int b = numero(cn);
            if (ci->isJolly())
                return rifiuto(ListaCarte(), risultatoAttacco::JollyRifiutato);
            if (ci->seme == cn->seme && a == b - 1) {
                scala.append(ci);
                semeScala = ci->seme;
                continue;
            }
            if (!piazzato && a != b) {
                // The joker fills the gap after card i.
                jolly->seme = ci->seme;
                const int vale = a + 1;
                if (jollyPrecedente) {
                    // A joker already on the table cannot move to another gap.
                    const auto pn =
                        prec->numerojolly ? leggiNumero(*prec->numerojolly) : std::nullopt;
                    if (!pn || *pn != vale || prec->semejolly != ci->seme)
                        return rifiuto(ListaCarte());
                }
                numJ = QString::number(vale);
                semeJ = ci->seme;
                keyJ = jolly->nome;
                jolly->numeroSostituto = *numJ;
                if (cn->isJolly())
                    return rifiuto(ListaCarte(), risultatoAttacco::JollyRifiutato);
                scala.append(ci);
                scala.append(jolly);
                piazzato = true;
                if (numero(cn) == a + 2 && cn->seme == jolly->seme)
                    semeScala = ci->seme;
                else
                    rotta = true;
                continue;
            }
            rotta = true; // the scan goes on: a later place may still refuse
        }
        if (!rotta) {
            carta* ultimaReale = n >= 3 ? carte.at(n - 2) : carte.at(0);
            if (ultimaReale != jolly)
                scala.append(ultimaReale);
            if (!piazzato) {
                // The joker goes to an end of the run.
                if (assoAlto) {
                    jolly->numeroSostituto = QStringLiteral("00"); // below the first card
                    numJ = QString::number(numero(scala.first()) - 1);
                } else if (jollyPrecedente) {
                    // It keeps the place it already has on the table.
                    if (!prec->numerojolly || !leggiNumero(*prec->numerojolly))
                        return rifiuto(ListaCarte());
                    jolly->seme = prec->semejolly.value_or(kJolly);
                    jolly->numeroSostituto = *prec->numerojolly;
                    numJ = prec->numerojolly;
                } else {
                    jolly->seme = ultimaReale->seme;
                    numJ = QString::number(numero(ultimaReale) + 1);
                    jolly->numeroSostituto = *numJ;
                }
                scala.append(jolly);
                keyJ = jolly->nome;
                semeJ = semeScala;
            }
        }
    } else {
        for (qsizetype i = 0; i + 1 < n; ++i) {
            carta* ci = carte.at(i);
            carta* cn = carte.at(i + 1);
            if (ci->seme == cn->seme && numero(cn) - numero(ci) == 1) {
                scala.append(ci);
                semeScala = ci->seme;
            } else {
                rotta = true;
            }
        }
        if (!rotta)
            scala.append(carte.at(n - 1));
    }

    if (rotta)
        return combinazione(prec, conJolly);

    // The run in the order shown: by the number each card stands for. A low
    // ace stays first even when a second ace of the suit closes the run
    // above the king (both aces then stand for 14).
    auto posto = [](const carta* c) -> std::optional<int> {
        if (c->numero == QLatin1String("01"))
            return 1;
        return leggiNumero(c->numeroSostituto);
    };
    for (const carta* c : scala) {
        if (!posto(c))
            return rifiuto(ListaCarte());
    }
    std::stable_sort(scala.begin(), scala.end(), [&](const carta* a, const carta* b) {
        const int pa = *posto(a);
        const int pb = *posto(b);
        if (pa != pb)
            return pa < pb;
        return a->nome < b->nome;
    });
    risultatoAttacco r(scala, risultatoAttacco::Scala);
    r.jollyusato = conJolly;
    r.cartajolly = jolly;
    r.semeTentataScala = semeScala.value_or(QStringLiteral("no"));
    r.semejolly = semeJ;
    r.numerojolly = numJ;
    r.cartajollyKey = keyJ;
    return r;
}

risultatoAttacco validatoregiocata::combinazione(const risultatoAttacco* prec, bool conJolly) {
    // Start afresh from the selection, every joker back to its dealt values.
    ListaCarte carte = m_cartegiocata.values();
    for (carta* c : carte) {
        if (c->isJolly()) {
            c->numero = c->nome.mid(1, 2);
            c->numeroSostituto = c->numero;
            c->seme = kJolly;
        }
    }
    std::stable_sort(carte.begin(), carte.end(), [](const carta* a, const carta* b) {
        const int na = numero(a);
        const int nb = numero(b);
        if (na != nb)
            return na < nb;
        return perOrdineSeme(a, b);
    });

    // Each real suit at most once, before any number is compared.
    int conta[4] = {0, 0, 0, 0};
    for (const carta* c : carte) {
        const int o = _getNumeroOrdineFromSeme(c->nome.left(1));
        if (o <= 4 && ++conta[o - 1] > 1)
            return rifiuto(std::nullopt);
    }

    ListaCarte set;
    carta* jolly = nullptr;
    Testo numeroSet;
    const qsizetype m = carte.size();
    for (qsizetype i = 0; i + 1 < m; ++i) {
        carta* ci = carte.at(i);
        carta* cn = carte.at(i + 1);
        if (conJolly) {
            if (ci->isJolly())
                return rifiuto(std::nullopt);
            if (ci->numero == cn->numero) {
                set.append(ci);
                numeroSet = ci->numero;
            } else if (jolly || !cn->isJolly()) {
                return rifiuto(std::nullopt);
            } else {
                set.append(ci);
                jolly = cn;
            }
        } else {
            if (ci->numero != cn->numero)
                return rifiuto(ListaCarte());
            set.append(ci);
        }
    }
    set.append(carte.at(m - 1));
    if (set.size() > 4)
        return rifiuto(std::nullopt);

    Testo semeJ, numJ, keyJ;
    if (prec) {
        semeJ = prec->semejolly;
        numJ = prec->numerojolly;
        keyJ = prec->cartajollyKey;
    }

    if (jolly && !(prec && prec->jollyusato)) {
        // A new joker takes the first free suit stepping down from the highest
        // real suit, wrapping from hearts to spades. A joker taken back from
        // another set still carries that set's place: it starts again as a
        // joker, so the search always pivots on a real card.
        jolly->semeOrdineNumerico = 5;
        std::stable_sort(set.begin(), set.end(), perOrdineSeme);
        if (set.size() >= 2) {
            const int pivot = set.at(set.size() - 2)->semeOrdineNumerico;
            for (int passo = 1; passo <= 3; ++passo) {
                int candidato = pivot - passo;
                if (candidato <= 0)
                    candidato += 4;
                const bool occupato = std::any_of(set.cbegin(), set.cend(), [&](const carta* c) {
                    return c->semeOrdineNumerico == candidato;
                });
                if (!occupato) {
                    jolly->semeOrdineNumerico = candidato;
                    numJ = numeroSet;
                    semeJ = _getSemeFromsemeOrdineNumerico(candidato);
                    keyJ = jolly->nome;
                    break;
                }
            }
        }
    }

    std::stable_sort(set.begin(), set.end(), perOrdineSeme);

    // Three-card sets with a joker have a display order of their own.
    if (conJolly && set.size() == 3) {
        const QChar s0 = set.at(0)->nome.at(0);
        const QChar s1 = set.at(1)->nome.at(0);
        const QChar s2 = set.at(2)->nome.at(0);
        if (s0 == QLatin1Char('c') && s2 == QLatin1Char('p')) {
            set.at(1)->semeOrdineNumerico = 5; // the joker shows last
            std::stable_sort(set.begin(), set.end(), perOrdineSeme);
        } else if (s0 == QLatin1Char('c') && s1 == QLatin1Char('q')) {
            set.at(2)->semeOrdineNumerico = 0; // the joker shows first
            std::stable_sort(set.begin(), set.end(), perOrdineSeme);
        } else if (s1 == QLatin1Char('f') && s2 == QLatin1Char('p')) {
            set.at(0)->semeOrdineNumerico = 0; // the joker stays first
        }
    }

    risultatoAttacco r(set, risultatoAttacco::Combinazione);
    r.numeroTentataCombinazione = numeroSet.value_or(QStringLiteral("no"));
    r.jollyusato = conJolly;
    r.cartajolly = jolly;
    r.semejolly = semeJ;
    r.numerojolly = numJ;
    r.cartajollyKey = keyJ;
    return r;
}
