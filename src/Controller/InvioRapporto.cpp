/*
 * Posts a form and waits for the outcome: a reply deletes the object, a failure schedules another
 * try until the attempts run out.
 */
#include "Controller/InvioRapporto.h"

#include "Mobile/MobUtils/MobUtils.h"
#include "Platform/ServerChannel.h"
#include "Platform/Timer.h"

#include <QCoreApplication>

void InvioRapporto::invia(const QUrl& url, const FormVars& vars) {
    auto* invio = new InvioRapporto(url, vars);
    invio->prova();
}

InvioRapporto::InvioRapporto(const QUrl& url, const FormVars& vars)
    : QObject(QCoreApplication::instance()), m_url(url), m_vars(vars) {}

void InvioRapporto::prova() {
    ++m_tentativi;
    ServerPost::send(
        m_url, m_vars, this, [this](const QByteArray&) { deleteLater(); },
        [this](const ServerError& error) {
            MobUtils::log(QStringLiteral("Error loading URL on report: ") + error.message,
                          QStringLiteral("DEBUG"), QStringLiteral("gioco"));
            // prova counts before it sends, so the 60th failure finds m_tentativi at 60 and ends
            // here, after 59 waits of one second.
            if (m_tentativi >= tentativiMax) {
                deleteLater();
                return;
            }
            singleShot(intervalloMs, this, [this] { prova(); });
        });
}
