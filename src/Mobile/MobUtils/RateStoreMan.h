#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class LightBox;

// The rating prompt: after the app was opened often enough or long enough,
// asks for a review in the store, until the player agrees once. Counts in
// the record "RateStoreManSaved"; checks at construction and at every return
// to the foreground (phones only).
class RateStoreMan : public QObject {
    Q_OBJECT
public:
    explicit RateStoreMan(QObject* parent = nullptr);
    ~RateStoreMan() override;

    void checkOpenReviewPage();
    static void orientation_change();

    // Both store prompts come only on Android and iOS.
    static bool onPhone();

    static inline const QString recordName = QStringLiteral("RateStoreManSaved");

    // One per run: the box and its flags are reached statically.
    static inline RateStoreMan* current = nullptr;
    QPointer<LightBox> mylb;
    bool isVisible = false;
    QString reviewUrl;
    qint64 numOpens = 0;
    qint64 numDays = 0;
    bool mustShow = false;

private:
    void wire();
    void onYes();
    void onNo();
    void close();
};
