#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

class QGuiApplication;
class Splash;
class Stage;

// The app's entry class: sets the screen up, records its size, selects the
// Italian texts and creates the start screen.
class Main : public QObject {
    Q_OBJECT
public:
    explicit Main(Stage& stage, QObject* parent = nullptr);
    ~Main() override;

    Splash* _splash = nullptr;

private:
    void initApp();
    void Init();

    Stage& m_stage;
};

// Starts the app on a stage that is already on the screen, as a launch does:
// the app's services follow the application's state and its exit, the entry
// class builds the start screen, and then the launch notification goes out
// with the app's own arguments. The whole-app test drivers start it the same
// way on a stage of their own.
std::unique_ptr<Main> avviaApp(QGuiApplication& app, Stage& stage, const QStringList& arguments);
