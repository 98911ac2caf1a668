#pragma once

#include "ShotLayout.h"

#include <QString>
#include <functional>
#include <vector>

class Bitmap;
class Stage;

// One picture of the screenshot tool: build() fills the stage's scene at the
// stage's size (MobSettings::stageW / stageH already set). Each is written as
// <name>_<W>x<H>.png for every size the tool renders, and with --check its
// layout is checked at every size of LayoutCheck::sizes() (LayoutCheck.h says
// what counts as a fault; ShotLayout.h how a screen declares the overlaps it
// means).
//
// A screen adds itself from its own file, one function each:
//   static ShotRegistrar reg("menu_home", [](Stage& stage) { ... });
struct Shot {
    QString name;
    std::function<void(Stage&)> build;
};

std::vector<Shot>& shotRegistry();

struct ShotRegistrar {
    ShotRegistrar(const char* name, std::function<void(Stage&)> build);
};

// Shared helpers for the shot files.
namespace ShotKit {
// The green table cloth over the whole stage, at the bottom of the scene.
void tableBackground(Stage& stage);
// The splash background scaled over the whole stage.
void splashBackground(Stage& stage);
// b shrunk to fit maxdim on its longer side; b itself is deleted when a
// shrunk copy replaces it.
Bitmap* fitted(Bitmap* b, double maxdim);
// A small caption in the top-left corner, naming what the picture shows.
void caption(Stage& stage, const QString& text, double y = 8);
} // namespace ShotKit
