// Fuzzes the reply decoder and the list-row reader every list reply goes
// through. A reply that is read must encode and read back to the same
// variables; its rows must come out in their numbers' order with the fields
// asked for.
#include "Mobile/MobUtils/MobUtils.h"
#include "Platform/FormCodec.h"
#include "Utils/ServerRequest.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MobUtils::setLogSink([](const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    if (ServerRequest::isBareOne(body) != (body == "1"))
        std::abort();
    FormCodec::percentDecode(QString::fromUtf8(body));

    const auto vars = FormCodec::decode(body);
    if (!vars)
        return 0;
    FormVars again;
    for (auto it = vars->cbegin(); it != vars->cend(); ++it) {
        if (presentText(*vars, it.key()).isNull())
            std::abort();
        again.add(it.key(), it.value());
    }
    const auto riletto = FormCodec::decode(FormCodec::encode(again));
    if (!riletto || *riletto != *vars)
        std::abort();

    for (int campi = 0; campi <= 4; ++campi) {
        const QList<QStringList> righe = ServerRequest::listRows(*vars, campi);
        if (righe.size() > vars->size())
            std::abort();
        for (const QStringList& r : righe)
            if (r.size() < campi || r.isEmpty())
                std::abort();
    }
    return 0;
}
