/*
 * Builds the detail page of one championship: four text lines, the play button and the button to
 * the partial classification, with the popups and boxes it opens. Things that change as a whole on
 * rotation sit on a lower layer that _costruisci() lays out again; overlays sit on an upper layer
 * and are created when first needed, apart from the waiting cover. A tap on the play button sends
 * one request, and _alredyClicked holds off further requests and the classification until
 * rispostaGioca() or the error callback has run _fineRichiesta(). A seat in the answer goes to the
 * form as a START_GAME event, and the other outcomes open a box or do nothing.
 */
#include "Mobile/Viewer/Campionato/Viewer/CampionatoDettaglio.h"

#include "Events/Tabevents.h"
#include "Locale/localization.h"
#include "Mobile/Enum/E_TAB.h"
#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/Campionato/Entity/Campionato.h"
#include "Mobile/Viewer/Campionato/Entity/RegoleCampionato.h"
#include "Mobile/Viewer/Campionato/Viewer/CampionatoClassificaParz.h"
#include "Mobile/Viewer/Campionato/Viewer/CornicheCampionato.h"
#include "Mobile/Viewer/Campionato/Viewer/FormCampionato.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LightBox.h"
#include "Mobile/Viewer/Strato.h"
#include "Platform/FormCodec.h"
#include "Platform/ServerChannel.h"
#include "Platform/Timer.h"
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"
#include "Utils/ServerRequest.h"
#include "Utils/Utils.h"

#include <QGraphicsSceneMouseEvent>
#include <algorithm>
#include <cmath>

using CornicheCampionato::traccia;

namespace {
constexpr unsigned kArancio = 0xFFA500;
constexpr unsigned kBianco = 0xFFFFFF;
} // namespace

// "Gioca Subito": dims while pressed, plays on a release over it. It is
// told whether the championship is finished, when it stays dimmed and
// deaf.
class GiocaSubitoCamp : public QGraphicsObject {
    Q_OBJECT
public:
    explicit GiocaSubitoCamp(QGraphicsItem* parent) : QGraphicsObject(parent) {
        setAcceptedMouseButtons(Qt::LeftButton);
    }
    // Called at every layout. The background and label are made for one size, so both are
    // replaced, while the button object keeps its connection, opacity and flags.
    void costruisci(int w, int h) {
        // Qt needs this before m_w and m_h change, because boundingRect() is computed from them
        // and the scene would otherwise keep the old area in its index.
        prepareGeometryChange();
        m_w = w;
        m_h = h;
        delete m_fondo;
        m_fondo = PubSettings::createBoxCustom(w, h, 10, 0xFFFFFF, 0xFFFFFF, 0xFFC04D, 0xFF8C00,
                                               0xFFD27F);
        m_fondo->setParentItem(this);
        delete m_etichetta;
        m_etichetta = new Quillfen_TextField(w, h, Utils::getFontSizeBig(), 0x5C3317,
                                             QStringLiteral("center"), this);
        m_etichetta->setText(MobLocalization::L_GIOCA_SUBITO);
        // Centres the label by its laid-out height: 60 high with 24 of text puts it at 18. Text
        // taller than the button starts at 0 rather than above the top edge.
        m_etichetta->setPos(0, std::max(0.0, (h - m_etichetta->textHeight()) / 2));
    }
    bool terminato = false;
    QRectF boundingRect() const override { return {0, 0, double(m_w), double(m_h)}; }
    // Nothing is drawn here; the background and label are child items and paint themselves.
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

signals:
    void gioca();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override {
        if (!terminato)
            setOpacity(0.5);
        // Accepted even when finished: Qt sends the move and release only to the item that
        // accepted the press.
        event->accept();
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override {
        // Sliding off brings back full opacity, except while a request is pending, when the
        // dimming belongs to the wait. Sliding back does not dim again, yet a release there still
        // counts.
        if (!terminato && !boundingRect().contains(event->pos()) && !m_inAttesa)
            setOpacity(1);
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override {
        // Emitted in the finished state and during a pending request too; _onGiocaSubito() is what
        // turns those taps down.
        if (boundingRect().contains(event->pos()))
            emit gioca();
    }

public:
    // Set by the page from the tap until the answer, so that a finger sliding off cannot undo the
    // dimming.
    bool m_inAttesa = false;

private:
    int m_w = 0;
    int m_h = 0;
    BoxSprite* m_fondo = nullptr;
    Quillfen_TextField* m_etichetta = nullptr;
};

// The "Attendi..." cover over the whole screen while a game runs.
class CoperturaCamp : public SfondoCamp {
public:
    explicit CoperturaCamp(QGraphicsItem* parent) : SfondoCamp(parent) {
        const double W = MobSettings::stageW;
        const double H = MobSettings::stageH;
        // A square on the longer side covers the screen in both orientations: a 480 x 800 stage
        // gives 800 x 800. OrientationChange() can therefore leave the cover alone, and the text
        // width, taken from the shorter side, fits both ways as well.
        const double lato = std::max(W, H);
        setSize(lato, lato);
        auto* testo = new Quillfen_TextField(
            std::max(1, int(std::min(W, H) - 10)), int(H / 7) + Utils::getFontSizeBig(),
            Utils::getFontSizeBig(), 0xFFFFFF, QStringLiteral("center"), this);
        testo->setText(QStringLiteral("Attendi..."));
        testo->setPos(5, int(H / 7));
    }
};

CampionatoDettaglio::CampionatoDettaglio(FormCampionato* formCampFhater,
                                         std::shared_ptr<Campionato> campionato, double points,
                                         int numgames, int numg, QGraphicsItem* parent)
    : QGraphicsObject(parent), _formCampFhater(formCampFhater), _campionato(std::move(campionato)),
      _points(points), _numgames(numgames), _numg(numg), m_inferiore(new Strato(this)),
      m_superiore(new Strato(this)), m_canaleGioca(new ServerChannel(this)) {
    // The page paints nothing itself; its children do all the drawing.
    setFlag(ItemHasNoContents);
    // Puts every overlay above the page whatever the creation order. Within this layer the
    // classification has 2, the info popup 3, the boxes 4 and the waiting cover 5.
    m_superiore->setZValue(1);
    _costruisci();
    _sfondoDisabilitato = new CoperturaCamp(m_superiore);
    _sfondoDisabilitato->setZValue(5);
    _sfondoDisabilitato->setVisible(false);
}

CampionatoDettaglio::~CampionatoDettaglio() = default;

AreaTap* CampionatoDettaglio::pulsanteIndietro() const {
    return _barra->zonaIndietro();
}
AreaTap* CampionatoDettaglio::pulsanteInfo() const {
    return _barra->zonaInfo();
}
QGraphicsObject* CampionatoDettaglio::btnGiocaSubito() const {
    return _btnGioca;
}
QGraphicsObject* CampionatoDettaglio::copertura() const {
    return _sfondoDisabilitato;
}

// Runs at construction and again at each rotation, reading the current stage size. The lines'
// final heights are known only once their text is set, so they are placed twice, and the two
// buttons then share the height that is left.
void CampionatoDettaglio::_costruisci() {
    const double W = MobSettings::stageW;
    const double H = MobSettings::stageH;
    const int B = int(H / 7);
    const double V = W < H ? 15 : 8;
    delete _sfondo;
    delete _barra;
    // The four pointers are stale from here until the loop below fills them again, so nothing in
    // between may touch the lines.
    for (Quillfen_TextField* l : {_lblPunti, _lblPartite, _lblPartecipanti, _lblFine})
        delete l;

    _sfondo = new SfondoCamp(m_inferiore);
    _sfondo->setSize(W, H);
    // Made again at every build: it must stay under the button kept across builds.
    _sfondo->setZValue(-1);
    const int grande = Utils::getFontSizeBig();
    _barra = new BarraTitoloCamp(QStringLiteral("Campionato - Info"), m_inferiore);
    _barra->posiziona(W, B, grande);
    connect(_barra, &BarraTitoloCamp::indietro, this, [this] {
        traccia(QStringLiteral("indietro_da_dettaglio"));
        if (_formCampFhater)
            _formCampFhater->chiudiDettaglioCamp();
    });
    connect(_barra, &BarraTitoloCamp::info, this, &CampionatoDettaglio::_onInfo);

    const int wLinea = std::max(1, int(W - 50));
    double y = B + 10;
    Quillfen_TextField** linee[] = {&_lblPunti, &_lblPartite, &_lblPartecipanti, &_lblFine};
    for (Quillfen_TextField** l : linee) {
        *l = new Quillfen_TextField(wLinea, grande * 2, grande, kBianco, QStringLiteral("left"),
                                    m_inferiore);
        (*l)->setPos(25, y);
        // A provisional step, replaced after the texts are set: size 20 with V = 15 gives 43.
        y += grande * 1.4 + V;
    }
    // Must come between the two placing loops, since textHeight() below measures the text written
    // here.
    _impostaLinee();
    // Each line is as high as its text, so the next starts V below it.
    y = B + 10;
    for (Quillfen_TextField** l : linee) {
        (*l)->setFieldSize(wLinea, int(std::ceil((*l)->textHeight())) + 2);
        (*l)->setPos(25, y);
        y += (*l)->height() + V;
    }
    const double fineLinee = _lblFine->y() + _lblFine->height();
    // Three gaps of V go above, between and below the two equal buttons. With H 800, lines ending
    // at 324, V 15 and a banner of 50, (800 - 324 - 45 - 50) / 2 gives 190. The minimum of 1 keeps
    // the size positive on a very low screen.
    const int h =
        std::max(1, int((H - fineLinee - 3 * V - CornicheCampionato::altezzaBanner()) / 2));
    const int w = std::max(1, int(W - 50));
    // Made once and only resized later, so gioca is connected a single time and a pending wait
    // survives a rotation.
    if (!_btnGioca) {
        _btnGioca = new GiocaSubitoCamp(m_inferiore);
        connect(_btnGioca, &GiocaSubitoCamp::gioca, this, &CampionatoDettaglio::_onGiocaSubito);
    }
    _btnGioca->costruisci(w, h);
    _btnGioca->setPos(25, fineLinee + V);
    // The finished flag and the dimming come from the page's state, so they are applied again
    // after each build.
    _impostaOpacitaGioca();
    delete _btnClassifica;
    _btnClassifica = new ButtonOption(w, h, MobLocalization::L_CLASS_PARZIALE, grande, m_inferiore);
    _btnClassifica->setPos(25, fineLinee + V + h + V);
    // Needed at each build, because the old connection went away with the deleted button.
    connect(_btnClassifica, &ButtonOption::click, this, &CampionatoDettaglio::_onClassifica);
}

// Rewrites all four lines from the stored values, so callers change the fields first. Points are
// cut toward zero (12.7 shows 12). Without a championship the maximum shows 0 and the end line is
// empty.
void CampionatoDettaglio::_impostaLinee() {
    const bool fine = _campionato && _campionato->isTerminato();
    const unsigned colore = fine ? kArancio : kBianco;
    _lblPunti->setText(localization::L_Punti + QStringLiteral(": ") +
                       QString::number(qint64(std::trunc(_points))));
    _lblPartite->setText(MobLocalization::L_PARTITE_GIOCATE + QStringLiteral(": ") +
                         QString::number(_numgames) + QLatin1Char('/') +
                         QString::number(_campionato ? _campionato->numgamesmax() : 0));
    _lblPartecipanti->setText(QStringLiteral("Partecipanti: ") + QString::number(_numg));
    _lblFine->setText(_campionato ? RegoleCampionato::testoFine(*_campionato) : QString());
    for (Quillfen_TextField* l : {_lblPunti, _lblPartite, _lblPartecipanti, _lblFine})
        l->setTextColor(colore);
}

void CampionatoDettaglio::_impostaOpacitaGioca() {
    const bool fine = _campionato && _campionato->isTerminato();
    _btnGioca->terminato = fine;
    // Half opacity has two causes, a finished championship or a pending request; full opacity
    // returns only when neither holds.
    _btnGioca->setOpacity(fine || _alredyClicked ? 0.5 : 1);
}

// Takes new data without a new layout: the lines keep the boxes measured at the last build. A
// pending request stays pending.
void CampionatoDettaglio::aggiornaCampionato(std::shared_ptr<Campionato> mycampionato,
                                             double points, int num_games, int numg) {
    _campionato = std::move(mycampionato);
    _points = points;
    _numgames = num_games;
    _numg = numg;
    _impostaOpacitaGioca();
    _impostaLinee();
}

// Replaces the championship but keeps points and counts. The orange lines and the deaf button
// follow from its isTerminato(), not from this call itself.
void CampionatoDettaglio::setTerminato(std::shared_ptr<Campionato> mycampionato) {
    _campionato = std::move(mycampionato);
    _impostaLinee();
    _impostaOpacitaGioca();
}

// False raises the waiting cover, which stays until a call with true. rispostaGioca() raises it
// once a seat is assigned.
void CampionatoDettaglio::abilitacontrolli(bool abilita) {
    _sfondoDisabilitato->setVisible(!abilita);
}

void CampionatoDettaglio::_setLabelPoints(int p) {
    _points = p;
    _impostaLinee();
}

// The number is shown before the slash, as games played: 12 with a maximum of 50 reads "12/50".
void CampionatoDettaglio::_setLabelPartiteRimanenti(int numg) {
    _numgames = numg;
    _impostaLinee();
}

void CampionatoDettaglio::OrientationChange() {
    _costruisci();
    if (_popupInfoCamp)
        _popupInfoCamp->riposiziona();
    for (LightBox* box : {_sprInfoCampChiuso, _sprInfoLimiteGames, _sprInfoerroreDiRete}) {
        if (!box)
            continue;
        box->riposiziona();
        // Links the button the box holds after riposiziona(). Should it be the same button as
        // before, hide() merely runs twice per tap.
        _collega(box);
    }
    if (_sprAttesaGiocaSubito)
        _sprAttesaGiocaSubito->riposiziona();
    if (_classificaParziale)
        _classificaParziale->orientationChange();
}

void CampionatoDettaglio::_onInfo() {
    traccia(QStringLiteral("info_da_dettaglio"));
    if (!_popupInfoCamp) {
        _popupInfoCamp = _campionato ? new PopupInfoCamp(_campionato->starthour1(),
                                                         _campionato->starthour2(), m_superiore)
                                     : new PopupInfoCamp(0, 0, m_superiore);
        _popupInfoCamp->setZValue(3);
    }
    _popupInfoCamp->show();
}

void CampionatoDettaglio::_collega(LightBox* box) {
    if (box && box->btnConferma)
        connect(box->btnConferma, &ButtonOption::click, box, &LightBox::hide);
}

// The box is taken by reference so that the new one lands in the caller's member. Text and button
// label count only at creation; later calls show the existing box unchanged.
void CampionatoDettaglio::_mostraBox(LightBox*& box, const QString& testo, const QString& bottone) {
    if (!box) {
        box = new LightBox(true, false, nullptr, bottone, testo, 26, false, QString(), m_superiore);
        box->setZValue(4);
        _collega(box);
    }
    box->show();
}

void CampionatoDettaglio::_onGiocaSubito() {
    // Stops a second request while one is pending, and any request without a running championship.
    if (_alredyClicked || !_campionato || _campionato->isTerminato())
        return;
    _alredyClicked = true;
    _btnGioca->m_inAttesa = true;
    _btnGioca->setOpacity(0.5);
    traccia(QStringLiteral("GiocaSubitoCamp"));
    if (!_sprAttesaGiocaSubito) {
        _sprAttesaGiocaSubito =
            new LightBox(false, false, nullptr, QString(),
                         QStringLiteral("Attendi il caricamento della partita..."), 26, false,
                         QString(), m_superiore);
        _sprAttesaGiocaSubito->setZValue(4);
        _timerShowAttesa = new Timer(attesaMs, 0, this);
        connect(_timerShowAttesa, &Timer::tick, this, [this] {
            _sprAttesaGiocaSubito->show();
            // Stopping in the tick makes the wait box appear at most once per request.
            _timerShowAttesa->stop();
        });
    }
    // The wait box comes up only after attesaMs; an answer that arrives earlier stops the timer
    // and the box is never seen.
    _timerShowAttesa->reset();
    _timerShowAttesa->start();

    const Campionato& c = *_campionato;
    // Alone among the calls, this one names its stored procedure before the
    // envelope's two fixed variables.
    FormVars vars{{QStringLiteral("storeprocedure"), QStringLiteral("entra1v1campionato")},
                  {QStringLiteral("REQUEST"), QStringLiteral("dl")},
                  {QStringLiteral("dlRequest"), QStringLiteral("sp")}};
    vars.add(QStringLiteral("PLAYERID"), PubSettings::pid)
        .add(QStringLiteral("CAMPID"), Utils::numberText(c.idCamp()))
        .add(QStringLiteral("DAYS"), c.days())
        .add(QStringLiteral("STARTHOUR1"), c.starthour1())
        .add(QStringLiteral("STARTHOUR2"), c.starthour2())
        .add(QStringLiteral("MAXNUMGAMES"), c.numgamesmax())
        .add(QStringLiteral("MAXNUMGAMESPLAYER"), c.numgamesmaxplayer())
        .add(QStringLiteral("ppic"), PubSettings::userIdPic)
        .add(QStringLiteral("pname"), PubSettings::userIdName)
        .add(QStringLiteral("purl"), PubSettings::userIdUrl)
        .add(QStringLiteral("gname"), PubSettings::sessionid)
        .add(QStringLiteral("mieipunti"), PubSettings::mieiPunti)
        .add(QStringLiteral("pointscamp"), Utils::numberText(_points));
    m_canaleGioca->post(
        ServerRequest::mainUrl(), vars, [this](const QByteArray& body) { rispostaGioca(body); },
        [this](const ServerError&) {
            _fineRichiesta();
            _mostraBox(_sprInfoerroreDiRete, MobLocalization::L_NETWORK_MISSING,
                       QStringLiteral("Ok"));
        });
}

// Ends the wait for answers and failures alike. The timer must be stopped too, or a late tick
// would show the wait box after the answer. The flag is cleared before the opacity is set, since
// _impostaOpacitaGioca() reads it.
void CampionatoDettaglio::_fineRichiesta() {
    if (_sprAttesaGiocaSubito)
        _sprAttesaGiocaSubito->hide();
    if (_timerShowAttesa)
        _timerShowAttesa->stop();
    _alredyClicked = false;
    _btnGioca->m_inAttesa = false;
    _impostaOpacitaGioca();
}

void CampionatoDettaglio::rispostaGioca(const QByteArray& body) {
    const auto vars = FormCodec::decode(body);
    // Done before the body is judged, so every way out below, including an unreadable answer,
    // leaves the page usable again.
    _fineRichiesta();
    if (!vars) {
        // An unreadable answer ends as a network failure would.
        _mostraBox(_sprInfoerroreDiRete, MobLocalization::L_NETWORK_MISSING, QStringLiteral("Ok"));
        return;
    }
    using Esito = RegoleCampionato::RispostaGioca::Esito;
    const RegoleCampionato::RispostaGioca r = RegoleCampionato::leggiGioca(*vars);
    switch (r.esito) {
    case Esito::Posto: {
        const Tabevents te(Tabevents::START_GAME, QString::number(PubSettings::sessionid), 2, 1,
                           r.gameid, r.gamepos, 1, QStringLiteral("Sconosciuto"), 0, false, 1, 1,
                           r.dbUrl, QString());
        ++_numgames;
        abilitacontrolli(false);
        traccia(QStringLiteral("JoinGameSlot") + r.slot);
        if (_formCampFhater)
            _formCampFhater->gameCampionatoCreated(r.tavoloNuovo ? r.gameid : QString(),
                                                   r.tavoloNuovo ? r.dbUrl : QString(), te);
        break;
    }
    case Esito::NonOra:
        traccia(QStringLiteral("fuori_orario"));
        // A new box every time: the text changes with the answer.
        delete _sprInfoCampChiuso;
        // _mostraBox() builds a box only for a null pointer; without this it would call show() on
        // the deleted one.
        _sprInfoCampChiuso = nullptr;
        _mostraBox(_sprInfoCampChiuso, RegoleCampionato::testoNonOra(r.day, r.quando, r.hour),
                   QStringLiteral("Chiudi"));
        break;
    case Esito::Limite:
        traccia(QStringLiteral("limite_partite"));
        _mostraBox(_sprInfoLimiteGames, MobLocalization::L_INFO_LIMITE_GAMES,
                   QStringLiteral("Chiudi"));
        break;
    // Any other answer shows nothing; the button is already enabled again, so the player can
    // retry.
    case Esito::Altro:
        break;
    }
}

void CampionatoDettaglio::_onClassifica() {
    if (_alredyClicked)
        return;
    traccia(QStringLiteral("classifica_parziale"));
    // Created on first use and afterwards only hidden, but its rows are requested again at each
    // opening.
    if (!_classificaParziale) {
        _classificaParziale = new CampionatoClassificaParz(this, m_superiore);
        _classificaParziale->setZValue(2);
    }
    _classificaParziale->caricaClassifica();
    MobSettings::tab_selected = E_TAB::E_CAMPIONATO_LADDER_RUN;
    _classificaParziale->setVisible(true);
}

// Undoes _onClassifica(): the selected tab goes back to the detail, and the classification is
// hidden, not deleted, ready for the next opening.
void CampionatoDettaglio::chiudiClassificaCampionatoParziale() {
    MobSettings::tab_selected = E_TAB::E_CAMPIONATO_DETT;
    if (_formCampFhater)
        _formCampFhater->backgroundEntraCamp(true);
    if (_classificaParziale)
        _classificaParziale->setVisible(false);
}

#include "CampionatoDettaglio.moc"
