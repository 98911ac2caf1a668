#pragma once

#include "Controller/carta.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// Cards by name for the rule tests: "c051" is the five of hearts of the
// first pack. The fixture owns every card it makes.
class Carte {
public:
    carta* operator()(const QString& nome) {
        return carta::daNome(nome, QStringLiteral("F"), 1, &m_owner);
    }
    // "c051 j151 c071" -> three new cards.
    ListaCarte lista(const QString& nomi) {
        ListaCarte out;
        for (const QString& n : nomi.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            out.append((*this)(n));
        return out;
    }
    DizionarioCarte dizionario(const QString& nomi) {
        DizionarioCarte d;
        for (carta* c : lista(nomi))
            d.insert(c->nome, c);
        return d;
    }

private:
    QObject m_owner;
};

inline QString nomi(const ListaCarte& l) {
    QStringList out;
    for (const carta* c : l)
        out.append(c->nome);
    return out.join(QLatin1Char(' '));
}

inline QString nomi(const DizionarioCarte& d) {
    return nomi(ListaCarte(d.values()));
}

// "no value" shows as "<none>" so that expectations read as text.
inline QString testo(const std::optional<QString>& t) {
    return t.value_or(QStringLiteral("<none>"));
}
