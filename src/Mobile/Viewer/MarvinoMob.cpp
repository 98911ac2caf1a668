// Construction, lifecycle and the display of the dealt state.
#include "Mobile/Viewer/MarvinoMob.h"

#include "Controller/mazzo.h"
#include "Events/giocoevents.h"
#include "Locale/localization.h"
#include "Media/Bitmap.h"
#include "Media/Img_Man.h"
#include "Mobile/MobUtils/Ads/AdMan.h"
#include "Mobile/MobUtils/Ads/AdProvider.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobSettingsConfig.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/MarvinoMob_provvisori.h"
#include "Mobile/Viewer/Strato.h"
#include "Mobile/Viewer/TappetoTavolo.h"
#include "Mobile/Viewer/gestoreAttacchi.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "Platform/Timer.h"
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"
#include "Utils/Utils.h"
#include "Viewer/Mossa.h"

#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QPen>
#include <algorithm>

namespace {

// The table's trace level: at 2 nothing is written, 3 writes.
constexpr int kLivelloTraccia = 2;

} // namespace

// A square button of side b with a picture shrunk to fit within b - margine.
// The shrunk pictures are kept per size: a rotation rebuilds the buttons
// without drawing their pictures again.
ButtonOption* MarvinoMob::_bottoneQuadrato(const QString& nome, Bitmap* (*fonte)(bool), int b,
                                           int margine, QGraphicsItem* parent) {
    auto* btn = new ButtonOption(b, b, QString(), 0, parent);
    // The key carries name, side and margin, as in "option@80-10". A new button size therefore
    // gets its own entry, and turning back to the earlier size finds the old one again.
    const QString chiave = QStringLiteral("%1@%2-%3").arg(nome).arg(b).arg(margine);
    // A source that yields no picture is remembered too, as an empty pixmap: later calls with the
    // same key skip the source and the button is built with an empty picture.
    if (!m_icone.contains(chiave)) {
        Bitmap* img = fonte(false);
        QPixmap pixels;
        if (img) {
            const double r = Img_Man::getRatioResizeImg(b - margine, img->width(), img->height());
            Bitmap* adattata = Img_Man::resize(img, r);
            pixels = adattata->pixmap();
            // Covers a resize that hands back its own argument: then both names mean one object,
            // and it must be deleted once, after its pixels have been copied out.
            if (adattata != img)
                delete adattata;
            delete img;
        }
        m_icone.insert(chiave, pixels);
    }
    // Each button gets a Bitmap of its own around the kept pixels, so deleting a button with its
    // picture leaves the stored copy intact. QPixmap shares its data, so the copy is cheap.
    auto* img = new Bitmap(m_icone.value(chiave));
    img->setSmoothing(true);
    btn->setImg(img);
    return btn;
}

// The order of the steps matters. Layers come before everything that hangs on them, the sound
// manager before the own badge that receives it, and the badges before they are placed.
// _initGioco() comes near the end because it creates the session, enters the first state and
// starts the keep-alive, which need the controls in place.
MarvinoMob::MarvinoMob(QGraphicsObject* layer, const QString&, const Tabevents& e,
                       std::shared_ptr<Campionato> championship)
    : m_parent(layer) {
    // 1-2: identity, settings, token.
    _campionato = std::move(championship);
    // Tested on the member because the parameter is empty after the move.
    _isCampionato = _campionato != nullptr;
    MobSettings::countInactivityTime = 0;
    MobSettings::gameRunning = true;
    AdProvider::hideAd();
    // The period of myTimer, which drives _eseguiStato(). Zero or a negative setting falls back to
    // 700.
    timerper = PubSettings::timerper > 0 ? PubSettings::timerper : 700;
    tipomazzo = PubSettings::tipomazzo.isEmpty() ? QStringLiteral("F") : PubSettings::tipomazzo;
    serveraddress = PubSettings::serveraddress;
    pid = PubSettings::pid;
    miaposizione = e.gamepos.toInt();
    numgiocatori = e.numplayers;
    // Folds every type other than 2 into 1, so the code below can treat its else branch as the
    // four-seat table.
    tipopartita = e.gametype == 2 ? 2 : 1;
    gid = e.gameid.toLongLong();
    gDbUrl = e.dbUrl;
    PubSettings::dburl = e.dbUrl;
    // Stored before _initGioco() creates the session.
    PubSettings::gametoken = tokenDiSessione(e.gametoken);

    _calcolaDimensioniCarta(); // 3
    _mettiLivelliSprite();     // 4
    _mettiAttendiUser();       // 5
    _mettiSfondo();            // 6
    _mettiTornaAGiocare();     // 7
    sounds = new soundman(serveraddress, this);
    _mettiSpriteGiocatori();       // 8
    _mettiBottoneInfoGame();       // 9
    _riposizionaGiocatoriSprite(); // 10
    _mettiAnnullaMossa();          // 12 (11, 13: controls never shown)
    _mettiLabels();                // 14
    _mettiBtnConfermaJolly();      // 15
    _mettiBottoniSpostaJolly();
    _mettiRettangoloPescata(); // 16
    _mettiRettangoloScartaSuMonte();
    _mettiBottoneOrdinaCarte();  // 17
    _mettiGestoriAttacchi();     // 18
    _mettiBaseMonteScarti();     // 19
    _mettiSprMonteDegliScarti(); // 20
    _initGioco();                // 21
    _posizionaLabels();          // 22
}

// Safe to reach after an explicit destroy(), since m_distrutto turns the second call into a no-op.
// Running it here deletes the sessions while the members they were given, such as the
// championship, still exist.
MarvinoMob::~MarvinoMob() {
    destroy();
}

QString MarvinoMob::tokenDiSessione(const QString& gametoken) {
    // A token of 18 characters or fewer gives an empty result. From 19 on, the characters at
    // indexes 14 and 15 are replaced by the first two of the client tag: a 20-character token
    // keeps indexes 0 to 13 and 16 to 19 as they were.
    if (gametoken.size() <= 18)
        return QString();
    QString token = gametoken;
    token.replace(14, 2, MobSettingsConfig::clientTag().left(2));
    return token;
}

double MarvinoMob::getStageW() {
    return MobSettings::stageW;
}

double MarvinoMob::getStageH() {
    // The clamp keeps a negative banner height from enlarging the stage: 1000 with a banner of 90
    // gives 910, while a height of -1 leaves 1000.
    return MobSettings::stageH - std::max(0.0, AdMan::getBannerSize().height());
}

QString MarvinoMob::testo() const {
    return QStringLiteral("Partita %1 - Posto %2").arg(gid).arg(miaposizione);
}

QGraphicsItem* MarvinoMob::pulsanteEsci() const {
    // While the waiting form is open, _exitb is disabled, so the button that leaves the table is
    // the form's own.
    if (_isAttendiUserOpen && _fromAttendiUser)
        return _fromAttendiUser->bottoneLascia();
    return _exitb;
}

void MarvinoMob::mytrace(const QString& msg) const {
    if (kLivelloTraccia >= 3)
        MobUtils::log(msg, QStringLiteral("DEBUG"), QStringLiteral("MarvinoMob"));
}

void MarvinoMob::renderobject(bool abilita, const QString& tmazzo) {
    // The pack type is kept on the table as well as in the current session, because
    // _creaSessione() passes the table's value to each session it makes. Visibility is switched on
    // the parent layer alone; neither timer is touched here.
    tipomazzo = tmazzo.isEmpty() ? QStringLiteral("F") : tmazzo;
    if (sgioco)
        sgioco->tipomazzo = tipomazzo;
    if (m_parent)
        m_parent->setVisible(abilita);
}

// ------------------------------------------------------------ construction

void MarvinoMob::_mettiLivelliSprite() {
    // Siblings of equal z are drawn in the order they were added, so the cloth's layer lies under
    // the cards' layer and that one under the badges and panels.
    _primoLev = new Strato(m_parent);
    _secondoLev = new Strato(m_parent);
    _terzoLev = new Strato(m_parent);
    // The list destroy() walks to take the layers down; a layer added to the table has to be
    // entered here as well.
    oggettiaggiunti = {_primoLev, _secondoLev, _terzoLev};
}

void MarvinoMob::_mettiAttendiUser() {
    // Once the wait is over, a repeated call builds nothing. While it lasts, the old form is
    // replaced by a new one with the same exit callback.
    if (!_isAttendiUserOpen)
        return;
    delete _fromAttendiUser;
    _fromAttendiUser = new FormWaitUsers(_terzoLev);
    _fromAttendiUser->setZValue(100);
    _fromAttendiUser->show(true, [this] { onexitgame(); });
}

void MarvinoMob::_mettiSfondo() {
    // The cloth is its tile repeated over the stage: a new stage size after a
    // rotation only changes how far it reaches.
    if (!_sfondo)
        _sfondo = new TappetoTavolo(Img_Man::tasselloTavolo(), _primoLev);
    // Measured on the full stage height, not on getStageH(), so the cloth also covers the strip
    // taken off for the banner. Fractions are cut: 1080.7 becomes 1080.
    _sfondo->setMisura(QSizeF(int(MobSettings::stageW), int(MobSettings::stageH)));
}

void MarvinoMob::_mettiTornaAGiocare() {
    _sfondoTornaAGiocare = PubSettings::createBox(MobSettings::stageW, MobSettings::stageH, 0, 0,
                                                  0x006600, 0x006600, 0.15, 0.15, 0);
    _btnTornaAGiocare =
        new ButtonOption(LayoutTavolo::wBottoneTornaAGiocare, int(MobSettings::stageH / 4),
                         localization::L_TornaAGiocare, Utils::getFontSizeBig());
    _btnTornaAGiocare->setOpacity(0.95);
    connect(_btnTornaAGiocare, &ButtonOption::click, this, [this] { _TornaAGiocare(); });
    // The tinted box only paints: this stage-wide zone under the button is
    // what keeps taps off the table and brings the player back on any tap.
    _tapTornaAGiocare = new AreaTap(MobSettings::stageW, MobSettings::stageH, _sfondoTornaAGiocare);
    connect(_tapTornaAGiocare, &AreaTap::clicked, this, [this] { _TornaAGiocare(); });
    // Off the screen until the turn timer shows them; the table owns them.
    _sfondoTornaAGiocare->setParentItem(_terzoLev);
    _btnTornaAGiocare->setParentItem(_terzoLev);
    // Hiding the box hides its child tap zone too, so the table receives taps again.
    _sfondoTornaAGiocare->setVisible(false);
    _btnTornaAGiocare->setVisible(false);
    // Above the waiting form at 100 and the info panel at 50 on the same layer. The button needs
    // one more than the box, whose tap zone covers the whole stage.
    _sfondoTornaAGiocare->setZValue(200);
    _btnTornaAGiocare->setZValue(201);
    _posizionaBottoneTornaAgiocare();
}

void MarvinoMob::_mettiSpriteGiocatori() {
    // Records the height the compact badges are built with, because they keep it while the current
    // size setting may change at a rotation.
    MobSettings::h_spriteGiocatore_costruito = MobSettings::h_spriteGiocatore_oriz;
    // At two seats the single opponent gets two badges, one for each orientation; at four seats
    // there is one badge for each offset from the own seat, 1 to 3. The pointers of the other
    // table type are filtered out in badgeAvversari().
    if (tipopartita == 1) {
        avvSpr1v1Landscape = new giocatoreSprMobOriz(false, serveraddress, tipopartita, 1, nullptr,
                                                     _isCampionato, _terzoLev);
        avvSpr1v1Portrait = new giocatoreSprMob(false, serveraddress, tipopartita, 1, nullptr,
                                                _isCampionato, _terzoLev);
    } else {
        avvSpravv12v2 = new giocatoreSprMobOriz(false, serveraddress, tipopartita, 1, nullptr,
                                                false, _terzoLev);
        avvSpravv22v2 = new giocatoreSprMobOriz(false, serveraddress, tipopartita, 2, nullptr,
                                                false, _terzoLev);
        avvSpravv32v2 = new giocatoreSprMobOriz(false, serveraddress, tipopartita, 3, nullptr,
                                                false, _terzoLev);
    }
    // Built without a parent item: _mettiBottoneInfoGame(), the next step of the construction,
    // hangs it on the info panel's box.
    mioSpr = new giocatoreSprMobOriz(true, serveraddress, tipopartita, 0, sounds,
                                     tipopartita == 1 && _isCampionato);
}

void MarvinoMob::_mettiBottoneInfoGame() {
    const int b = MobSettings::dimMenuButton;
    // Carries the button's visibility across a rebuild; on the first build there is no old button
    // and it starts hidden.
    const bool infoVisibile = _btnInfoGame ? _btnInfoGame->isVisible() : false;
    delete _btnInfoGame;
    _btnInfoGame =
        _bottoneQuadrato(QStringLiteral("option"), &Img_Man::get_option, b, 10, _terzoLev);
    _btnInfoGame->setVisible(infoVisibile);
    connect(_btnInfoGame, &ButtonOption::click, this, [this] { _mostraInfoGame(); });

    // The own badge survives the old panel.
    if (mioSpr) {
        // A QGraphicsItem deletes its children, so the badge has to leave the panel before the
        // panel is deleted. Clearing the parent leaves it in the scene as a top-level item, hence
        // the removal that follows. Until it is hung on the new box, nothing but mioSpr refers to
        // it.
        mioSpr->setParentItem(nullptr);
        if (mioSpr->scene())
            mioSpr->scene()->removeItem(mioSpr);
    }
    delete _sprInfoGame;
    _sprInfoGame = new sprMostraInfoGameMob(_terzoLev);
    _sprInfoGame->setZValue(50);
    if (mioSpr)
        mioSpr->setParentItem(_sprInfoGame->_box);

    // The sound buttons show the catalogue's current switch: a rotation
    // neither reloads the sounds nor turns them back on.
    _soundOnBtn = _bottoneQuadrato(QStringLiteral("suonoOn"), &Img_Man::get_suonoOn, b, 10,
                                   _sprInfoGame->_box);
    _soundOffBtn = _bottoneQuadrato(QStringLiteral("suonoOff"), &Img_Man::get_suonoOff, b, 10,
                                    _sprInfoGame->_box);
    const bool acceso = sounds ? sounds->abilitato : true;
    _soundOnBtn->setVisible(acceso);
    _soundOffBtn->setVisible(!acceso);
    // Shared by both buttons: it flips the switch, then reads the result back and shows exactly
    // one of the two.
    auto commuta = [this] {
        if (sounds)
            sounds->ToggleSuono();
        const bool on = sounds && sounds->abilitato;
        _soundOnBtn->setVisible(on);
        _soundOffBtn->setVisible(!on);
    };
    connect(_soundOnBtn, &ButtonOption::click, this, commuta);
    connect(_soundOffBtn, &ButtonOption::click, this, commuta);

    _exitb =
        _bottoneQuadrato(QStringLiteral("exit"), &Img_Man::get_exit, b, 25, _sprInfoGame->_box);
    // Disabled while the waiting form is open, also when the panel is rebuilt during the wait;
    // _chiudiAttendiUser() enables it again.
    _exitb->setEnabled(!_isAttendiUserOpen);
    connect(_exitb, &ButtonOption::click, this, [this] {
        if (_exitb && _exitb->enabled())
            onexitgame();
    });
    _posizionaSprInfoGame();
}

void MarvinoMob::_mostraInfoGame() {
    if (!_sprInfoGame || !sgioco)
        return;
    // A winning score of 1 marks the quick game and is shown in words. Any other score is written
    // with the round: 1500 in the second round gives "1500. Round 2".
    const QString testo =
        sgioco->punteggiovittoriapartita == 1
            ? localization::L_Partita + QStringLiteral(" ") + localization::L_Veloce
            : QString::number(sgioco->punteggiovittoriapartita) + QStringLiteral(". Round ") +
                  QString::number(sgioco->matchidx);
    _sprInfoGame->mostra(tipopartita, miaposizione, numgiocatori, testo);
    _posizionaSprInfoGame();
    // The panel may be deleted and rebuilt within the five seconds. The guarded pointer is then
    // null, and the timer leaves the new panel alone.
    QPointer<sprMostraInfoGameMob> pannello = _sprInfoGame;
    singleShot(5000, this, [pannello] {
        if (pannello)
            pannello->setVisible(false);
    });
}

void MarvinoMob::_mettiAnnullaMossa() {
    // The box is the root of the whole control: the tap zone and the picture are its children and
    // the label is a child of the tap zone. Showing, hiding or moving the box is therefore enough
    // for all of them.
    auto* box = PubSettings::createBoxCustom(
        LayoutTavolo::wAnnullaApertura, LayoutTavolo::hAnnullaApertura, 10,
        ButtonOption::coloreCornice, ButtonOption::coloreLinea, ButtonOption::coloreAlto,
        ButtonOption::coloreBasso, ButtonOption::coloreBagliore);
    box->setParentItem(_terzoLev);
    auto* tap = new AreaTap(LayoutTavolo::wAnnullaApertura, LayoutTavolo::hAnnullaApertura, box);
    connect(tap, &AreaTap::clicked, this, [this] { _resetPrimoAttacco(); });
    tap->setZValue(1); // above the picture, so no tap lands on the picture
    // The label lies on the tap zone it names (a label lets taps through).
    auto* txt =
        new Quillfen_TextField(LayoutTavolo::wAnnullaApertura, 100, Utils::getFontSizeMedium(),
                               0xFFFFFF, QStringLiteral("center"), tap);
    txt->setText(QStringLiteral("Annulla apertura"));
    txt->fitText();
    // Centres the text in the height less 10: a text 40 high on the box of 200 lands at (200 - 10
    // - 40) / 2 = 75.
    txt->setPos(0, (LayoutTavolo::hAnnullaApertura - 10 - txt->textHeight()) / 2);
    if (Bitmap* img = Img_Man::get_annulla_mossa()) {
        // The picture goes under the text: one taller than the room left
        // there is shrunk, so it never covers the words.
        const double spazio =
            LayoutTavolo::hAnnullaApertura - 15 - (txt->y() + txt->textHeight()) - 5;
        // With that text, the room is 200 - 15 - (75 + 40) - 5 = 65, so a picture 100 high is
        // scaled by 0.65. Testing for a positive room first keeps a zero or negative ratio out of
        // the resize.
        if (spazio > 0 && img->height() > spazio) {
            Bitmap* piccola = Img_Man::resize(img, spazio / img->height());
            if (piccola != img)
                delete img;
            img = piccola;
        }
        img->setParentItem(box);
        img->setPos((LayoutTavolo::wAnnullaApertura - img->width()) / 2.0,
                    LayoutTavolo::hAnnullaApertura - img->height() - 15);
    }
    _btnResetGioca = box;
    _btnResetGioca->setVisible(false);
    _posizionaAnnullaMossa();
}

void MarvinoMob::_mettiLabels() {
    lblnumcarteMazzo = new Quillfen_TextField(55, 200, Utils::getFontSizeMedium(), 0xFFFFFF,
                                              QStringLiteral("left"), _secondoLev);
    // Has no text yet; mostracartacopertasetup() fills it with the count of covered cards and
    // shows it.
    lblnumcarteMazzo->setVisible(false);
    lblJolly = new Quillfen_TextField(400, 100, Utils::getFontSizeShort(), 0xFFFF00,
                                      QStringLiteral("left"), _secondoLev);
    lblJolly->setBold(true);
}

void MarvinoMob::_mettiBtnConfermaJolly() {
    btnConfJolly =
        new ButtonOption(LayoutTavolo::wConfermaJolly, MobSettings::dimMenuButton + 40,
                         QStringLiteral("Conferma Jolly"), Utils::getFontSizeMedium(), _secondoLev);
    btnConfJolly->setVisible(false);
    connect(btnConfJolly, &ButtonOption::click, this, [this] { _confermaJolly(); });
    _posizionaConfermaJolly();
}

void MarvinoMob::_mettiBottoniSpostaJolly() {
    // Half the height given to the confirm button, so an up and down pair is together as tall as
    // it: with a menu button of 80, the confirm button is 120 and each of these is 60.
    const double h = (MobSettings::dimMenuButton + 40) / 2.0;
    const int b = MobSettings::dimMenuButton;
    // Addresses of the member pointers, so the loop can store each new button in its member. The
    // row number is the area passed to _muoviJolly(): 0 own, 1 the opponent at two seats, 2 to 4
    // the opponents at four. All rows are built for either table type and start hidden.
    ButtonOption** coppie[5][2] = {{&btnSu, &btnGiu},
                                   {&btnSuAVV, &btnGiuAVV},
                                   {&btnSuAVV1, &btnGiuAVV1},
                                   {&btnSuAVV2, &btnGiuAVV2},
                                   {&btnSuAVV3, &btnGiuAVV3}};
    for (int area = 0; area < 5; ++area) {
        for (int verso = 0; verso < 2; ++verso) {
            auto* btn = new ButtonOption(
                b, h, verso == 0 ? QStringLiteral("J Su ↑") : QStringLiteral("J Giu ↓"),
                Utils::getFontSizeMedium(), _secondoLev);
            btn->setVisible(false);
            // Area and direction are captured by value, because the loop variables are gone when
            // the tap comes. The first column moves by -1, the second by +1.
            connect(btn, &ButtonOption::click, this,
                    [this, area, verso] { _muoviJolly(area, verso == 0 ? -1 : 1); });
            *coppie[area][verso] = btn;
        }
    }
    _posizionaSpostaJolly();
}

void MarvinoMob::_mettiBottoneOrdinaCarte() {
    const bool visibile = btnordina ? btnordina->isVisible() : false;
    delete btnordina;
    // The label names the order the next tap would give, not the current one: with "ordina per
    // valore" the hand is sorted by suit, and the button shows the numbers. setupmiecarte() reads
    // the label the same way, so both must change together.
    const bool valore = btnordinaLabel == QStringLiteral("ordina per valore");
    btnordina = _bottoneQuadrato(valore ? QStringLiteral("numeri") : QStringLiteral("semi"),
                                 valore ? &Img_Man::get_numeri : &Img_Man::get_semi,
                                 MobSettings::dimMenuButton, 10, _secondoLev);
    btnordina->setVisible(visibile);
    connect(btnordina, &ButtonOption::click, this, [this] { _eseguiOrdinamento(); });
    _posizionaOrdinaCarte();
}

void MarvinoMob::_mettiGestoriAttacchi() {
    // The second argument is the area's index: 1 for the own area, 2 for the opponent at two
    // seats, 2 to 4 for the opponents at four.
    gestoreAttacchiMIO = new gestoreAttacchi(tipopartita, 1, _secondoLev);
    if (tipopartita == 1) {
        gestoreAttacchiAVV = new gestoreAttacchi(tipopartita, 2, _secondoLev);
    } else {
        gestoreAttacchiAVV1 = new gestoreAttacchi(tipopartita, 2, _secondoLev);
        gestoreAttacchiAVV2 = new gestoreAttacchi(tipopartita, 3, _secondoLev);
        gestoreAttacchiAVV3 = new gestoreAttacchi(tipopartita, 4, _secondoLev);
    }
    for (gestoreAttacchi* a : aree()) {
        // Slots that exist by now are hooked directly, since a signal sent before the connection
        // is not heard. Those made later arrive through slotCreati.
        _agganciaSlot(a);
        connect(a, &gestoreAttacchi::slotCreati, this,
                [this](gestoreAttacchi* area) { _agganciaSlot(area); });
    }
    if (tipopartita == 1)
        _posizionaAttacchi1v1();
    else
        _posizionaAttacchi2v2();
}

void MarvinoMob::_agganciaSlot(gestoreAttacchi* area) {
    for (sprCombSeq* s : area->arraySprCombSeq) {
        // Whether a slot may be touched is left to the table through this callback, so the slot
        // needs no knowledge of the game. A slot that never passes through here neither asks the
        // table nor reports its taps to it.
        s->toccabile = [this](const sprCombSeq* slot) { return _slotToccabile(slot); };
        connect(s, &sprCombSeq::toccato, this, [this](sprCombSeq* slot) { _onTapSlot(slot); });
    }
}

QList<gestoreAttacchi*> MarvinoMob::aree() const {
    // The own area comes first and the others follow in index order, matching the corners listed
    // by LayoutTavolo::areeAttacchi(). The own area is added without a test, so the list is
    // meaningful only after _mettiGestoriAttacchi().
    QList<gestoreAttacchi*> out{gestoreAttacchiMIO};
    for (gestoreAttacchi* a :
         {gestoreAttacchiAVV, gestoreAttacchiAVV1, gestoreAttacchiAVV2, gestoreAttacchiAVV3}) {
        if (a)
            out.append(a);
    }
    return out;
}

QList<giocatoreSprMobOriz*> MarvinoMob::badgeAvversari() const {
    // At two seats the result holds both badges of the one opponent, whichever orientation is in
    // use, so a change applied to the list keeps the two alike.
    QList<giocatoreSprMobOriz*> out;
    for (giocatoreSprMobOriz* b :
         {avvSpr1v1Landscape, static_cast<giocatoreSprMobOriz*>(avvSpr1v1Portrait), avvSpravv12v2,
          avvSpravv22v2, avvSpravv32v2}) {
        if (b)
            out.append(b);
    }
    return out;
}

void MarvinoMob::_mettiSprMonteDegliScarti() {
    _sprMonteScarti = new sprMostraMonteScarti(_secondoLev);
    _posizionaSprMonteScarti();
}

void MarvinoMob::_initGioco() {
    matchidx = 1;
    // Has to exist before _creaSessione(), which hands this same map to the session. At four seats
    // it starts with keys 0 to 3 set to false; at two it stays empty.
    dGiocatoriFuori = std::make_shared<GiocatoriFuori>();
    if (tipopartita == 2) {
        for (int k = 0; k < 4; ++k)
            (*dGiocatoriFuori)[k] = false;
    }
    sgioco = _creaSessione(true);
    PubSettings::gid = gid;
    PubSettings::gtype = tipopartita;
    giocatori.clear();
    // One null entry for each player, so the list has its full length before any player is known.
    for (int i = 0; i < numgiocatori; ++i)
        giocatori.append(nullptr);

    myTimer = new Timer(timerper, 0, this);
    connect(myTimer, &Timer::tick, this, [this] { _eseguiStato(); });
    timerKeepAlive = new Timer(periodKAResync, 0, this);
    connect(timerKeepAlive, &Timer::tick, this, [this] { _keepAlive(); });

    _entraStato(Stato::acquisisciinfogame);
    // Called once directly so that the first keep-alive does not wait a whole period. The timer
    // starts only if the game is still open after that call.
    _keepAlive();
    if (timerKeepAlive && !_partitaFinita)
        timerKeepAlive->start();
}

gioco* MarvinoMob::_creaSessione(bool prima) {
    auto* g = new gioco(pid, serveraddress, miaposizione, gid, numgiocatori, tipomazzo, tipopartita,
                        dGiocatoriFuori, gDbUrl, _campionato.get());
    // Being a direct child of the table is how destroy() finds a session, including one that
    // sgioco no longer points to. The championship is passed as a raw pointer, so the table's
    // shared pointer must outlive the session.
    g->setParent(this);
    _ascoltaSessione(g, prima);
    return g;
}

void MarvinoMob::_ascoltaSessione(gioco* g, bool prima) {
    // The session is captured with the handler, so the table can tell which one answered even if
    // sgioco has moved on to another by then.
    g->addEventListener(giocoevents::KEEPALIVE_COMPLETE, this,
                        [this, g](const Event&) { _keepAliveComplete(g); });
    g->addEventListener(giocoevents::VITT_TAV_COMPLETE, this,
                        [this, g](const Event&) { _VTCompleteEvent(g); });
    g->addEventListener(giocoevents::SCONFITTA_DISC, this,
                        [this](const Event&) { _sconfittaDiscEvent(); });
    // Sessions after the first get just the three listeners above; those for resync and for
    // leaving the table are attached to the first session alone.
    if (!prima)
        return;
    g->addEventListener(giocoevents::RESYNC_USERS, this,
                        [this](const Event&) { _resyncUsersEvent(); });
    g->addEventListener(giocoevents::LEAVE_TABLE, this,
                        [this](const Event&) { _LTCompleteEvent(); });
    g->addEventListener(giocoevents::LEAVE_TABLE_FALLITO, this,
                        [this](const Event&) { _lasciaFallito(); });
    g->addEventListener(giocoevents::LASCIA_PARTITA_CAMP_VIETATO, this,
                        [this](const Event&) { _partitaCampNoLasciare(); });
    g->addEventListener(giocoevents::LASCIA_PARTITA_CAMP, this,
                        [this](const Event&) { _lasciaPartitaCamp(); });
    g->addEventListener(Tabevents::EXIT_GAME_CAMPIONATO, this,
                        [this](const Event&) { _esciGameCampionato(); });
}

// ------------------------------------------------------------------ destroy

void MarvinoMob::destroy() {
    if (m_distrutto)
        return;
    m_distrutto = true;
    _stopAllTimer();
    // The sessions go first: they own the cards on the layers.
    for (gioco* g : findChildren<gioco*>(Qt::FindDirectChildrenOnly)) {
        // Listeners go before the delete, so nothing the session sends while it is being destroyed
        // can call back into the table.
        g->removeAllEventListeners();
        delete g;
    }
    sgioco = nullptr;
    giocatori.clear();
    // The pointer is guarded, so an already deleted badge does no harm here. If the badge still
    // hangs on the panel, its destructor detaches it, and the layer's later deletion does not meet
    // it again.
    delete mioSpr.data(); // not on a layer while the info panel is rebuilt
    for (const QPointer<QGraphicsObject>& lev : oggettiaggiunti) {
        if (!lev)
            continue;
        lev->setVisible(false);
        // Clearing the parent makes the layer a top-level item of the scene, so it must also be
        // removed from there. It is out of sight at once, although its deletion waits for the
        // event loop.
        lev->setParentItem(nullptr);
        if (lev->scene())
            lev->scene()->removeItem(lev);
        // A tap of the table's own controls may be the event being handled.
        lev->deleteLater();
    }
    oggettiaggiunti.clear();
    _primoLev = _secondoLev = _terzoLev = nullptr;
    // The parent layer belongs to the caller: the table forgets it and does not delete it.
    m_parent = nullptr;
}

// ------------------------------------------------------ the dealt state

void MarvinoMob::_chiudiAttendiUser() {
    // Clearing the flag turns pulsanteEsci() back to _exitb and stops _mettiAttendiUser() from
    // building the form again. The form is hidden, not deleted, so a repeated call is harmless.
    _isAttendiUserOpen = false;
    if (_exitb)
        _exitb->setEnabled(true);
    if (_fromAttendiUser)
        _fromAttendiUser->hide();
}

void MarvinoMob::setupcartesultavolo(bool) {
    if (!sgioco || !sgioco->mazzopartita)
        return;
    if (_fromAttendiUser)
        _chiudiAttendiUser();
    setupmiecarte();
    mostracartacopertasetup();
    const mazzo& m = *sgioco->mazzopartita;
    using RegoleTavolo::testoCarteInMano;
    if (tipopartita == 1) {
        // Both badges of the opponent receive the count, each in its own wording, so either can be
        // shown after a rotation without a refresh.
        const int n = int(m.davvcarte.size());
        avvSpr1v1Landscape->showmessaggio(testoCarteInMano(2, 1, n, false));
        avvSpr1v1Portrait->showmessaggio(testoCarteInMano(2, 1, n, true));
    } else {
        avvSpravv12v2->showmessaggio(testoCarteInMano(4, 1, int(m.davv1carte.size()), true));
        avvSpravv22v2->showmessaggio(testoCarteInMano(4, 2, int(m.davv2carte.size()), true));
        avvSpravv32v2->showmessaggio(testoCarteInMano(4, 3, int(m.davv3carte.size()), true));
    }
}

namespace {
int numeroDi(const carta* c) {
    // QString::toInt() gives 0 for text that is not a number, so such a card sorts before those
    // numbered from 1 up.
    return c->numero.toInt();
}
} // namespace

void MarvinoMob::setupmiecarte(bool afterPresa) {
    if (!sgioco || !sgioco->mazzopartita)
        return;
    // A copy of the values: sorting it changes the places on the table, not the session's own
    // hand.
    ListaCarte carte = sgioco->mazzopartita->dmiecarte.values();
    const bool perSeme = btnordinaLabel == QStringLiteral("ordina per valore");
    // Cards equal in both keys (the two packs' copies) keep a fixed order by
    // name, so a relayout never swaps them.
    std::stable_sort(carte.begin(), carte.end(), [perSeme](const carta* a, const carta* b) {
        const int sa = a->semenumeric;
        const int sb = b->semenumeric;
        const int na = numeroDi(a);
        const int nb = numeroDi(b);
        // The chosen key decides first and the other one breaks ties. By suit, a 9 of suit 1 comes
        // before a 3 of suit 2; by value, the 3 comes first.
        if (perSeme ? sa != sb : na != nb)
            return perSeme ? sa < sb : na < nb;
        if (perSeme ? na != nb : sa != sb)
            return perSeme ? na < nb : sa < sb;
        return a->nome < b->nome;
    });
    for (int i = 0; i < carte.size(); ++i)
        mostramiacartasetup(carte[i], i);
    // The highlight needs the last drawn card to be still in the hand; one already played is left
    // as it is.
    if (afterPresa && sgioco->ultimaCartapresa &&
        sgioco->mazzopartita->dmiecarte.contains(sgioco->ultimaCartapresa->nome)) {
        QPointer<carta> presa = sgioco->ultimaCartapresa;
        QPointer<gioco> sessione = sgioco;
        presa->sethighlightsizeOrange(8);
        // Within the three seconds the card or its session may be deleted. Either pointer is then
        // null and the size is not touched.
        singleShot(3000, this, [presa, sessione] {
            if (presa && sessione)
                presa->setnormalsize();
        });
    }
}

void MarvinoMob::mostramiacartasetup(carta* c, int index) {
    // Read before the card is moved, because the steps below may clear the flag.
    const bool selezionata = c->selected;
    if (c->parentItem() != _secondoLev)
        c->setParentItem(_secondoLev);
    // A null rectangle switches clipping off, so a card that was clipped elsewhere shows whole in
    // the hand.
    c->setScrollRect(QRectF());
    _posizionaMiaSingolaCarta(c, index);
    c->setVisible(true);
    // Each card lies over the one before it, and the whole hand starts above the covered deck at
    // 5.
    c->setZValue(10 + index);
    // A relayout keeps the selection: the raised card and its mark agree
    // with the selection list and the count.
    if (selezionata && !c->selected)
        c->setselected();
}

int MarvinoMob::_contaMieCarte() const {
    return sgioco && sgioco->mazzopartita ? int(sgioco->mazzopartita->dmiecarte.size()) : 0;
}

void MarvinoMob::mostracartacopertasetup() {
    if (!sgioco || !sgioco->mazzopartita)
        return;
    mazzo& m = *sgioco->mazzopartita;
    if (carta* dorso = m.mazzocartecop) {
        if (dorso->parentItem() != _secondoLev)
            dorso->setParentItem(_secondoLev);
        _posizionaCartaMazzo();
        dorso->setVisible(true);
        dorso->setZValue(5);
    }
    lblnumcarteMazzo->setText(QString::number(m.getNumCarteCoperte()));
    lblnumcarteMazzo->fitText(1);
    lblnumcarteMazzo->setVisible(true);
    _posizionaLabels();
}

void MarvinoMob::mostramontescartisetup(bool mostra) {
    if (!sgioco || !sgioco->mazzopartita)
        return;
    // Refreshes montescartix and montescartiy, which the loop reads for each card.
    _calcolaCoordinateScarti();
    int z = 5;
    for (const auto& e : sgioco->mazzopartita->dmontedegliscarti) {
        carta* c = e.second;
        c->setVisible(mostra);
        if (!mostra)
            continue;
        if (c->parentItem() != _secondoLev)
            c->setParentItem(_secondoLev);
        c->setScrollRect(QRectF());
        c->setPos(montescartix, montescartiy);
        c->resizeCarta(MobSettings::realCartaH);
        // The first card gets 6, just above the covered deck, and each later one lies on top of
        // the one before, so the last entry is the visible top of the pile.
        c->setZValue(++z);
    }
}

void MarvinoMob::setgiocatorisprite() {
    if (!sgioco)
        return;
    if (tipopartita == 1) {
        // At two seats one comparison settles both sides: whichever player is not on turn loses
        // the highlight in the same pass.
        const bool mio = sgioco->giocatoredimano == miaposizione;
        if (mio)
            mioSpr->starthighlight();
        else
            mioSpr->stophighligth();
        for (giocatoreSprMobOriz* b : badgeAvversari()) {
            if (mio)
                b->stophighligth();
            else
                b->starthighlight();
        }
        return;
    }
    // Four seats: the first player still in from the dealer on, downward in
    // the order of play, up to me; the same player ismioturno derives.
    int primo = 0;
    for (int k = 0; k < 4; ++k) {
        // Counting down wraps from 1 to 4. With dealer 2 the seats tried are 2, 1, 4, 3: at k = 2
        // the result 0 becomes 4. If seat 2 is out, seat 1 is taken.
        int posto = sgioco->dealer - k;
        while (posto < 1)
            posto += 4;
        if (!fuori(posto)) {
            primo = posto;
            break;
        }
    }
    // Still 0 when all four seats are out; the highlight then falls on the own badge, with offset
    // 0.
    if (primo == 0)
        primo = miaposizione;
    const int offPrimo = offsetDi(primo);
    for (int off = 1; off <= 3; ++off) {
        // Badges of players who are out are skipped altogether, so their look stays as it was set
        // elsewhere.
        if (fuori(postoDi(off)))
            continue;
        for (giocatoreSprMobOriz* b : badgeDelPosto(postoDi(off))) {
            if (off == offPrimo)
                b->starthighlight();
            else
                b->stophighligth();
        }
    }
    if (offPrimo == 0)
        mioSpr->starthighlight();
    else
        mioSpr->stophighligth();
}
