#pragma once

#include "Utils/OrderedMap.h"

#include <QGraphicsObject>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <limits>

class Bitmap;
class QPixmap;
class QGraphicsPathItem;
class carta;

// A meld's cards in display order, a hand walked in order, and so on.
using ListaCarte = QList<carta*>;
// Every card collection of the game is keyed by card name and keeps the order
// in which the cards entered it.
using DizionarioCarte = OrderedMap<QString, carta*>;

// One playing card: its name, the rule data the validator and the table work
// with, and its own picture on the table.
//
// Name: suit letter (c hearts, q diamonds, f clubs, p spades, j joker), two-digit
// number ("01".."13", jokers "15"/"16"), pack copy 1 or 2 - "c011" is the ace of
// hearts of the first pack. The name never changes; seme, numero and
// numeroSostituto may be rewritten while a meld is judged or shown, and can
// always be put back from the name (ripristinaDaNome).
//
// Built without arguments the card is the placeholder that stands for the
// covered deck and shows only a back.
//
// The rule data needs no scene and no GUI: without a QGuiApplication (fuzzers,
// command-line tools) no picture is made and the card is rule data alone.
class carta : public QGraphicsObject {
    Q_OBJECT
public:
    using TapCallback = std::function<void(carta*)>;

    explicit carta(const QString& mynumero = QStringLiteral("-1"),
                   const QString& myseme = QString(), int mynumeromazzo = -1,
                   const QString& mytipomazzo = QString(), int mygiocatore = 0,
                   QObject* proprietario = nullptr);
    ~carta() override;

    // A card from its four-character name (checked by the caller with
    // nomeValido). proprietario is the QObject that deletes it.
    static carta* daNome(QStringView nome, const QString& tipomazzo, int giocatore,
                         QObject* proprietario);
    // One of the 108 names of the deck: c/q/f/p with 01..13, or j with 15/16,
    // followed by pack 1 or 2.
    static bool nomeValido(QStringView nome);
    // Every name of the deck, suits c, q, f, p then the jokers, pack 1 first.
    static const QList<QString>& tuttiNomi();

    // The card's own points by its number: ace 11, 2..10 face value, jack,
    // queen and king 10, jokers 25, anything else NaN (no points).
    static double punteggioPerNumero(QStringView numero);

    // Card size in use on the table (MobSettings::realCartaW / realCartaH).
    static double _getWCarta();
    static double _getHCarta();

    bool isJolly() const { return nome.startsWith(QLatin1Char('j')); }
    // Jokers and aces go back to their dealt seme, numero and numeroSostituto;
    // semeOrdineNumerico is left alone (it carries a set joker's place).
    void ripristinaDaNome();

    // ---- display ----
    // Taps go to callbackfunctionmouse; with abilitamouseover hovering shows the
    // grey outline. Disabling drops the selection and the outline without
    // moving the card. The pictures are built in, so nothing can fail to load
    // and ioerrfunction is never called.
    void setEvents(bool abilita, TapCallback callbackfunctionmouse = {},
                   TapCallback ioerrfunction = {}, bool abilitamouseover = false);
    // Toggles the selection: 1 when the card became selected (raised 20 px,
    // orange outline), -1 when it was deselected.
    int setselected();
    void sethighlightsize();
    // The orange outline whatever the selection; the width is always 8.
    void sethighlightsizeOrange(int spessore = 3);
    void setnormalsize();
    void clearSelection();
    // The back of pack color, scaled to the card height and shown.
    void setcartadorsofrancese(int color, int tipo = 0);
    // Drops the selection, fits the face to h (never enlarged) and the back to
    // the card height, keeping the back's visibility.
    void resizeCarta(double h);
    // The strip of the card that is shown (a meld slot shows only the top of
    // each card); an empty rectangle shows the whole card.
    void setScrollRect(const QRectF& r);
    QRectF scrollRect() const { return m_scrollRect; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Size of the picture the outlines are measured on: the face, else the
    // back, else the card size in use.
    QSizeF dimensioneMostrata() const;
    bool hasOutline() const;
    unsigned outlineColor() const { return m_outlineColor; }
    int outlineWidth() const { return m_outlineWidth; }
    Bitmap* faccia() const { return _bmpMobile; }
    Bitmap* dorso() const { return _bmpdorsoMobile; }

    // ---- rule data, in the order the game has always declared it ----
    // (The pictures are drawn afresh from their vector assets at every size,
    // so no stored-size copy of the face or back is kept.)
    QString tipomazzo;
    int numeromazzo = -1;
    double wcarta = 55;
    int hcarta = 88;
    bool usata = false;
    QString numero;
    QString numeroSostituto;
    QString seme;
    int semenumeric = 0;
    QString nome;
    double punteggio = std::numeric_limits<double>::quiet_NaN();
    int giocatore = 0;
    unsigned shapehighligth = 0xCFCFCF;
    bool selected = false;
    int semeOrdineNumerico = 0;
    int indicePosizioneInAttacco = 0;
    unsigned shapehighligthreceived = 0xFF9933;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    void initCarta(const QString& mynumero, const QString& myseme, int mynumeromazzo,
                   const QString& mytipomazzo, int mygiocatore);
    static int ordinePerSeme(QStringView seme);
    static bool immaginiDisponibili();
    static QPixmap adattata(const QString& asset, double h);
    void mostraDorso(int pack, bool visibile);
    void disegnaContorno(unsigned colore, int spessore);
    void cancellaContorno();

    Bitmap* _bmpdorsoMobile = nullptr; // the back at the card height
    Bitmap* _bmpMobile = nullptr;      // the face at the card height
    QGraphicsPathItem* m_contorno = nullptr;
    QString m_assetFaccia;
    QString m_assetDorso;
    unsigned m_outlineColor = 0;
    int m_outlineWidth = 0;
    QRectF m_scrollRect;
    TapCallback m_onTap;
    bool m_hover = false;
    bool m_premuta = false;
};
