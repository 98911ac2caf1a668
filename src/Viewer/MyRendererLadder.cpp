/*
 * Draws a ladder cell chosen by column index: column 1 shows picture and name on a coloured
 * ground, column 6 shows the vote with its stars, and other columns stay empty. Setting the list
 * data deletes the old children and draws the cell again from the row data. The star row and the
 * picture with name are free functions, since the votes popup draws the same pieces. Star counts
 * are cut to what the cell's width can hold.
 */
#include "Viewer/MyRendererLadder.h"

#include "Locale/localization.h"
#include "Media/Img_Man.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"
#include "Utils/Utils.h"
#include "Viewer/AdattaTesto.h"
#include "Viewer/CaricatoreImmagine.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QPen>
#include <cmath>

namespace {
constexpr double kFoto = 75;
constexpr double kPassoStelle = 20;
constexpr double kStella = 18;
constexpr uint kTestoVoto = 0x333366;

// Whole units of the vote: 7.8 gives 7, and a vote below 1 or one that is not a number gives 0.
// The cap of 1000 comes before the conversion, as a double too large for int has no defined
// result.
int unitaDelVoto(const QString& vote) {
    const double v = Utils::numberOf(vote);
    return std::isnan(v) || v < 1 ? 0 : int(std::floor(std::min(v, 1000.0)));
}
} // namespace

void disegnaStelle(QGraphicsItem* parent, int n, double x0, double y) {
    for (int i = 1; i <= n; ++i) {
        Bitmap* stella = Img_Man::get_star();
        stella->setParentItem(parent);
        stella->setAcceptedMouseButtons(Qt::NoButton);
        stella->setPos(x0 + kPassoStelle * (i - 1), y);
    }
}

// The picture and the label become children of parent, which then owns them. The pointer icona is
// optional and receives the picture item; the label is returned.
Quillfen_TextField* fotoENome(QGraphicsItem* parent, const QString& foto, const QString& nome,
                              QSizeF misura, int fontSize, uint colore,
                              CaricatoreImmagine** icona) {
    auto* img = new CaricatoreImmagine(kFoto, foto, parent);
    img->setPos(2, (misura.height() - kFoto) / 2);
    if (icona)
        *icona = img;
    // The label gets what the picture leaves: 119 pixels in a cell 200 wide, and at least 10 in a
    // very narrow one.
    const double w = std::max(10.0, misura.width() - kFoto - 6);
    const double h = misura.height() - 4;
    const int size = AdattaTesto::dimensione(nome, w, h, fontSize, 10);
    auto* t = new Quillfen_TextField(int(w), int(h), size, colore, QStringLiteral("left"), parent);
    // A name too long even at the smallest size is cut with an ellipsis.
    t->setText(nome);
    if (t->textHeight() > h - 2)
        t->setText(AdattaTesto::accorciato(nome, w, size));
    t->setPos(kFoto + 4, (misura.height() - t->textHeight()) / 2 - 2);
    return t;
}

MyRendererLadder::MyRendererLadder(QSizeF misura, int fontSize, uint colore, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_misura(misura), m_fontSize(fontSize), m_colore(colore) {
    setAcceptedMouseButtons(Qt::NoButton);
}

void MyRendererLadder::setListData(ListData listData) {
    m_listData = listData;
    // Draws at once from what m_data holds at this moment.
    disegna();
}

int MyRendererLadder::stelleCheEntrano(double vote, double w, double x0) {
    if (std::isnan(vote) || vote < 1)
        return 0;
    // One star needs 18 pixels and each further one 20. In a width of 200 from x 30 that is
    // floor(152 / 20) + 1, so 8 stars. A cell too narrow for one gives zero or less, which the
    // outer max turns into 0.
    const int posto = int(std::floor((w - x0 - kStella) / kPassoStelle)) + 1;
    return std::max(0, std::min(int(std::floor(std::min(vote, 1000.0))), posto));
}

void MyRendererLadder::disegna() {
    // childItems returns a copy of the list, so deleting the children while looping over it is
    // fine.
    for (QGraphicsItem* c : childItems())
        delete c;
    // These pointed at children just deleted and would dangle if the new column does not set them.
    m_icona = nullptr;
    m_etichetta = nullptr;
    m_stelle = 0;
    m_evidenziata = false;
    if (m_listData.columnIndex == 1)
        disegnaNome();
    else if (m_listData.columnIndex == 6)
        disegnaVoto();
}

void MyRendererLadder::disegnaNome() {
    // The word null anywhere in the profile address selects the ground for players without a
    // profile.
    m_coloreFondo = m_data.value(LadderDati::PROFILE_URL).contains(QLatin1String("null"))
                        ? fondoSenzaProfilo
                        : fondoConProfilo;
    auto* fondo = new QGraphicsRectItem(0, 0, m_misura.width(), 80, this);
    fondo->setBrush(QColor::fromRgb(m_coloreFondo));
    fondo->setPen(Qt::NoPen);
    fondo->setAcceptedMouseButtons(Qt::NoButton);
    m_etichetta = fotoENome(this, m_data.value(LadderDati::PICTURE), m_data.value(LadderDati::Nome),
                            m_misura, m_fontSize, m_colore, &m_icona);
}

void MyRendererLadder::disegnaVoto() {
    const double w = m_misura.width();
    auto* box = PubSettings::createBox(w - 2, 78, 0, 0, 0xFFFFFF, 0xCCFF99, 1, 1, 2);
    box->setParentItem(this);
    box->setPos(1, 1);
    const QString voto = m_data.value(LadderDati::vote);
    // With no vote, or a vote of 0, the cell keeps just the plain box, and the label stays null.
    if (!m_data.contains(LadderDati::vote) || voto == QLatin1String("0"))
        return;
    const bool mia = m_data.value(LadderDati::IDUSER) == PubSettings::pid;
    // A vote such as 0.5 earns no star yet still counts as positive through the second test.
    const bool positivo = unitaDelVoto(voto) > 0 || Utils::numberOf(voto) > 0;
    const bool invito = mia && positivo;
    if (invito) {
        // This box is added after the plain one, so it covers it, and the stars and label added
        // later lie on top of both.
        auto* evidenza =
            PubSettings::createBox(w - 2, 78, 0, 0, 0xFFFFFF, PubSettings::colorVediVoti, 1, 1, 2);
        evidenza->setParentItem(this);
        evidenza->setPos(1, 1);
        m_evidenziata = true;
    }
    const double x0 = 30;
    const double yStelle = invito ? 44 : 30;
    m_stelle = stelleCheEntrano(Utils::numberOf(voto), w, x0);
    disegnaStelle(this, m_stelle, x0, yStelle);

    // Beside the stars on the other rows, over them on the own row.
    const double tw = invito ? std::max(10.0, std::min(250.0, w - 14)) : x0 - 4;
    const double th = invito ? 36 : 30;
    const QString testo = invito ? voto + QLatin1Char(' ') + localization::L_VediVoti : voto;
    const int size = AdattaTesto::dimensione(testo, tw, th, 13, 8, true);
    m_etichetta =
        new Quillfen_TextField(int(tw), int(th), size, kTestoVoto, QStringLiteral("left"), this);
    // Escaped because the field reads this as HTML, and a < or & in the text would be taken for
    // markup.
    m_etichetta->setHtmlText(QStringLiteral("<b>%1</b>").arg(testo.toHtmlEscaped()));
    // Without the invitation the number is centred on the star row: a label 20 high lands at y 27.
    m_etichetta->setPos(invito ? 6 : 2,
                        invito ? 6 : yStelle + (kStella - m_etichetta->textHeight()) / 2 - 2);
}
