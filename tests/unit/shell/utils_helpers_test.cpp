// Shared helpers: text sizes, relative seats, championship dates, card
// collections, numbers from the server, the log line and the rotation relay.
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/MobUtils/OrientationMan.h"
#include "Platform/Stage.h"
#include "Utils/Utils.h"

#include <QHash>
#include <QMap>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The shorter side alone picks the row, and a row's limit belongs to it: 480 still gives 22 and
// 36, while 481 already gives 28 and 42. Turning the screen changes nothing, and 200x2000 gets the
// smallest row however long its other side is.
TEST(FontSizes, FirstRowOfTheShorterSide) {
    struct Case {
        double w, h;
        int medium, big, shortSize;
    };
    const Case cases[] = {
        {320, 480, 16, 18, 15},  {480, 320, 16, 18, 15},  {480, 800, 22, 36, 15},
        {800, 480, 22, 36, 15},  {481, 800, 28, 42, 18},  {600, 1024, 28, 42, 18},
        {1024, 600, 28, 42, 18}, {800, 960, 32, 46, 22},  {960, 800, 32, 46, 22},
        {900, 960, 44, 54, 28},  {720, 1280, 32, 46, 22}, {1080, 1920, 44, 54, 28},
        {200, 2000, 16, 18, 15},
    };
    // The stage size is static and shared with the other tests of the program, so it is saved here
    // and put back after the loop. The loop uses EXPECT rather than ASSERT, because a fatal check
    // would return early and skip the restore.
    const double w0 = MobSettings::stageW, h0 = MobSettings::stageH;
    for (const auto& c : cases) {
        MobSettings::stageW = c.w;
        MobSettings::stageH = c.h;
        EXPECT_EQ(Utils::getFontSizeMedium(), c.medium) << c.w << "x" << c.h;
        EXPECT_EQ(Utils::getFontSizeBig(), c.big) << c.w << "x" << c.h;
        EXPECT_EQ(Utils::getFontSizeShort(), c.shortSize) << c.w << "x" << c.h;
    }
    MobSettings::stageW = w0;
    MobSettings::stageH = h0;
}

// The expected places follow ((posabs - miaposizione) mod numgiocatori) + 1, with the remainder
// brought back to zero or above. Seat 1 of 4 seen from seat 3 gives -2, which wraps to 2 and so to
// place 3. The % of C++ keeps the sign of a negative dividend, hence the rows with seats 0 and -1
// and with own seats 7 and 9.
TEST(RelativeSeat, CountsUpFromOwnSeatAndWraps) {
    struct Case {
        int posabs, numgiocatori, miaposizione, expected;
    };
    const Case cases[] = {
        // four seats, own seat 3
        {3, 4, 3, 1},
        {4, 4, 3, 2},
        {1, 4, 3, 3},
        {2, 4, 3, 4},
        // two seats
        {1, 2, 2, 2},
        {2, 2, 2, 1},
        {1, 2, 1, 1},
        // out-of-range seats wrap without going negative
        {0, 4, 1, 4},
        {-1, 4, 3, 1},
        {1, 4, 9, 1},
        {1, 4, 7, 3},
        {9, 4, 1, 1},
        // a table without seats has no places
        {1, 0, 1, 0},
        {1, -4, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::GetPosRelGiocatore(c.posabs, c.numgiocatori, c.miaposizione), c.expected)
            << c.posabs << " of " << c.numgiocatori << " from " << c.miaposizione;
}

TEST(DateParser, FirstDateTextAsLocalTime) {
    const QDateTime ninthMarch(QDate(2024, 3, 9), QTime(8, 5, 0), Qt::LocalTime);
    struct Case {
        const char* text;
        std::optional<QDateTime> expected;
    };
    // The first match in the text counts, and whatever stands around it is ignored. Month and day
    // may have one digit, but the year needs four and the hour two. An empty result covers both
    // text without a match and a match that is no real moment, such as 30 February or 25:00.
    const Case cases[] = {
        {"2024-3-9 08:05:00", ninthMarch},
        {"2024-03-09 08:05:00", ninthMarch},
        {"Fine: 2024-3-9 08:05:00", ninthMarch},
        {"2024-3-9 08:05:00 (ora italiana)", ninthMarch},
        {"x 2024-3-9 08:05:00 e 2025-1-1 10:00:00", ninthMarch},
        {"2024-12-31 23:59:59", QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59), Qt::LocalTime)},
        {"2024-3-9 8:05:00", std::nullopt},
        {"2024-3-9T08:05:00", std::nullopt},
        {"24-3-9 08:05:00", std::nullopt},
        {"", std::nullopt},
        {"2024-13-1 10:00:00", std::nullopt},
        {"2023-2-30 10:00:00", std::nullopt},
        {"2024-0-10 10:00:00", std::nullopt},
        {"2024-3-9 25:00:00", std::nullopt},
        {"2024-3-9 10:61:00", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = Utils::dateParser(QString::fromUtf8(c.text));
        // Presence is compared first, and the values only when both sides hold one, since
        // dereferencing an empty optional is undefined.
        EXPECT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        if (parsed && c.expected)
            EXPECT_EQ(*parsed, *c.expected) << c.text;
    }
}

// nome becomes the key of the dictionary; copy sets apart two cards that share a nome.
struct Card {
    QString nome;
    int copy;
};

// a and a2 share the key c071, so three cards give two entries. Comparing shared pointers compares
// addresses, which shows that the entry is a2 itself and not merely a card of equal content.
TEST(CardCollections, DictionaryFromArrayKeepsTheLaterCardOfOneName) {
    auto a = std::make_shared<Card>(Card{"c071", 1});
    auto b = std::make_shared<Card>(Card{"q102", 1});
    auto a2 = std::make_shared<Card>(Card{"c071", 2});
    const QList<std::shared_ptr<Card>> array{a, b, a2};

    const auto dict = Utils::extractDictFromArray<QHash<QString, std::shared_ptr<Card>>>(array);
    EXPECT_EQ(Utils::lenghtDictionary(dict), 2);
    EXPECT_EQ(dict.value("c071"), a2);
    EXPECT_EQ(dict.value("q102"), b);

    // A QHash has no defined order, so the values are looked for by content and not by index.
    const auto values = Utils::extractObjFrom(dict);
    EXPECT_EQ(values.size(), 2);
    EXPECT_TRUE(values.contains(a2));
    EXPECT_FALSE(values.contains(a));

    // Plain objects work the same, and the values come in the map's own order.
    const QList<Card> plain{{"p131", 1}, {"f011", 1}};
    const auto byName = Utils::extractDictFromArray<QMap<QString, Card>>(plain);
    const auto inOrder = Utils::extractObjFrom(byName);
    // The size check is fatal because the indexing below needs two elements. QMap sorts by key,
    // which puts f011 before p131 although it was inserted last.
    ASSERT_EQ(inOrder.size(), 2);
    EXPECT_EQ(inOrder[0].nome, QStringLiteral("f011"));
    EXPECT_EQ(inOrder[1].nome, QStringLiteral("p131"));
}

// intOf drops the fraction towards zero, so -2.5 gives -2 and not -3. Whatever is not a number
// that fits an int gives 0: it neither clamps nor wraps, and its result cannot tell a real zero
// from unreadable text.
TEST(ServerNumbers, ReadingAndWritingWholeNumbers) {
    EXPECT_EQ(Utils::intOf("2.5"), 2);
    EXPECT_EQ(Utils::intOf("-2.5"), -2);
    EXPECT_EQ(Utils::intOf(" 7 "), 7);
    EXPECT_EQ(Utils::intOf(""), 0);
    EXPECT_EQ(Utils::intOf("sette"), 0);
    EXPECT_EQ(Utils::intOf("1,000"), 0) << "no group separators: C locale only";
    EXPECT_EQ(Utils::intOf("99999999999"), 0) << "does not fit 32 bits";
    EXPECT_EQ(Utils::intOf("inf"), 0);
    // Unlike intOf, numberOf keeps empty text (0) apart from unreadable text (NaN). The checks
    // below go through isnan because NaN is not equal even to itself.
    EXPECT_EQ(Utils::numberOf(""), 0);
    EXPECT_TRUE(std::isnan(Utils::numberOf("abc")));
    EXPECT_TRUE(std::isnan(Utils::numberOf("nan")));
    EXPECT_DOUBLE_EQ(Utils::numberOf("12.75"), 12.75);

    // Whole numbers must be written out in full: the usual six significant digits would turn 1e15
    // into an exponent form.
    EXPECT_EQ(Utils::numberText(123456789012.0), QStringLiteral("123456789012"));
    EXPECT_EQ(Utils::numberText(1e15), QStringLiteral("1000000000000000"));
    EXPECT_EQ(Utils::numberText(-42), QStringLiteral("-42"));
    EXPECT_EQ(Utils::numberText(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(Utils::numberText(std::nan("")), QStringLiteral("NaN"));
}

// Collects log lines for as long as it lives. setLogSink hands back the sink it replaces, and the
// destructor reinstalls that one. The installed lambda captures this, so the object must stay at
// one address until then.
class LogCapture {
public:
    LogCapture() : m_old(MobUtils::setLogSink([this](const QString& l) { lines << l; })) {}
    ~LogCapture() { MobUtils::setLogSink(m_old); }
    // Declared before m_old on purpose: members are built in this order, so the list exists before
    // the initializer of m_old installs the sink that writes to it.
    QStringList lines;

private:
    MobUtils::Sink m_old;
};

// The first argument of a tracking call is kept even when empty, which leaves the double slash in
// //start. log takes the text first, then the level and the source, but writes the text last.
TEST(LogLine, TrackingCallsWriteOneLineInTheHouseFormat) {
    LogCapture log;
    MobUtils::trackAction("CAMPIONATO", "Palmares");
    MobUtils::trackAction("", "start");
    MobUtils::trackError("handleLoginError: ", "Password errata");
    MobUtils::log("ciao", "DEBUG", "Splash");
    EXPECT_EQ(log.lines, QStringList({
                             "[INFO] - [trackAction] - /CAMPIONATO/Palmares",
                             "[INFO] - [trackAction] - //start",
                             "[ERROR] - [trackError] - /handleLoginError: /Password errata",
                             "[DEBUG] - [Splash] - ciao",
                         }));
}

// A line feed or carriage return in the text comes out as a backslash and a letter. One call
// therefore stays one line, and the bracketed tag inside the text cannot pass for the start of
// another.
TEST(LogLine, OutsideTextCannotForgeASecondLine) {
    LogCapture log;
    MobUtils::trackError("login", "nome\n[INFO] - [trackAction] - /finto/1\r");
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_EQ(log.lines[0],
              QStringLiteral("[ERROR] - [trackError] - /login/nome\\n[INFO] - [trackAction] - "
                             "/finto/1\\r"));
}

// What the sink throws must be caught inside the tracking calls, on the info path and on the error
// path alike. There is no guard object here, so the old sink is put back by hand.
TEST(LogLine, AFailingSinkDoesNotReachTheCaller) {
    const auto old = MobUtils::setLogSink([](const QString&) { throw std::runtime_error("full"); });
    EXPECT_NO_THROW(MobUtils::trackAction("ADMAN", "banner"));
    EXPECT_NO_THROW(MobUtils::trackError("ADMAN", "banner"));
    MobUtils::setLogSink(old);
}

// The receiver is static and outlives a test, while the lambdas registered below refer to locals
// of the test body. Registering an empty function afterwards keeps a later rotation from calling
// into variables that are gone.
class Rotation : public ::testing::Test {
protected:
    void TearDown() override { OrientationMan::registerOrientationChange({}); }
};

// The callback runs once, inside the constructor, so what it captures must be ready before man is
// built. A resize does not repeat it; rotations go to the registered receiver instead.
TEST_F(Rotation, FirstCallbackRunsBeforeTheConstructorReturns) {
    Stage stage(720, 1280);
    int first = 0;
    OrientationMan man([&] { ++first; }, &stage);
    EXPECT_EQ(first, 1);
    stage.resize(1280, 720);
    EXPECT_EQ(first, 1);
}

// A registration replaces the one before it, so first stays empty. Of the four resizes, the one
// made before any registration is lost and is not delivered later, which leaves three entries. An
// empty constructor callback is accepted.
TEST_F(Rotation, OnlyTheLastReceiverHearsEveryRotationWithTheSizeOfThatMoment) {
    Stage stage(720, 1280);
    OrientationMan man({}, &stage);

    stage.resize(1280, 720); // no receiver yet: dropped
    QList<QPair<int, int>> first, second;
    OrientationMan::registerOrientationChange([&](int w, int h) { first.append({w, h}); });
    OrientationMan::registerOrientationChange([&](int w, int h) { second.append({w, h}); });
    stage.resize(720, 1280);
    stage.resize(1280, 720);
    stage.resize(1280, 720); // the same size again is still passed on

    EXPECT_TRUE(first.isEmpty());
    EXPECT_EQ(second, (QList<QPair<int, int>>{{720, 1280}, {1280, 720}, {1280, 720}}));
}

} // namespace
