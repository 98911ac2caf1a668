#pragma once

#include <QString>

// The built-in configuration; every value is a setting of the build.
// MARVINO_SERVER_ADDRESS in the environment overrides the server address
// (that is how the app reaches the stand-in server).
class MobSettingsConfig {
public:
    static QString serverAddress();
    static QString appstoreUrl();
    static QString androidPackageId();
    static QString clientTag();
    static QString supportAddress();
};
