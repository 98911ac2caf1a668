#pragma once

#include <QGraphicsObject>
#include <QPixmap>
#include <QString>

// A player's picture in a square: the picture at an address the server gave,
// else the server's default picture, else a silhouette drawn here. Only http
// and https addresses are asked for; a picture that does not arrive (or is no
// picture) falls back to the default. Downloads are kept for the run, so a
// picture shown on a badge and in its popup is fetched once.
class FotoGiocatore : public QGraphicsObject {
    Q_OBJECT
public:
    FotoGiocatore(int lato, QGraphicsItem* parent = nullptr);

    // The default picture's address under a server address.
    static QString indirizzoPredefinito(const QString& serveraddress);
    // Whether a seat's picture field names a picture at all.
    static bool haFoto(const QString& imgurl);

    // Shows the picture at indirizzo, falling back to predefinito.
    void carica(const QString& indirizzo, const QString& predefinito);

    // The address of the picture on show; empty while the silhouette shows.
    QString indirizzoMostrato() const { return m_mostrato; }
    int lato() const { return m_lato; }
    void setLato(int lato);

    static void svuotaCache();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

signals:
    void cambiata();

private:
    void prova(const QString& indirizzo, const QString& poi);
    void mostra(const QPixmap& picture, const QString& indirizzo);

    int m_lato;
    QPixmap m_pixmap;
    QString m_mostrato;
    quint64 m_richiesta = 0;
};
