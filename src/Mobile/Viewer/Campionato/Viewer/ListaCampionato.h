#pragma once

#include "Mobile/Viewer/Campionato/Entity/MioRisultato.h"
#include "Mobile/Viewer/Campionato/Entity/PlayerCampionato.h"
#include "Platform/UrlVars.h"

#include <QGraphicsObject>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <functional>

class AreaTap;
class BarraTitoloCamp;
class BoxSprite;
class Bitmap;
class ButtonOption;
class GifLoading;
class PopupInfoCamp;
class Quillfen_TextField;
class ServerChannel;
class SfondoCamp;

// A player's picture from the social network's picture service, loaded into
// a square; a picture that does not come leaves the square empty.
class PictureGiocatore : public QGraphicsObject {
    Q_OBJECT
public:
    // The service's base address; empty loads nothing (the tests and the
    // screenshot tool keep pictures off the network this way).
    static QString& servizio();

    PictureGiocatore(const QString& iduser, double lato, QGraphicsItem* parent = nullptr);
    bool caricata() const { return !m_pixmap.isNull(); }
    QString indirizzo() const { return m_indirizzo; }
    QRectF boundingRect() const override { return {0, 0, m_lato, m_lato}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override;

private:
    double m_lato;
    QString m_indirizzo;
    QPixmap m_pixmap;
};

// One row of a list screen: width W - 30, height R, rebuilt whole for a new
// stage size. Rows take no taps, so a drag on them moves the pane.
class RigaCampionato : public QGraphicsObject {
    Q_OBJECT
public:
    using QGraphicsObject::QGraphicsObject;
    double getW() const;
    double getH() const;
    virtual void orientationChange() = 0;
    QRectF boundingRect() const override { return {0, 0, getW(), getH()}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

protected:
    // Removes everything drawn, before a rebuild.
    void svuota();
};

// One classification row on screen: place, cup, picture, name and points;
// the player's own row in bright green.
class BoxClassifica : public RigaCampionato {
    Q_OBJECT
public:
    explicit BoxClassifica(const PlayerCampionato& p, QGraphicsItem* parent = nullptr);
    void orientationChange() override;
    const PlayerCampionato& giocatore() const { return m_p; }
    bool proprio() const;
    Bitmap* coppa() const { return m_coppa; }
    PictureGiocatore* picture() const { return m_picture; }
    Quillfen_TextField* testoPosizione() const { return m_posizione; }
    Quillfen_TextField* testoNome() const { return m_nome; }
    Quillfen_TextField* testoPunti() const { return m_punti; }

private:
    PlayerCampionato m_p;
    BoxSprite* m_fondo = nullptr;
    Quillfen_TextField* m_posizione = nullptr;
    Bitmap* m_coppa = nullptr;
    PictureGiocatore* m_picture = nullptr;
    Quillfen_TextField* m_nome = nullptr;
    Quillfen_TextField* m_punti = nullptr;
};

// One past result on screen: date, place (with a cup for the podium) and
// points; every row is the player's own.
class BoxHistory : public RigaCampionato {
    Q_OBJECT
public:
    explicit BoxHistory(const MioRisultato& r, QGraphicsItem* parent = nullptr);
    void orientationChange() override;
    const MioRisultato& risultato() const { return m_r; }
    Bitmap* coppa() const { return m_coppa; }
    Quillfen_TextField* testoData() const { return m_data; }
    Quillfen_TextField* testoPosizione() const { return m_posizione; }

private:
    MioRisultato m_r;
    BoxSprite* m_fondo = nullptr;
    Quillfen_TextField* m_data = nullptr;
    Quillfen_TextField* m_posizione = nullptr;
    Bitmap* m_coppa = nullptr;
    Quillfen_TextField* m_punti = nullptr;
};

// The content of a list's pane: dark red, as wide as the longer side of the
// stage, at least its fixed height and grown to hold every row.
class ContainerClassifica : public QGraphicsObject {
    Q_OBJECT
public:
    explicit ContainerClassifica(double h, QGraphicsItem* parent = nullptr);
    double getH() const { return m_h; }
    double getW() const;
    // Grows (never shrinks below the fixed height) to hold content down to y.
    void contieni(double y);
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override;

private:
    double m_fisso;
    double m_h;
};

// A pane that moves its content only by dragging, vertically; it reports
// every move so its owner can clamp it.
class PannelloScroll : public QGraphicsObject {
    Q_OBJECT
public:
    explicit PannelloScroll(QGraphicsItem* parent = nullptr);
    void setSize(double w, double h);
    double altezza() const { return m_h; }
    void setContenuto(QGraphicsObject* c);
    double verticalScrollPosition() const { return m_offset; }
    double horizontalScrollPosition() const { return 0; }
    void setVerticalScrollPosition(double y);
    QRectF boundingRect() const override { return {0, 0, m_w, m_h}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

signals:
    void scrolled();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    double m_w = 0;
    double m_h = 0;
    double m_offset = 0;
    double m_inizioDrag = 0;
    double m_offsetInizio = 0;
    QGraphicsObject* m_contenuto = nullptr;
};

// The frame shared by the partial and final classifications and the
// history: title bar, optional view toggle, column header, the drag-only
// pane with its clamp, the spinner that is also the one request's in-flight
// guard, the rules popup, and the rebuild on rotation.
class ListaCampionato : public QGraphicsObject {
    Q_OBJECT
public:
    struct Forma {
        QString titolo;
        bool conToggle = true;
        QString colonna1, colonna2, colonna3;
        double altezzaContenuto = 10000;
        double yPrimaRiga = 0;
    };

    ListaCampionato(const Forma& forma, QGraphicsItem* parent = nullptr);
    ~ListaCampionato() override;

    void orientationChange();

    // What tests and the screenshot tool look at.
    AreaTap* pulsanteIndietro() const;
    AreaTap* pulsanteInfo() const;
    ButtonOption* btnMiaPos() const { return m_btnMiaPos; }
    ButtonOption* btnPrimi20() const { return m_btnPrimi20; }
    GifLoading* spinner() const { return m_spinner; }
    PannelloScroll* pannello() const { return m_pannello; }
    ContainerClassifica* contenuto() const { return m_contenuto; }
    PopupInfoCamp* popupInfo() const { return m_popup; }
    bool isMiaPos() const { return _isMiaPos; }
    double maxScroll() const { return _h_max_scoll_permitted; }
    // The row height R and the pane's height P.
    double R() const;
    double P() const;
    QList<RigaCampionato*> righe() const { return m_righe; }

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

protected:
    // The screen's own parts.
    virtual void indietro() = 0;
    virtual void info() = 0;
    // The start hours for the rules popup, asked at its first showing.
    virtual std::pair<int, int> oreRegole() const = 0;
    // The toggle chose a view (already set): load it.
    virtual void vistaScelta() {}
    virtual void dopoRotazione() {}

    void mostraRegole();
    // The load's common steps: empty the list; false when a request is still
    // out (its reply will fill the list); otherwise the spinner shows and
    // the caller posts.
    bool iniziaCaricamento();
    // Posts the screen's one request; the handlers run with the spinner
    // hidden. An unreadable reply ends as a failure does.
    void posta(const QString& nome, const FormVars& vars,
               std::function<void(const UrlVars&)> risposta, std::function<void()> errore);
    void _resetClassifica();
    // Places the rows from the top, in order, and sets the scroll limit.
    void mettiRighe(const QList<RigaCampionato*>& righe);
    void setOffset(double y);
    void _scrooling();
    void impostaVista(bool miaPos);

    bool _isMiaPos = true;
    double _h_max_scoll_permitted = 0;

private:
    void _costruisciCornice();
    void _oggettiAttesaCaricamento();
    void _mettiContainerClassifica();
    void _posizionaRighe();

    Forma m_forma;
    SfondoCamp* m_sfondo = nullptr;
    BarraTitoloCamp* m_barra = nullptr;
    ButtonOption* m_btnMiaPos = nullptr;
    ButtonOption* m_btnPrimi20 = nullptr;
    BoxSprite* m_header = nullptr;
    PannelloScroll* m_pannello = nullptr;
    ContainerClassifica* m_contenuto = nullptr;
    GifLoading* m_spinner = nullptr;
    PopupInfoCamp* m_popup = nullptr;
    QList<RigaCampionato*> m_righe;
    ServerChannel* m_canale;
    double m_topHeader = 0;
};
