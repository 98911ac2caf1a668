#pragma once

// The app's settings as tests see them: written into a folder of the test
// process, and read back through the settings store itself, so that what a
// test looks for is matched against decoded keys and values, however the
// store encodes them on disk.

#include <QString>
#include <QStringList>

namespace SettingsCheck {

// The folder the settings are written to, private to this process. Call it
// before anything touches the settings: the first settings object of a
// process fixes its paths for good.
QString home();

// Every key of the settings store and every value under it, decoded: maps
// and lists are walked to their leaves, map keys included, byte arrays read
// as UTF-8.
QStringList texts();

// The secrets (passwords, codes) that show in those texts, as they are or
// percent-encoded; empty when none does. Empty secrets are ignored.
QStringList secretsFound(const QStringList& secrets);

} // namespace SettingsCheck
