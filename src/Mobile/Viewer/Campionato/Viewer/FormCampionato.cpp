/*
 * Runs the championship home screen and what opens from it: the detail, the Palmares list, the
 * rules popup and the game table. Screens are made when first needed and then hidden and shown,
 * except the table, which lives for one game. An entry request, visible or silent, ends in
 * _rispostaEntrata, which creates or updates the detail. A timer asks whether the championship has
 * ended, and the end of a game triggers a refresh of the detail's labels.
 * MobSettings::tab_selected is set along with these moves, and the timer reads it to stay quiet
 * during a game.
 */
#include "Mobile/Viewer/Campionato/Viewer/FormCampionato.h"

#include "Events/Tabevents.h"
#include "Media/Img_Man.h"
#include "Mobile/Enum/E_Platform.h"
#include "Mobile/Enum/E_TAB.h"
#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/Campionato/Entity/Campionato.h"
#include "Mobile/Viewer/Campionato/Entity/RegoleCampionato.h"
#include "Mobile/Viewer/Campionato/Viewer/CampionatoDettaglio.h"
#include "Mobile/Viewer/Campionato/Viewer/CampionatoHistory.h"
#include "Mobile/Viewer/Campionato/Viewer/CornicheCampionato.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LightBox.h"
#include "Mobile/Viewer/MarvinoMob.h"
#include "Mobile/Viewer/MobMain.h"
#include "Mobile/Viewer/Strato.h"
#include "Platform/FormCodec.h"
#include "Platform/ServerChannel.h"
#include "Platform/Sound.h"
#include "Platform/Timer.h"
#include "Utils/PubSettings.h"
#include "Utils/ServerRequest.h"
#include "Utils/Utils.h"

#include <limits>

using CornicheCampionato::traccia;

namespace {
const QString kSuonoMuto = QStringLiteral("backsoundCamp");
} // namespace

FormCampionato::FormCampionato(MobMain* mainMenu, std::shared_ptr<Campionato> championship)
    : _mobmain(mainMenu), _campionato(std::move(championship)),
      _timerCampTerminato(new Timer(periodoFineMs, 0, this)), m_inferiore(new Strato(this)),
      m_superiore(new Strato(this)), m_stratoPartita(new Strato(this)),
      m_canaleEntrata(new ServerChannel(this)), m_canaleSilenziosa(new ServerChannel(this)),
      m_canaleFine(new ServerChannel(this)), m_canaleRefresh(new ServerChannel(this)) {
    setFlag(ItemHasNoContents);
    // Needed before _costruisci, which uses B as the height of the title bar and the start of the
    // text: a stage 700 high gives 100.
    B = int(MobSettings::stageH / 7);
    _costruisci();
    connect(_timerCampTerminato, &Timer::tick, this, &FormCampionato::_pollFine);
    _timerCampTerminato->start();
}

FormCampionato::~FormCampionato() {
    // destroy comes before the deletion, the same order _fineGioco keeps.
    if (_partitaCamp)
        _partitaCamp->destroy();
    delete _partitaCamp;
}

AreaTap* FormCampionato::pulsanteIndietro() const {
    return _barra->zonaIndietro();
}

AreaTap* FormCampionato::pulsanteInfo() const {
    return _barra->zonaInfo();
}

// Replaces the home's own pieces as a whole, for the first layout as well as for a new stage size
// or championship. The order matters: the text is measured first, and the buttons share the height
// it leaves. Pointers to the old bar, text or buttons, including the tap zones the accessors
// return, are invalid afterwards.
void FormCampionato::_costruisci() {
    const double W = MobSettings::stageW;
    const double H = MobSettings::stageH;
    delete _sfondo;
    delete _barra;
    delete _txtInfo;
    delete _btnEntra;
    delete _btnPalmares;

    _sfondo = new SfondoCamp(m_inferiore);
    _sfondo->setSize(W, H);
    _sfondo->setZValue(-1);

    const int grande = Utils::getFontSizeBig();
    _txtInfo = new Quillfen_TextField(std::max(1, int(W - 25)), int(H), grande, 0xFFFFFF,
                                      QStringLiteral("justify"), m_inferiore);
    _txtInfo->setText(RegoleCampionato::testoInfo(_campionato.get()));
    // The field is made as high as the stage so that the text can be measured, then cut to the
    // text's height. The buttons are placed from its lower edge and would otherwise have no room.
    _txtInfo->setFieldSize(std::max(1, int(W - 25)), int(_txtInfo->textHeight()) + 2);
    _txtInfo->setPos(12, B + m_gap);

    _barra = new BarraTitoloCamp(MobLocalization::L_CAMPIONATO, m_inferiore);
    _barra->posiziona(W, B, grande);
    connect(_barra, &BarraTitoloCamp::indietro, this, [this] {
        traccia(QStringLiteral("torna_indietro_da_hp_camp"));
        if (_mobmain)
            _mobmain->chiudiFormCampionato();
    });
    connect(_barra, &BarraTitoloCamp::info, this, &FormCampionato::_onInfo);

    const double V = W > H ? 15 : 25;
    m_gap = V;
    const double fineTesto = _txtInfo->y() + _txtInfo->height();
    // Three gaps are set aside: above, between and below the buttons. On a portrait stage 700
    // high, with the text ending at 300 and a banner of 50, h is (700 - 300 - 50 - 75) / 2 = 137
    // after rounding down. A long text can use up the room, so h is kept at 1 or more.
    const int h =
        std::max(1, int((H - fineTesto - CornicheCampionato::altezzaBanner() - 3 * V) / 2));
    const int w = std::max(1, int(W - 50));

    _btnEntra = new ButtonOption(w, h, MobLocalization::L_ENTRA_CAMP, grande, m_inferiore);
    _btnEntra->setImg(CornicheCampionato::ridotta(Img_Man::get_podium(), h));
    _btnEntra->resize(w, h);
    _btnEntra->setPos(25, fineTesto + V);
    // Without a championship there is nothing to enter, but Palmares stays available.
    _btnEntra->setVisible(_campionato != nullptr);
    connect(_btnEntra, &ButtonOption::click, this, &FormCampionato::_onEntra);

    _btnPalmares =
        new ButtonOption(w, h, QStringLiteral("Palmares"), Utils::getFontSizeMedium(), m_inferiore);
    // Clear of the label band at the bottom, on short buttons too.
    const double banda =
        _btnPalmares->labelField()->textHeight() + ButtonOption::offset_y_label_bottom;
    // The label decides the size once its band is higher than 10: with h = 100, a band of 30 gives
    // 40, while a band of 8 gives the fixed limit of 80.
    _btnPalmares->setImg(
        CornicheCampionato::ridotta(Img_Man::get_classifica(), std::min(h - 20.0, h - 2 * banda)));
    _btnPalmares->setPos(25, fineTesto + V + h + V);
    connect(_btnPalmares, &ButtonOption::click, this, &FormCampionato::_onPalmares);
}

// Accepts null, which means that no championship is running: the layout is rebuilt without the
// enter button, and entry replies still on their way open nothing. A detail screen that already
// exists receives the new championship with the next accepted entry reply.
void FormCampionato::aggiornaCampionato(std::shared_ptr<Campionato> championship) {
    _campionato = std::move(championship);
    ++m_aggiornamenti;
    OrientationChange();
}

void FormCampionato::OrientationChange() {
    B = int(MobSettings::stageH / 7);
    if (_campionatiHistory)
        _campionatiHistory->orientationChange();
    MobSettings::tab_selected = E_TAB::E_CAMPIONATO_HP;
    _costruisci();
    if (_popupInfoCamp)
        _popupInfoCamp->riposiziona();
    if (_dettaglioCamp) {
        _dettaglioCamp->setZValue(1);
        _dettaglioCamp->OrientationChange();
    }
    if (_sprAttesaIscrizione) {
        // A wait box on screen goes; the pending reply is still handled.
        delete _sprAttesaIscrizione;
        // _runningEntraCamp is left as it is, so the enter button stays locked until the reply or
        // the failure arrives. Those handlers hide whichever box the member then points to, hence
        // the immediate replacement.
        _sprAttesaIscrizione = new LightBox(false, false, nullptr, QString(),
                                            MobLocalization::L_ATTENDI_CARICAMENTO_CAMP, 26, false,
                                            QString(), m_inferiore);
        _sprAttesaIscrizione->setZValue(2);
    }
    if (_partitaCamp)
        _partitaCamp->onStage_OrientationChange();
}

void FormCampionato::_onInfo() {
    traccia(QStringLiteral("info_da_hp_camp"));
    // The popup is made at the first tap and reused. Without a championship its hours are 0 and 0.
    if (!_popupInfoCamp)
        _popupInfoCamp = _campionato ? new PopupInfoCamp(_campionato->starthour1(),
                                                         _campionato->starthour2(), m_superiore)
                                     : new PopupInfoCamp(0, 0, m_superiore);
    // Z values rank only siblings: in m_superiore this puts the popup above the Palmares list,
    // which has 1.
    _popupInfoCamp->setZValue(2);
    _popupInfoCamp->show();
}

void FormCampionato::_onEntra() {
    // Further taps are dropped while a visible entry is under way; every path that ends the entry
    // must clear this flag, or the button would stay dead.
    if (_runningEntraCamp)
        return;
    _runningEntraCamp = true;
    traccia(QStringLiteral("entra_da_menù_camp"));
    if (!_sprAttesaIscrizione) {
        _sprAttesaIscrizione = new LightBox(false, false, nullptr, QString(),
                                            MobLocalization::L_ATTENDI_CARICAMENTO_CAMP, 26, false,
                                            QString(), m_inferiore);
        _sprAttesaIscrizione->setZValue(2);
    }
    _sprAttesaIscrizione->show();
    _postEntrata(false);
}

// A foreground call takes the same path as the button, with wait box and lock. A background call
// touches neither and does nothing without a championship.
void FormCampionato::backgroundEntraCamp(bool isBackGround) {
    if (!isBackGround) {
        _onEntra();
        return;
    }
    if (!_campionato)
        return;
    _postEntrata(true);
}

void FormCampionato::_postEntrata(bool silenziosa) {
    // Only a visible entry can arrive here without a championship, as backgroundEntraCamp has
    // already returned. No request goes out, so no reply would remove the wait box and the lock;
    // that has to happen now.
    if (!_campionato) {
        _fineEntrataVisibile();
        return;
    }
    FormVars vars;
    vars.add(QStringLiteral("PLAYERID"), PubSettings::pid)
        .add(QStringLiteral("CAMPID"), Utils::numberText(_campionato->idCamp()))
        .add(QStringLiteral("pname"), PubSettings::userIdName);
    // The silent flag chooses the channel and travels with both handlers, so a silent reply cannot
    // release the lock of a visible entry in progress.
    ServerChannel& canale = silenziosa ? *m_canaleSilenziosa : *m_canaleEntrata;
    ServerRequest::postMain(
        canale, ServerRequest::Kind::Sp, QStringLiteral("entraCamp"), vars,
        [this, silenziosa](const QByteArray& body) { _rispostaEntrata(body, silenziosa); },
        [this, silenziosa](const ServerError&) {
            // A failed silent entry leaves everything as it was.
            if (!silenziosa)
                _fineEntrataVisibile();
        });
}

void FormCampionato::_fineEntrataVisibile() {
    if (_sprAttesaIscrizione)
        _sprAttesaIscrizione->hide();
    _runningEntraCamp = false;
}

void FormCampionato::_rispostaEntrata(const QByteArray& body, bool silenziosa) {
    if (!silenziosa && _sprAttesaIscrizione)
        _sprAttesaIscrizione->hide();
    // A body that cannot be decoded and a reply that leggiEntrata rejects both leave dati empty.
    // The screen then stays where it is, and a visible entry still gives up its lock at the end.
    const auto vars = FormCodec::decode(body);
    const auto dati = vars ? RegoleCampionato::leggiEntrata(*vars) : std::nullopt;
    // A reply that comes after the championship went away opens nothing.
    if (dati && _campionato) {
        if (!_dettaglioCamp) {
            if (silenziosa) {
                // Only the detail screen posts a silent entry, so it exists.
            } else {
                _dettaglioCamp = new CampionatoDettaglio(this, _campionato, dati->points,
                                                         dati->numgames, dati->numg, m_inferiore);
                _dettaglioCamp->setZValue(1);
            }
        } else {
            // The existing screen is updated in place, so later entries do not build a second one.
            _dettaglioCamp->aggiornaCampionato(_campionato, dati->points, dati->numgames,
                                               dati->numg);
        }
        // A silent entry renews the figures only; it neither brings the detail forward nor changes
        // the selected tab.
        if (!silenziosa && _dettaglioCamp) {
            MobSettings::tab_selected = E_TAB::E_CAMPIONATO_DETT;
            _dettaglioCamp->setVisible(true);
        }
    }
    if (!silenziosa)
        _runningEntraCamp = false;
}

// Runs at each tick but asks the server only when the answer can matter: not while a game tab is
// selected, nor before a detail exists, nor without a championship. Once the championship is
// marked as ended, the check on isTerminato stops further requests for it.
void FormCampionato::_pollFine() {
    const int tab = MobSettings::tab_selected;
    if (tab == E_TAB::E_CAMPO_GIOCO || tab == E_TAB::E_CAMPO_GIOCO_CAMP || !_dettaglioCamp ||
        !_campionato || _campionato->isTerminato())
        return;
    FormVars vars;
    vars.add(QStringLiteral("CAMPID"), Utils::numberText(_campionato->idCamp()));
    // The copy keeps the championship alive until the reply and records which one was asked about.
    // If the home has moved on to another meanwhile, the old one is still marked as ended, but the
    // detail is not told.
    const std::shared_ptr<Campionato> chiesto = _campionato;
    ServerRequest::postMain(
        *m_canaleFine, ServerRequest::Kind::Sp, QStringLiteral("getCampTerminato"), vars,
        [this, chiesto](const QByteArray& body) {
            const auto vars = FormCodec::decode(body);
            if (!vars || !RegoleCampionato::campionatoTerminato(*vars))
                return;
            chiesto->setIsTerminato(true);
            if (_dettaglioCamp && chiesto == _campionato)
                _dettaglioCamp->setTerminato(chiesto);
        },
        // The next tick asks again; the visible entry is not this poll's business.
        [](const ServerError&) {});
}

void FormCampionato::_onPalmares() {
    traccia(QStringLiteral("Palmares"));
    if (!_campionatiHistory) {
        _campionatiHistory = new CampionatoHistory(this, m_superiore);
        _campionatiHistory->setZValue(1);
    }
    MobSettings::tab_selected = E_TAB::E_CAMPIONATO_HISTORY;
    // Asked for at each opening, not just the first, so that a championship finished since then
    // can appear in the list.
    _campionatiHistory->caricaHistory();
    _campionatiHistory->setVisible(true);
}

void FormCampionato::chiudiDettaglioCamp() {
    MobSettings::tab_selected = E_TAB::E_CAMPIONATO_HP;
    // The screen is only hidden, so the next entry finds it and updates it.
    if (_dettaglioCamp)
        _dettaglioCamp->setVisible(false);
}

void FormCampionato::chiudiCampionatiHistory() {
    MobSettings::tab_selected = E_TAB::E_CAMPIONATO_HP;
    if (_campionatiHistory)
        _campionatiHistory->setVisible(false);
}

void FormCampionato::chiudiCampionatoLadderRun() {
    if (_dettaglioCamp)
        _dettaglioCamp->chiudiClassificaCampionatoParziale();
}

void FormCampionato::chiediAbbandonoGameCamp() {
    if (_partitaCamp)
        _partitaCamp->onexitgame();
}

void FormCampionato::gameCampionatoCreated(const QString&, const QString&, const Tabevents& te) {
    if (MobSettings::platform == E_Platform::E_ANDROID && !m_suonoAvviato) {
        // The flag limits this to one start in the life of the form, however many tables are
        // opened.
        m_suonoAvviato = true;
        SoundBackend& suono = SoundBackend::current();
        suono.load(kSuonoMuto, QUrl(QStringLiteral("qrc:/media/backsound.mp3")));
        suono.play(kSuonoMuto, std::numeric_limits<int>::max(), 0.0);
    }
    if (_partitaCamp)
        return; // one championship table at a time
    _partitaCamp = new MarvinoMob(m_stratoPartita, QString(), te, _campionato);
    // The table announces its own end with this event; _fineGioco then takes it down and returns
    // to the detail.
    _partitaCamp->addEventListener(Tabevents::EXIT_GAME_CAMPIONATO, this,
                                   [this](const Event&) { _fineGioco(); });
    MobSettings::tab_selected = E_TAB::E_CAMPO_GIOCO_CAMP;
}

void FormCampionato::_fineGioco() {
    // A repeated exit event finds the pointer already cleared and changes nothing.
    if (!_partitaCamp)
        return;
    if (_mobmain) {
        // The answer may come after the form has been deleted, so the callback holds a QPointer,
        // which turns null in that case. The bool is ignored: the controls are enabled whatever
        // the result.
        _mobmain->checkIntersitialAvail([self = QPointer<FormCampionato>(this)](bool) {
            if (self && self->_dettaglioCamp)
                self->_dettaglioCamp->abilitacontrolli(true);
        });
    } else if (_dettaglioCamp) {
        _dettaglioCamp->abilitacontrolli(true);
    }
    // The exit event is being dispatched by the table: it goes later.
    MarvinoMob* tavolo = _partitaCamp;
    // Cleared before destroy, so that an exit event raised during the teardown would return at the
    // check above. It also lets gameCampionatoCreated accept the next table at once, without
    // waiting for the deferred deletion.
    _partitaCamp = nullptr;
    tavolo->destroy();
    tavolo->deleteLater();
    MobSettings::tab_selected = E_TAB::E_CAMPIONATO_DETT;
    _refreshDopoGioco();
}

// Fetches the player's figures after a game and writes them into the two labels, without a wait
// box or a lock. On a failure or an unreadable reply the labels keep their earlier values.
void FormCampionato::_refreshDopoGioco() {
    if (!_campionato)
        return;
    FormVars vars;
    vars.add(QStringLiteral("PLAYERID"), PubSettings::pid)
        .add(QStringLiteral("CAMPID"), Utils::numberText(_campionato->idCamp()));
    ServerRequest::postMain(
        *m_canaleRefresh, ServerRequest::Kind::Sp, QStringLiteral("refreshUserInfoCamp"), vars,
        [this](const QByteArray& body) {
            const auto vars = FormCodec::decode(body);
            const auto dati = vars ? RegoleCampionato::leggiRefresh(*vars) : std::nullopt;
            if (!dati || !_dettaglioCamp)
                return;
            _dettaglioCamp->_setLabelPartiteRimanenti(dati->numgames);
            _dettaglioCamp->_setLabelPoints(dati->points);
        },
        [](const ServerError&) {});
}
