#pragma once

#include <QObject>
#include <QPointer>

class LightBox;
class RateStoreMan;

// The upgrade prompt: when the server names a newer version of the app than
// the installed one, offers to open the app's store page (phones only).
// Built once, by the main menu at the first sign-in of a run; it builds the
// rating prompt first.
class StoreManager : public QObject {
    Q_OBJECT
public:
    explicit StoreManager(QObject* parent = nullptr);
    ~StoreManager() override;

    void checkOpenUpgradePage();
    void orientation_change();

    QPointer<LightBox> mylb;
    bool isVisible = false;
    RateStoreMan* rateStoreMan() const { return m_rate; }

private:
    void wire();
    void onYes();
    void close();

    RateStoreMan* m_rate;
};
