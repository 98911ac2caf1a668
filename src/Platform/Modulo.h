#pragma once

#include <QString>
#include <QtGlobal>

// The app's optional platform parts (sound, the protected store) are modules
// of their own, loaded only when first used: beside the program first, then
// wherever the platform keeps libraries.
namespace Modulo {

// The entry point `simbolo` of the module `nome` (loaded, and kept loaded),
// or nullptr with why saying what failed.
QFunctionPointer entrata(const QString& nome, const char* simbolo, QString* why);

} // namespace Modulo
