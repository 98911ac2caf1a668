#include "Platform/UrlVars.h"

QString presentText(const UrlVars& vars, const QString& name) {
    const auto it = vars.constFind(name);
    if (it == vars.constEnd())
        return QString();
    return it.value().isNull() ? QStringLiteral("") : it.value();
}

FormVars& FormVars::add(const QString& name, const QString& value) {
    m_pairs.append({name, value});
    return *this;
}

// Whole numbers travel as plain digits: QString::number never uses an
// exponent or a locale's group separator for integers.
FormVars& FormVars::add(const QString& name, qint64 value) {
    m_pairs.append({name, QString::number(value)});
    return *this;
}

QString FormVars::value(const QString& name) const {
    for (const auto& pair : m_pairs) {
        if (pair.first == name)
            return pair.second;
    }
    return {};
}

bool FormVars::contains(const QString& name) const {
    for (const auto& pair : m_pairs) {
        if (pair.first == name)
            return true;
    }
    return false;
}
