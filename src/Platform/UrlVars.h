#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

// A decoded server reply: name -> value. Its order means nothing; readers of
// list replies walk every name and order the rows themselves.
using UrlVars = QHash<QString, QString>;

// The text of a reply value: no value (a null text) when the name is absent,
// and "" (never null) when it is present but empty, so readers can tell the two
// apart.
QString presentText(const UrlVars& vars, const QString& name);

// The variables of a request, in the order they were added (the order carries
// no meaning on the wire, but a stable one keeps logs and tests readable).
class FormVars {
public:
    FormVars() = default;
    FormVars(std::initializer_list<QPair<QString, QString>> pairs) : m_pairs(pairs) {}

    FormVars& add(const QString& name, const QString& value);
    FormVars& add(const QString& name, qint64 value);
    FormVars& add(const QString& name, int value) { return add(name, qint64(value)); }
    FormVars& add(const QString& name, const char* value) {
        return add(name, QString::fromUtf8(value));
    }

    QString value(const QString& name) const;
    bool contains(const QString& name) const;
    const QList<QPair<QString, QString>>& pairs() const { return m_pairs; }

private:
    QList<QPair<QString, QString>> m_pairs;
};
