/*
 * Paints a rounded box and writes in it why a move was refused. Each named method picks one
 * Rifiuto value and passes it to mostra(), which takes the wording from RegoleTavolo::testo() and
 * hands it to the text field through imposta(). Nothing here changes the box's visibility or
 * position.
 */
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
    // Half of the 20 taken off each side length, so the margins are equal. A stage of 400 by 480
    // gives a box of 300 by 120 and a field of 280 by 100.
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

void sprMostraMessaggioErrore::imposta(const QString& testo) {
    m_txt->setText(testo);
}

void sprMostraMessaggioErrore::mostra(RegoleTavolo::Rifiuto rifiuto) {
    imposta(RegoleTavolo::testo(rifiuto));
}

// This method and the ones after it differ only in the value they pass; the wording is kept in
// RegoleTavolo, so a text is changed there and not here.
void sprMostraMessaggioErrore::mostraJollyPresoNonGiocato() {
    mostra(RegoleTavolo::Rifiuto::JollyRipresoNonGiocato);
}
void sprMostraMessaggioErrore::mostraErroreScartaCarta() {
    mostra(RegoleTavolo::Rifiuto::ScartaUnaSola);
}
void sprMostraMessaggioErrore::cartaAppenaPescataMonte() {
    mostra(RegoleTavolo::Rifiuto::CartaAppenaPescataMonte);
}
void sprMostraMessaggioErrore::cartaBuonaPerAttacco() {
    mostra(RegoleTavolo::Rifiuto::CartaBuonaPerAttacco);
}
void sprMostraMessaggioErrore::nonHaiFatto40() {
    mostra(RegoleTavolo::Rifiuto::NonHaiFatto40);
}
void sprMostraMessaggioErrore::selezionaAlmenotreCarte() {
    mostra(RegoleTavolo::Rifiuto::SelezionaAlmenoTre);
}
void sprMostraMessaggioErrore::almenoUnaCartaDaScartare() {
    mostra(RegoleTavolo::Rifiuto::AlmenoUnaDaScartare);
}
void sprMostraMessaggioErrore::mostraGiocataNonPossibileScartoCausaMonteScarti() {
    mostra(RegoleTavolo::Rifiuto::UnicaCartaDalMonte);
}
void sprMostraMessaggioErrore::mostraGiocataNonPossibileScartoPinellaJolly() {
    mostra(RegoleTavolo::Rifiuto::ChiudereColJolly);
}
void sprMostraMessaggioErrore::giocataNonAmmessaDueJolly() {
    mostra(RegoleTavolo::Rifiuto::DueJolly);
}
void sprMostraMessaggioErrore::giocataNonAmmessa() {
    mostra(RegoleTavolo::Rifiuto::GiocataNonAmmessa);
}
void sprMostraMessaggioErrore::cartaMonteNonUtile() {
    mostra(RegoleTavolo::Rifiuto::CartaMonteNonUtile);
}

// The border is 3 wide and centred on the box's edge, so 1.5 of it falls outside. The 2 added on
// each side covers that; with tighter bounds, parts of the border could stay on screen when the
// box moves or goes.
QRectF sprMostraMessaggioErrore::boundingRect() const {
    return QRectF(-2, -2, m_w + 4, m_h + 4);
}

void sprMostraMessaggioErrore::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, m_w, m_h), 5, 5);
    // The fill comes first so that the inner half of the border is drawn over it. fromRgb()
    // ignores the alpha bits, so both colours are opaque.
    painter->fillPath(path, QColor::fromRgb(0x007920));
    QPen pen(QColor::fromRgb(0x04571A));
    pen.setWidth(3);
    painter->strokePath(path, pen);
}
