#pragma once

#include <QDate>
#include <QObject>
#include <QString>

class ServerChannel;

// The guest's daily counters of abandoned games and of discards forced by
// the turn timer, per day of the game server, kept on the phone in the record
// "GhostAbbManSaved" (shared by every guest of the phone). Signed-in players
// are never counted: callers test MobSettings::isGhostUser first.
class UserAbbMan : public QObject {
    Q_OBJECT
public:
    // Asks the server for its date; registers the exit handler once a run.
    explicit UserAbbMan(QObject* parent = nullptr);
    ~UserAbbMan() override;

    // True when the guest may start another quick game.
    static bool checkGhostAbb();
    // One more abandoned game / timer-made discard today.
    static void updateGhostAbb();
    static void updateGhostTimer();
    // The app is closing: a guest leaving a running game has abandoned it.
    static void _applicationExitHandler();

    // Reads a "getServerDate" reply (public for the tests of the day rules).
    static void takeServerDate(const QString& sdate);

    // Back to the start-of-run state (tests run many "runs" in one process).
    static void resetForRun();

    static inline int numGamesGhostAbb = 0;
    static inline int numTimerGhost = 0;
    static inline QDate latestDayGamesGhostAbb;
    static inline QDate serverDate;
    static inline bool serverDateSet = false;
    static inline qint64 serverDateSetTime = 0;
    static inline const QString soGhostAbbName = QStringLiteral("GhostAbbManSaved");

private:
    static bool loadRecord();
    static void save();
    static void countToday(int& counter);

    ServerChannel* m_channel;
};
