#pragma once

#include <QObject>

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
