#pragma once

#include <QString>

// The built-in configuration; every value is a setting of the build.
// MARVINO_SERVER_ADDRESS in the environment overrides the server address
// (that is how the app reaches the stand-in server).
class MobSettingsConfig {
public:
    // The game's directory on the server, ending in "/". Only an https
    // address, or plain http to a loopback host, is taken; an override that
    // fails the check is ignored (and logged), and a built-in one that fails
    // it gives the empty text, so nothing is ever posted to it.
    static QString serverAddress();
    static QString appstoreUrl();
    static QString androidPackageId();
    // The two characters the server expects at positions 14 and 15 of a game token.
    static QString clientTag();
    static QString supportAddress();
    // The operator's web site, ending in "/": home of the terms and privacy pages.
    static QString websiteAddress();
    // The social network's public picture service, ending in "/".
    static QString pictureServiceAddress();
};
