/*
 * Builds the event by passing its type text to the Event base and storing the other arguments in
 * the public fields that receivers read.
 */
#include "Events/Tabevents.h"

// Initializers follow the order of the field declarations, which differs from the parameter order.
Tabevents::Tabevents(const QString& type, QString gamename_, int numplayers_, int gametype_,
                     QString gameid_, QString gamepos_, int matchidx_, QString avv1name_,
                     int punteggiovittoria_, bool canbuong_, int tipopartita_, int intorneo_,
                     QString dbUrl_, QString gametoken_)
    : Event(type, true, false), gameid(std::move(gameid_)), gamepos(std::move(gamepos_)),
      numplayers(numplayers_), gametype(gametype_), gamename(std::move(gamename_)),
      matchidx(matchidx_), avv1name(std::move(avv1name_)), punteggiovittoria(punteggiovittoria_),
      canbuong(canbuong_), tipopartita(tipopartita_), intorneo(intorneo_), dbUrl(std::move(dbUrl_)),
      gametoken(std::move(gametoken_)) {}
