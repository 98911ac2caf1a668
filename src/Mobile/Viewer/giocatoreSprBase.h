#pragma once

#include <QGraphicsObject>
#include <QPointer>
#include <QString>

#include "Viewer/giocatoreSpritePopup.h"

class Bitmap;
class BoxSprite;
class FotoGiocatore;
class Quillfen_TextField;
class giocatore;
class soundman;
class sprAnimazioneTimerTiracarta;

// What the two badge classes share: a seat's picture, card count, points,
// ranking and state in a framed box; the turn-timer line (shown on the own
// badge while lit); the glove marker; the popup a tap opens. The badges only
// show what the table tells them. Names and ranking texts are plain text.
class giocatoreSprBase : public QGraphicsObject {
    Q_OBJECT
public:
    ~giocatoreSprBase() override;

    void setInfo(const giocatore& g);
    // The card count, in practice; "non parlo" is ignored.
    void showmessaggio(const QString& msg);
    void SetPunteggio(int p);
    void starthighlight();
    void stophighligth();
    void animazionetimertiracarta();
    void setAbbandonato(bool abbandonato, bool abbandonoImmediato = false);
    void setDisabled();
    void setRossoFuoriDalGioco();
    void mettiGuanto();
    // Builds the popup anew for the stage size of now (after a rotation).
    void orientationChange();
    void setGiocatoreDelay() {}
    void setGiocatoreNoDelay() {}
    // The catalogue the timer line sounds through (the table's current one).
    void setCatalogo(soundman* sman);

    QString pid = QStringLiteral("-1");
    QString nome;

    // What the badge shows, for the table's checks and for tests.
    bool mio() const { return m_mio; }
    bool illuminato() const { return m_evidenziato; }
    QString messaggio() const;
    QString punteggio() const;
    QString nomeMostrato() const;
    QString indirizzoFoto() const { return m_indirizzoFoto; }
    FotoGiocatore* foto() const { return m_foto; }
    BoxSprite* cornice() const { return m_cornice; }
    Quillfen_TextField* lblNome() const { return m_nome; }
    Quillfen_TextField* lblMessaggio() const { return m_messaggio; }
    Quillfen_TextField* lblStato() const { return m_stato; }
    Quillfen_TextField* lblPunti() const { return m_punti; }
    Quillfen_TextField* lblClasse() const { return m_classe; }
    Bitmap* guanto() const { return m_guanto; }
    sprAnimazioneTimerTiracarta* lineaTimer() const { return m_linea; }
    giocatoreSpritePopup* popup() const { return m_popup; }
    int larghezza() const { return m_w; }
    int altezza() const { return m_h; }
    // Opens the popup, as a tap on the badge does.
    void mostraPopup();

    static constexpr uint kVerde = 0x007920;
    static constexpr uint kBordo = 0x04571A;
    static constexpr uint kLuce = 0xFFCCFF;
    static constexpr uint kRosso = 0xFF0000;
    static constexpr uint kArancio = 0xFF9933;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

protected:
    giocatoreSprBase(bool mio, const QString& serveraddress, soundman* sman, int w, int h,
                     QGraphicsItem* parent);

    // The points line's text, and whether that line goes with the message
    // line when a state replaces it (the compact badge's column is too small
    // for both).
    virtual QString testoPunti(int p) const = 0;
    virtual bool puntiConMessaggio() const = 0;

    // A one-line text field of the badge in the short font.
    // size 0 is the short font size; h 0 one line of it.
    Quillfen_TextField* riga(int w, uint colore, const QString& testo, int size = 0, int h = 0);
    static int altezzaRiga();
    void mettiGuantoDiLato(double lato);
    // The status line: at the message line's place, hs high; its text
    // shrinks to fit, as the states are longer than a card count.
    void mettiStato(QPointF pos, int w, int hs);

    int m_w;
    int m_h;
    // The largest text size of the badge's lines.
    int m_dimensioneTesto = 1000;
    Quillfen_TextField* m_nome = nullptr;
    Quillfen_TextField* m_messaggio = nullptr;
    Quillfen_TextField* m_stato = nullptr;
    Quillfen_TextField* m_punti = nullptr;
    Quillfen_TextField* m_classe = nullptr;
    FotoGiocatore* m_foto = nullptr;

    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void cornicePiena();
    void soloBordo(int spessore, uint colore);
    void nascondiMessaggio(const QString& stato);
    void mostraStato(const QString& stato);
    // Sets a text that must be read whole, at the largest size up to the
    // short one at which it fits its field (the field is made anew for it).
    void adatta(Quillfen_TextField*& campo, const QString& testo);
    void costruisciPopup();

    bool m_mio;
    QString m_serveraddress;
    QString m_indirizzoFoto;
    bool m_evidenziato = false;
    BoxSprite* m_cornice = nullptr;
    Bitmap* m_guanto = nullptr;
    sprAnimazioneTimerTiracarta* m_linea = nullptr;
    QPointer<giocatoreSpritePopup> m_popup;
    double m_zPrimaDelPopup = 0;
};
