#include "Platform/FormCodec.h"

#include <cstring>

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

void appendEncoded(QByteArray& out, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out.append(ch);
        } else {
            out.append('%');
            out.append(kHex[c >> 4]);
            out.append(kHex[c & 0x0F]);
        }
    }
}

// Percent-decodes into out; a "%" not followed by two hex digits stays as
// it is, so a stray percent sign in a name survives.
void decodeBytes(const char* begin, const char* end, bool plusIsBlank, QByteArray& out) {
    out.resize(end - begin);
    char* o = out.data();
    for (const char* p = begin; p < end; ++p) {
        if (*p == '%' && end - p >= 3) {
            const int hi = hexValue(p[1]);
            const int lo = hexValue(p[2]);
            if (hi >= 0 && lo >= 0) {
                *o++ = char((hi << 4) | lo);
                p += 2;
                continue;
            }
        }
        *o++ = plusIsBlank && *p == '+' ? ' ' : *p;
    }
    out.resize(o - out.data());
}

// Most names and values on the wire need no decoding at all: those go
// straight into the string, the others through one scratch buffer.
QString decodeText(const char* begin, const char* end, QByteArray& scratch) {
    const qsizetype size = end - begin;
    if (!memchr(begin, '%', size) && !memchr(begin, '+', size))
        return QString::fromUtf8(begin, size);
    decodeBytes(begin, end, true, scratch);
    return QString::fromUtf8(scratch);
}

} // namespace

namespace FormCodec {

QByteArray encode(const FormVars& vars) {
    QByteArray out;
    out.reserve(vars.pairs().size() * 24);
    bool first = true;
    for (const auto& [name, value] : vars.pairs()) {
        if (!first)
            out.append('&');
        first = false;
        appendEncoded(out, name);
        out.append('=');
        appendEncoded(out, value);
    }
    return out;
}

std::optional<UrlVars> decode(const QByteArray& body) {
    UrlVars vars;
    vars.reserve(body.count('&') + 1);
    QByteArray scratch;
    const char* p = body.constData();
    const char* const end = p + body.size();
    while (p < end) {
        const char* pieceEnd = static_cast<const char*>(memchr(p, '&', end - p));
        if (!pieceEnd)
            pieceEnd = end;
        // An empty piece (a doubled or trailing "&") carries nothing and is
        // passed over; a piece with text but no "=" is not a variable at all.
        if (pieceEnd != p) {
            const char* eq = static_cast<const char*>(memchr(p, '=', pieceEnd - p));
            if (!eq)
                return std::nullopt;
            vars.insert(decodeText(p, eq, scratch), decodeText(eq + 1, pieceEnd, scratch));
        }
        p = pieceEnd + 1;
    }
    return vars;
}

QString percentDecode(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    decodeBytes(utf8.constData(), utf8.constData() + utf8.size(), false, out);
    return QString::fromUtf8(out);
}

} // namespace FormCodec
