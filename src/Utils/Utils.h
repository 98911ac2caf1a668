#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <type_traits>

// Helpers shared by the game core and the screens: operations on card
// collections, the relative-seat formula, the three text sizes, the
// championship's date texts, and the reading of numbers the server sends.
class Utils {
public:
    // --- Card collections (any element with a `nome`, object or pointer) ---

    // Every element under its name; of two elements with one name the later stays.
    template <typename Dict, typename Array> static Dict extractDictFromArray(const Array& source) {
        Dict dict;
        for (const auto& element : source)
            dict.insert(nomeOf(element), element);
        return dict;
    }

    // The values, in the dictionary's own iteration order.
    template <typename Dict> static auto extractObjFrom(const Dict& source) {
        if constexpr (requires { source.values(); }) {
            return source.values();
        } else {
            QList<typename Dict::mapped_type> values;
            values.reserve(qsizetype(source.size()));
            for (const auto& [key, value] : source)
                values.append(value);
            return values;
        }
    }

    template <typename Dict> static int lenghtDictionary(const Dict& source) {
        return int(source.size());
    }

    // --- Seats ---

    // A seat's place counted from one's own seat: own seat 1, the next seat
    // up 2, ..., the seat just below numgiocatori. Out-of-range seats wrap
    // round the table; a seat count <= 0 has no places and gives 0.
    static int GetPosRelGiocatore(int posabs, int numgiocatori, int miaposizione);

    // --- Text sizes, from the shorter side of MobSettings' stage size ---

    static int getFontSizeMedium();
    static int getFontSizeBig();
    static int getFontSizeShort();

    // --- Dates ---

    // The first "yyyy-m-d hh:mm:ss" stretch of s (month and day of one or two
    // digits), as local time; no date when there is none or it names an
    // impossible moment (month 13, 30 February, hour 25).
    static std::optional<QDateTime> dateParser(const QString& s);

    // --- Numbers from the server (C locale always) ---

    // A reply value read as a number: blanks around it ignored, the empty
    // text 0, anything that is not a finite decimal number NaN.
    static double numberOf(const QString& text);
    // Read as a 32-bit integer: the fraction cut; 0 for a text that is no
    // number or does not fit.
    static int intOf(const QString& text);
    // Read as a whole number (fraction cut); none for the empty text, a text
    // that is no number, or one too large to be held exactly.
    static std::optional<qint64> wholeNumberOf(const QString& text);
    // A number as it goes on the wire: whole values as plain digits, never
    // in exponent form; "NaN" for NaN.
    static QString numberText(double value);

private:
    template <typename T> static QString nomeOf(const T& element) {
        if constexpr (requires { element->nome; })
            return element->nome;
        else
            return element.nome;
    }
};
