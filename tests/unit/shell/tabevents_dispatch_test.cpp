// The navigation event and the plain dispatcher every sender uses.
#include "Events/EventDispatcher.h"
#include "Events/Tabevents.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(Tabevents, SixArgumentsGiveTheDefaults) {
    const Tabevents e(Tabevents::START_GAME, "Mario 10:00:00", 2, 1, "123", "1");
    EXPECT_EQ(e.type(), QStringLiteral("startGame"));
    EXPECT_TRUE(e.bubbles());
    EXPECT_FALSE(e.cancelable());
    EXPECT_EQ(e.gamename, QStringLiteral("Mario 10:00:00"));
    EXPECT_EQ(e.numplayers, 2);
    EXPECT_EQ(e.gametype, 1);
    EXPECT_EQ(e.gameid, QStringLiteral("123"));
    EXPECT_EQ(e.gamepos, QStringLiteral("1"));
    EXPECT_EQ(e.matchidx, 1);
    EXPECT_EQ(e.avv1name, QStringLiteral("Sconosciuto"));
    EXPECT_EQ(e.punteggiovittoria, 0);
    EXPECT_FALSE(e.canbuong);
    EXPECT_EQ(e.tipopartita, 1);
    EXPECT_EQ(e.intorneo, 0);
    EXPECT_EQ(e.dbUrl, QStringLiteral(""));
    // In Qt a null string equals an empty one, so the comparison above cannot tell them apart.
    // This line makes sure that the default is an empty string and not a null one.
    EXPECT_FALSE(e.dbUrl.isNull());
    EXPECT_EQ(e.gametoken, QStringLiteral(""));
    EXPECT_FALSE(e.gametoken.isNull());
}

// Listeners are matched by the text of the type, and some code passes the text itself, as
// "joinGame" below. A changed constant would then no longer reach those listeners, without a
// compile error. The two styles of spelling are both part of the values.
TEST(Tabevents, TypeConstantsEqualTheirTexts) {
    EXPECT_EQ(Tabevents::START_GAME, QStringLiteral("startGame"));
    EXPECT_EQ(Tabevents::JOIN_GAME, QStringLiteral("joinGame"));
    EXPECT_EQ(Tabevents::NEW_MATCH, QStringLiteral("newMatch"));
    EXPECT_EQ(Tabevents::EXIT_GAME_MOB, QStringLiteral("EXIT_GAME_MOB"));
    EXPECT_EQ(Tabevents::EXIT_LADDER_MOB, QStringLiteral("EXIT_LADDER_MOB"));
    EXPECT_EQ(Tabevents::EXIT_GAME_CAMPIONATO, QStringLiteral("EXIT_GAME_CAMPIONATO"));
}

TEST(Tabevents, OptionalArgumentsLandInTheirFields) {
    // The optional values differ from their defaults, for example 2 instead of 1 for matchidx, so
    // an argument that was dropped on the way to its field shows up.
    const Tabevents e("joinGame", "t", 4, 2, "9", "3", 2, "Ugo Neri", 101, true, 2, 1, "db://x",
                      "tok");
    EXPECT_EQ(e.matchidx, 2);
    EXPECT_EQ(e.avv1name, QStringLiteral("Ugo Neri"));
    EXPECT_EQ(e.punteggiovittoria, 101);
    EXPECT_TRUE(e.canbuong);
    EXPECT_EQ(e.tipopartita, 2);
    EXPECT_EQ(e.intorneo, 1);
    EXPECT_EQ(e.dbUrl, QStringLiteral("db://x"));
    EXPECT_EQ(e.gametoken, QStringLiteral("tok"));
}

TEST(Dispatcher, OnlyListenersOnTheSenderOfThatTypeHear) {
    // Two dispatchers share one event type, so a listener on the wrong sender would add its word
    // to the list.
    EventDispatcher hub, menu;
    QStringList heard;
    menu.addEventListener(Tabevents::EXIT_GAME_MOB, [&](const Event&) { heard << "menu"; });
    hub.addEventListener(Tabevents::EXIT_LADDER_MOB, [&](const Event&) { heard << "ladder"; });
    hub.addEventListener<Tabevents>(Tabevents::EXIT_GAME_MOB, [&](const Tabevents& e) {
        // The target is filled in during the dispatch and names the dispatcher that sends the
        // event.
        EXPECT_EQ(e.target(), &hub);
        heard << "hub " + e.gamepos;
    });
    // The result is true when a listener was there to hear the event and false when there was
    // none, as in the last check. The "null" here is ordinary text and arrives as such.
    EXPECT_TRUE(hub.dispatchEvent(Tabevents(Tabevents::EXIT_GAME_MOB, "", 0, 0, "5", "null")));
    EXPECT_EQ(heard, QStringList{"hub null"});
    EXPECT_FALSE(hub.dispatchEvent(Event("nobody")));
}

TEST(Dispatcher, TypedListenerIgnoresAnEventOfAnotherClass) {
    EventDispatcher d;
    int typed = 0;
    d.addEventListener<Tabevents>("x", [&](const Tabevents&) { ++typed; });
    // The type text matches but the object is a plain Event, so the typed listener is passed over
    // instead of getting an object without the Tabevents fields.
    d.dispatchEvent(Event("x"));
    EXPECT_EQ(typed, 0);
    d.dispatchEvent(Tabevents("x", "", 0, 0, "", ""));
    EXPECT_EQ(typed, 1);
}

TEST(Dispatcher, ListenersRemovedDuringDispatchAreSkippedAndAddedOnesWait) {
    EventDispatcher d;
    QStringList order;
    // Declared before the listeners because the first one captures them by reference. It reads the
    // ids only when it runs, after both have been assigned.
    EventDispatcher::ListenerId self = 0, second = 0;
    self = d.addEventListener("e", [&](const Event&) {
        order << "first";
        // The listener removes itself while it is running and goes on using its captures, so the
        // dispatcher must keep the function alive until it returns.
        d.removeEventListener(self);
        d.removeEventListener(second);
        d.addEventListener("e", [&](const Event&) { order << "late"; });
    });
    second = d.addEventListener("e", [&](const Event&) { order << "second"; });
    d.addEventListener("e", [&](const Event&) { order << "third"; });

    d.dispatchEvent(Event("e"));
    // The second listener was removed before its turn, and the one added during the dispatch waits
    // for the next. On the second dispatch "third" comes before "late" because it was registered
    // earlier.
    EXPECT_EQ(order, QStringList({"first", "third"}));
    order.clear();
    d.dispatchEvent(Event("e"));
    EXPECT_EQ(order, QStringList({"third", "late"}));
}

TEST(Dispatcher, ASenderDestroyedByItsListenerStopsTheDispatch) {
    auto sender = std::make_unique<EventDispatcher>();
    QStringList heard;
    sender->addEventListener("EXIT_GAME_MOB", [&](const Event& e) {
        heard << "owner";
        sender.reset(); // the owner drops the screen that raised the notice
    });
    sender->addEventListener("EXIT_GAME_MOB", [&](const Event&) { heard << "after"; });
    // A named event outlives the sender, so its target can still be read after the dispatch. It
    // must be null by then, not a pointer to the destroyed sender.
    const Event e("EXIT_GAME_MOB");
    // The sender is destroyed inside this call, so the loop over its listeners must end without
    // touching it again; "after" is never heard.
    sender->dispatchEvent(e);
    EXPECT_EQ(heard, QStringList{"owner"});
    EXPECT_EQ(e.target(), nullptr);
}

TEST(Dispatcher, ListenerWithAContextDiesWithIt) {
    EventDispatcher d;
    int calls = 0;
    auto context = std::make_unique<QObject>();
    d.addEventListener("tick", context.get(), [&](const Event&) { ++calls; });
    d.dispatchEvent(Event("tick"));
    context.reset();
    // The registration is gone as soon as the context is destroyed, before another dispatch has
    // had a chance to tidy up.
    EXPECT_FALSE(d.hasEventListener("tick"));
    d.dispatchEvent(Event("tick"));
    EXPECT_EQ(calls, 1);
}

TEST(Dispatcher, ReentrantDispatchAndRemovingAll) {
    EventDispatcher d;
    QStringList order;
    d.addEventListener("outer", [&](const Event&) {
        order << "outer";
        d.dispatchEvent(Event("inner"));
        d.removeAllEventListeners();
    });
    d.addEventListener("inner", [&](const Event&) { order << "inner"; });
    d.addEventListener("outer", [&](const Event&) { order << "outer2"; });
    d.dispatchEvent(Event("outer"));
    // The inner dispatch runs to its end inside the first outer listener. Removing all listeners
    // then also stops the outer dispatch under way, so "outer2" is never added.
    EXPECT_EQ(order, QStringList({"outer", "inner"}));
    EXPECT_FALSE(d.hasEventListener("outer"));
    EXPECT_FALSE(d.hasEventListener("inner"));
}

} // namespace
