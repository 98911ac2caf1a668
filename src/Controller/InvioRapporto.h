#pragma once

#include "Platform/UrlVars.h"

#include <QObject>
#include <QUrl>

// A report the game cannot do without (the hand totals, the end of a game by
// points): posted fire-and-forget, so it outlives the session that sent it,
// and posted again with the same values while the transport fails. A reply,
// whatever it says, ends it: the server has the report, and a repeat of a
// report it already holds changes nothing there.
class InvioRapporto : public QObject {
    Q_OBJECT
public:
    static constexpr int intervalloMs = 1000;
    static constexpr int tentativiMax = 60;

    // Starts sending; the object owns itself (under the application object).
    static void invia(const QUrl& url, const FormVars& vars);

private:
    InvioRapporto(const QUrl& url, const FormVars& vars);
    void prova();

    QUrl m_url;
    FormVars m_vars;
    int m_tentativi = 0;
};
