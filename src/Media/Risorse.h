#pragma once

// Makes the app's embedded files (pictures, font) reachable under ":/".
// Safe to call any number of times.
void initRisorse();
