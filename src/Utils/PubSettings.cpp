/*
 * Defines TrackAction with an empty body: both arguments are ignored.
 */
#include "Utils/PubSettings.h"

void PubSettings::TrackAction(const QString& name, const QString& value) {}
