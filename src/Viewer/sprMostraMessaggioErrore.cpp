#include "Viewer/sprMostraMessaggioErrore.h"

#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"

#include <QPainter>
#include <QPainterPath>

sprMostraMessaggioErrore::sprMostraMessaggioErrore(QGraphicsItem* parent)
    : QGraphicsObject(parent), m_w(getMyW()), m_h(getMyH()) {
    // The line is as wide as the box less its margins; its height is the
    // box's less the top and bottom margins, so the text stays inside.
    m_txt = new Quillfen_TextField(int(m_w - 20), std::max(1, int(m_h - 20)), 25, 0xFF9933,
                                   QStringLiteral("center"), this);
    m_txt->setPos(10, 10);
}

double sprMostraMessaggioErrore::getMyW() {
    return MobSettings::stageW * 3 / 4;
}

double sprMostraMessaggioErrore::getMyH() {
    return MobSettings::stageH / 4;
}

QString sprMostraMessaggioErrore::testo() const {
    return m_txt->text();
}

void sprMostraMessaggioErrore::mostra(const QString& testo) {
    m_txt->setText(testo);
}

void sprMostraMessaggioErrore::mostra(RegoleTavolo::Rifiuto rifiuto) {
    mostra(RegoleTavolo::testo(rifiuto));
}

void sprMostraMessaggioErrore::mostraJollyPresoNonGiocato() {
    mostra(QStringLiteral("Devi rigiocare anche il jolly appena ripreso"));
}
void sprMostraMessaggioErrore::mostraErroreScartaCarta() {
    mostra(QStringLiteral("Seleziona una sola carta da scartare"));
}
void sprMostraMessaggioErrore::cartaAppenaPescataMonte() {
    mostra(QStringLiteral("Non puoi scartare la carta appena pescata dal Monte"));
}
void sprMostraMessaggioErrore::cartaBuonaPerAttacco() {
    mostra(QStringLiteral("Non puoi scartare, poichè si può attaccare"));
}
void sprMostraMessaggioErrore::nonHaiFatto40() {
    mostra(QStringLiteral("Devi prima aprire con 40, o annullare la Mossa"));
}
void sprMostraMessaggioErrore::selezionaAlmenotreCarte() {
    mostra(QStringLiteral("Seleziona almeno 3 carte"));
}
void sprMostraMessaggioErrore::almenoUnaCartaDaScartare() {
    mostra(QStringLiteral("Devi rimanere con almeno una carta da scartare"));
}
void sprMostraMessaggioErrore::mostraGiocataNonPossibileScartoCausaMonteScarti() {
    mostra(QStringLiteral("Non potrai scartare l'unica carta presa dal monte degli scarti"));
}
void sprMostraMessaggioErrore::mostraGiocataNonPossibileScartoPinellaJolly() {
    mostra(QStringLiteral("Non potrai chiudere scartando il jolly"));
}
void sprMostraMessaggioErrore::giocataNonAmmessaDueJolly() {
    mostra(QStringLiteral("Non sono ammessi 2 Jolly nella stessa combinazione"));
}
void sprMostraMessaggioErrore::giocataNonAmmessa() {
    mostra(QStringLiteral("Attenzione giocata non ammessa"));
}
void sprMostraMessaggioErrore::cartaMonteNonUtile() {
    mostra(QStringLiteral("Per realizzare 40 devi calare anche la carta pescata dal monte scarti"));
}

QRectF sprMostraMessaggioErrore::boundingRect() const {
    return QRectF(-2, -2, m_w + 4, m_h + 4);
}

void sprMostraMessaggioErrore::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, m_w, m_h), 5, 5);
    painter->fillPath(path, QColor::fromRgb(0x007920));
    QPen pen(QColor::fromRgb(0x04571A));
    pen.setWidth(3);
    painter->strokePath(path, pen);
}
