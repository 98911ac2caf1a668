#include "Mobile/Viewer/LadderDati.h"

#include "Platform/FormCodec.h"
#include "Utils/Utils.h"

#include <QUrl>
#include <algorithm>
#include <cmath>

namespace LadderDati {

namespace {
// The values of a reply in the order the server numbered them ("0", "1",
// ... "10"), names that are no number after them: a decoded reply keeps no
// order of its own, and rows that tie should not come out shuffled.
QStringList valoriInOrdine(const UrlVars& vars) {
    QStringList nomi = vars.keys();
    std::sort(nomi.begin(), nomi.end(), [](const QString& a, const QString& b) {
        bool na = false, nb = false;
        const qlonglong x = a.toLongLong(&na), y = b.toLongLong(&nb);
        if (na != nb)
            return na;
        return na ? x < y : a < b;
    });
    QStringList valori;
    for (const QString& n : nomi)
        valori << vars.value(n);
    return valori;
}
} // namespace

std::optional<Righe> righeDaRisposta(const QByteArray& body, int campi) {
    const std::optional<UrlVars> vars = FormCodec::decode(body);
    if (!vars)
        return std::nullopt;
    Righe righe;
    for (const QString& valore : valoriInOrdine(*vars)) {
        const QStringList f = valore.split(QLatin1Char(';'));
        if (f.size() != campi)
            continue;
        Riga r{{Nome, f[0]},   {PICTURE, f[1]},   {PROFILE_URL, f[2]},
               {IDUSER, f[3]}, {Punteggio, f[4]}, {Posizione, f[5]}};
        if (campi == campiAmici)
            r.insert(vote, f[6]);
        righe.append(r);
    }
    return righe;
}

namespace {
// A number for ordering: a text that is no number goes after every number.
double chiaveNumerica(const QString& text) {
    const double n = Utils::numberOf(text);
    return std::isnan(n) ? INFINITY : n;
}
} // namespace

void ordinaPerPosizione(Righe& righe) {
    std::stable_sort(righe.begin(), righe.end(), [](const Riga& a, const Riga& b) {
        return chiaveNumerica(a.value(Posizione)) < chiaveNumerica(b.value(Posizione));
    });
}

Riga segnaposto(const QString& foto) {
    return Riga{{Posizione, QStringLiteral("1")},
                {Nome, testoSegnaposto},
                {PICTURE, foto},
                {PROFILE_URL, QStringLiteral("null")},
                {IDUSER, QStringLiteral("null")},
                {Punteggio, QStringLiteral("1000")}};
}

Righe classificaAmici(Righe amici, const QString& fotoSegnaposto) {
    while (amici.size() < righeAmici)
        amici.append(segnaposto(fotoSegnaposto));
    std::stable_sort(amici.begin(), amici.end(), [](const Riga& a, const Riga& b) {
        return -chiaveNumerica(a.value(Punteggio)) < -chiaveNumerica(b.value(Punteggio));
    });
    for (int j = 0; j < amici.size(); ++j)
        amici[j].insert(Posizione, QString::number(j + 1));
    return amici;
}

bool indirizzoWeb(const QString& text) {
    const QUrl u(text.trimmed(), QUrl::StrictMode);
    return u.isValid() && !u.host().isEmpty() &&
           (u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https"));
}

std::optional<Voti> votiDaRisposta(const QByteArray& body) {
    const std::optional<UrlVars> vars = FormCodec::decode(body);
    if (!vars)
        return std::nullopt;
    Voti v;
    double somma = 0;
    for (const QString& valore : valoriInOrdine(*vars)) {
        const QStringList f = valore.split(QLatin1Char(';'));
        if (f.size() <= 2)
            continue;
        Riga r{{u_name, f[0]}, {pic, f[1]}, {url, f[2]}};
        if (f.size() > 3)
            r.insert(vote, f[3]);
        // A voter without a vote makes the average no number, as the sum does.
        somma += f.size() > 3 ? Utils::numberOf(f[3]) : NAN;
        v.righe.append(r);
    }
    v.caricato = true;
    v.media = v.righe.isEmpty() ? 0 : somma / double(v.righe.size());
    return v;
}

} // namespace LadderDati
