#pragma once

// The least of the table's display pieces that the table needs to run: the
// player badges, the sound catalogue, the waiting box, the info panel and
// the discard-pile view. Each keeps the name and the operations the table
// calls, so the complete pieces replace this file and its .cpp whole.

#include <QGraphicsObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class BoxSprite;
class ButtonOption;
class LightBox;
class Quillfen_TextField;
class Timer;
class giocatore;

// The table's sound catalogue and its switch.
class soundman : public QObject {
    Q_OBJECT
public:
    explicit soundman(const QString& serverurl, QObject* parent = nullptr);

    void ToggleSuono() { abilitato = !abilitato; }

    void playtiracarta() { suona(QStringLiteral("tiracarta")); }
    void playmiapresa() { suona(QStringLiteral("miapresa")); }
    void playcartaricevuta() { suona(QStringLiteral("cartaricevuta")); }
    void playavvpresa() { suona(QStringLiteral("avvpresa")); }
    void playdistrcarte() { suona(QStringLiteral("distrcarte")); }
    void playvittoria() { suona(QStringLiteral("vittoria")); }
    void playattacco() { suona(QStringLiteral("attacco")); }
    void playerror() { suona(QStringLiteral("error")); }
    void playgalmoro() { suona(QStringLiteral("galmoro")); }
    void playpescata() { suona(QStringLiteral("pesca")); }
    void playtimer() { suona(QStringLiteral("timer")); }

    bool abilitato = true;

    // The catalogue's name of a file ("tiracarta" for "tiracarta.mp3").
    static QString nomeSuono(const QString& file) { return QStringLiteral("tavolo_") + file; }

private:
    void suona(const QString& file);
};

// A player's badge: name, points and a message line in a framed box. The
// compact one serves every badge but the two-seat opponent's in portrait.
class giocatoreSprMobOriz : public QGraphicsObject {
    Q_OBJECT
public:
    giocatoreSprMobOriz(bool mio, const QString& serveraddress, int tipopartita, int posRel,
                        soundman* suoni = nullptr, bool campionato = false,
                        QGraphicsItem* parent = nullptr);

    void setInfo(const giocatore& g);
    void showmessaggio(const QString& msg);
    void SetPunteggio(int p);
    void starthighlight();
    void stophighligth();
    void setAbbandonato(bool abbandonato, bool abbandonoImmediato = false);
    void setDisabled();
    void mettiGuanto();
    void orientationChange();

    bool illuminato() const { return m_illuminato; }
    QString messaggio() const;
    QString punteggio() const;
    QString nomeMostrato() const;
    bool guanto() const { return m_guanto; }

    QString pid = QStringLiteral("-1");
    QString nome;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

protected:
    giocatoreSprMobOriz(bool mio, int tipopartita, int w, int h, QGraphicsItem* parent);
    virtual QString testoPunti(int p) const { return QString::number(p); }
    void costruisci();

    bool m_mio;
    int m_tipopartita;
    int m_w;
    int m_h;
    bool m_illuminato = false;
    bool m_guanto = false;
    bool m_fuori = false;
    Quillfen_TextField* m_nome = nullptr;
    Quillfen_TextField* m_punti = nullptr;
    Quillfen_TextField* m_messaggio = nullptr;
};

// The tall badge of the two-seat opponent in portrait.
class giocatoreSprMob : public giocatoreSprMobOriz {
    Q_OBJECT
public:
    giocatoreSprMob(bool mio, const QString& serveraddress, int tipopartita, int posRel,
                    soundman* suoni = nullptr, bool campionato = false,
                    QGraphicsItem* parent = nullptr);

protected:
    QString testoPunti(int p) const override { return QStringLiteral("P ") + QString::number(p); }
};

// The box shown until the table is full, with its "Lascia Partita" button.
class FormWaitUsers : public QGraphicsObject {
    Q_OBJECT
public:
    explicit FormWaitUsers(QGraphicsItem* parent = nullptr);
    ~FormWaitUsers() override;

    void show(bool is1V1, std::function<void()> quitCallBack);
    void hide();
    ButtonOption* bottoneLascia() const;
    QString messaggio() const;

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

private:
    void animaPuntini();

    LightBox* m_box;
    Timer* m_timer;
    std::function<void()> m_esci;
    int m_numDots = 0;
    QMetaObject::Connection m_collegamento;
};

// The game-info panel: the target of the game; the table puts the own badge,
// the sound buttons and the exit button into its box.
class sprMostraInfoGameMob : public QGraphicsObject {
    Q_OBJECT
public:
    explicit sprMostraInfoGameMob(QGraphicsItem* parent = nullptr);

    void mostra(int tipopartita, int miaposizione, int numgiocatori,
                const QString& stringaPunteggio);
    int getMyW() const;
    int getMyH() const;

    BoxSprite* _box = nullptr;
    Quillfen_TextField* _lblTitolo = nullptr;
    Quillfen_TextField* _lblPunteggioPartita = nullptr;

    QRectF boundingRect() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
};

// The discard pile's place on the table; the pile cards lie over it.
class sprMostraMonteScarti : public QGraphicsObject {
    Q_OBJECT
public:
    explicit sprMostraMonteScarti(QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}
};
