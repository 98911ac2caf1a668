#pragma once

#include <functional>

// The rewarded-video facade: no video is ever offered, so no reward is ever
// granted. The callbacks are taken and dropped.
class VideoMan {
public:
    VideoMan(std::function<void()> onInit, std::function<void()> onReward) {}

    bool isInitComplete = false;

    bool isAdAavailable() const;
    void showVideo() {}
};
