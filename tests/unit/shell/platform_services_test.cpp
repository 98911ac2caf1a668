/*
 * Exercises the services between the game and the outside: address checks, server calls, opening
 * links, stored secrets and the graphics stage. The network tests use only addresses that are
 * refused, so their outcome comes from the event loop and not from a connection. Handlers are
 * therefore checked before and after processEvents(), which delivers the failure. The stage tests
 * send taps and a resize through a real scene and look at what arrives.
 */
#include "Platform/CredentialStore.h"
#include "Platform/ServerChannel.h"
#include "Platform/Stage.h"
#include "Platform/UrlOpener.h"
#include "support/Tap.h"

#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(ServerNetwork, OnlyHttpsOrLoopbackHttpIsAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://www.example.org/marvino/", true},
        {"http://127.0.0.1:8080/marvino/", true},
        {"http://127.3.4.5/marvino/", true},
        {"http://[::1]:9000/marvino/", true},
        {"http://localhost:9000/marvino/", true},
        {"http://www.example.org/marvino/", false},
        {"http://10.0.0.1/marvino/", false},
        {"http://127.0.0.1.example.org/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"", false},
        {"m_index.php", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServerNetwork::addressAllowed(QUrl(QString::fromLatin1(c.url))), c.allowed)
            << c.url;
}

// A caller may rely on post() returning before any handler runs, so it can finish its own state
// first. Until the failure is delivered, the channel counts as pending.
TEST(ServerChannel, RefusedAddressFailsOnALaterTurnOnly) {
    ServerChannel channel;
    int replies = 0;
    int failures = 0;
    channel.post(
        QUrl("http://www.example.org/marvino/"), FormVars{{"a", "1"}},
        [&](const QByteArray&) { ++replies; }, [&](const ServerError&) { ++failures; });
    EXPECT_EQ(failures, 0); // never inside post()
    EXPECT_TRUE(channel.pending());
    QCoreApplication::processEvents();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(replies, 0);
    EXPECT_FALSE(channel.pending());
}

// A channel carries one request at a time. The first failure is already waiting when the second
// post comes, and it must be dropped silently.
TEST(ServerChannel, ASecondPostAbandonsARefusedOne) {
    ServerChannel channel;
    QStringList calls;
    channel.post(
        QUrl("http://www.example.org/"), {}, [&](const QByteArray&) { calls << "reply1"; },
        [&](const ServerError&) { calls << "fail1"; });
    channel.post(
        QUrl("ftp://www.example.org/"), {}, [&](const QByteArray&) { calls << "reply2"; },
        [&](const ServerError&) { calls << "fail2"; });
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, QStringList{"fail2"});

    channel.post(QUrl("http://www.example.org/"), {}, {},
                 [&](const ServerError&) { calls << "fail3"; });
    // Abandoning before the event loop runs discards the waiting failure, so the list still holds
    // only "fail2".
    channel.abandon();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, QStringList{"fail2"});
}

// There is no channel to abandon here; the life of the context object decides whether a handler
// may run.
TEST(ServerPost, RefusedAddressReachesOnlyALiveContext) {
    auto context = std::make_unique<QObject>();
    int alive = 0;
    int gone = 0;
    ServerPost::send(QUrl("http://www.example.org/"), {}, context.get(), {},
                     [&](const ServerError&) { ++alive; });
    auto doomed = std::make_unique<QObject>();
    ServerPost::send(QUrl("http://www.example.org/"), {}, doomed.get(), {},
                     [&](const ServerError&) { ++gone; });
    // Destroyed after sending but before the event loop turns, the moment at which the handler
    // could still touch a dead owner.
    doomed.reset();
    EXPECT_EQ(alive, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(gone, 0);
}

TEST(UrlOpener, OpensOnlyWebAndStoreAddresses) {
    RecordingUrlOpener opener;
    EXPECT_TRUE(opener.open(QUrl("https://www.example.org/privacy")));
    EXPECT_TRUE(opener.open(QUrl("http://www.example.org/")));
    EXPECT_TRUE(opener.open(QUrl("market://details?id=it.example.app")));
    EXPECT_FALSE(opener.open(QUrl("file:///etc/passwd")));
    EXPECT_FALSE(opener.open(QUrl("javascript:alert(1)")));
    // The scheme alone is not enough: a web address without a host is refused. The recorder keeps
    // only the three accepted addresses.
    EXPECT_FALSE(opener.open(QUrl("https://")));
    EXPECT_EQ(opener.opened.size(), 3);
}

TEST(MemoryCredentialStore, KeepsSecretsAndCanFail) {
    MemoryCredentialStore store;
    // An optional tells a callback that never ran from one that reported false. The check straight
    // after the call shows that this store answers before write() returns.
    std::optional<bool> wrote;
    store.write("galmoro", "s3cret", [&](bool ok) { wrote = ok; });
    EXPECT_EQ(wrote, true);
    std::optional<QString> read;
    store.read("galmoro", [&](std::optional<QString> s) { read = s; });
    EXPECT_EQ(read, QString("s3cret"));

    // In this mode the callbacks still run, read() with no value and write() with false, and the
    // stored secret stays as it was.
    store.failing = true;
    bool called = false;
    store.read("galmoro", [&](std::optional<QString> s) {
        called = true;
        EXPECT_FALSE(s);
    });
    EXPECT_TRUE(called);
    store.write("galmoro", "other", [&](bool ok) { wrote = ok; });
    EXPECT_EQ(wrote, false);
    EXPECT_EQ(store.secretFor("galmoro"), QString("s3cret"));
}

// A rectangle that counts the presses it receives.
class Target : public QGraphicsRectItem {
public:
    using QGraphicsRectItem::QGraphicsRectItem;
    int presses = 0;
    int releases = 0;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override {
        ++presses;
        // Accepting the press makes this item the mouse grabber, which is why the release reaches
        // it too. The base class would ignore the press on an item that is neither movable nor
        // selectable.
        event->accept();
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent*) override { ++releases; }
};

TEST(Stage, TapsReachTheItemUnderThePoint) {
    Stage stage(720, 1280);
    EXPECT_EQ(Stage::instance(), &stage);
    auto* left = new Target(0, 0, 100, 100);
    auto* right = new Target(0, 0, 100, 100);
    // Both items have the same local rectangle, so only the position separates them: this one
    // covers 600 to 700 across and 1100 to 1200 down. The scene owns both once they are added.
    right->setPos(600, 1100);
    stage.scene()->addItem(left);
    stage.scene()->addItem(right);

    Tap::on(stage, right);
    EXPECT_EQ(right->presses, 1);
    EXPECT_EQ(right->releases, 1);
    EXPECT_EQ(left->presses, 0);
    Tap::at(stage, QPointF(50, 50));
    EXPECT_EQ(left->presses, 1);
    Tap::at(stage, QPointF(400, 400)); // nothing there
    EXPECT_EQ(left->presses + right->presses, 2);
}

TEST(Stage, ResizeRelaysTheNewSize) {
    Stage stage(720, 1280);
    EXPECT_TRUE(stage.portrait());
    // The spy has to be attached before the resize, or it would miss the single signal.
    QSignalSpy spy(&stage, &Stage::resized);
    stage.resize(1280, 720);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 1280);
    EXPECT_EQ(spy.at(0).at(1).toInt(), 720);
    EXPECT_FALSE(stage.portrait());
    EXPECT_EQ(stage.scene()->sceneRect(), QRectF(0, 0, 1280, 720));
    EXPECT_EQ(stage.fullScreenWidth(), 1280);
}

} // namespace
