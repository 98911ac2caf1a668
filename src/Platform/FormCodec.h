#pragma once

#include "Platform/UrlVars.h"

#include <QByteArray>
#include <optional>

// The wire form of requests and replies.
namespace FormCodec {

// Every name and value percent-encoded on its own (UTF-8; every byte outside
// A-Z a-z 0-9 - . _ ~ escaped, so "+" travels as %2B), pairs joined by "&".
QByteArray encode(const FormVars& vars);

// URL variables: pairs joined by "&", name and value split at the first "=",
// "+" read as a blank, then percent-decoded. A piece without "=" makes the
// whole reply unreadable (nullopt). An empty body is an empty, readable reply.
std::optional<UrlVars> decode(const QByteArray& body);

// Percent-decoding of one text ("+" left as it is): used where a value the
// server escaped twice is decoded once more.
QString percentDecode(const QString& text);

} // namespace FormCodec
