/*
 * Turns a library name and a symbol into a function pointer, writing why only when it returns
 * null.
 */
#include "Platform/Modulo.h"

#include <QCoreApplication>
#include <QLibrary>

namespace Modulo {

QFunctionPointer entrata(const QString& nome, const char* simbolo, QString* why) {
    // QLibrary's destructor does not unload the library, so the returned pointer outlives this
    // local.
    QLibrary module(QCoreApplication::applicationDirPath() + QLatin1Char('/') + nome);
    if (!module.load()) {
        module.setFileName(nome);
        if (!module.load()) {
            *why = QStringLiteral("not loaded: ") + module.errorString();
            return nullptr;
        }
    }
    const QFunctionPointer found = module.resolve(simbolo);
    if (!found)
        *why = QStringLiteral("without its entry point");
    return found;
}

} // namespace Modulo
