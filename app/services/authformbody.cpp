/*
 * Form-encodes names and values one code point at a time and joins the pairs, so that a separator
 * inside a value cannot be read as one between pairs.
 */
#include "services/authformbody.h"

namespace kv {

namespace {

QByteArray formEncoded(const QString &text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    QByteArray out;
    const auto append = [&](char32_t c) {
        // A code point outside the kept set gives one escape per UTF-8 byte: "&" becomes %26, and
        // the euro sign becomes %E2%82%AC.
        const QByteArray utf8 = QString::fromUcs4(&c, 1).toUtf8();
        for (const char byte : utf8) {
            out += '%';
            out += hex[(static_cast<unsigned char>(byte) >> 4) & 0xF];
            out += hex[static_cast<unsigned char>(byte) & 0xF];
        }
    };
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        const bool letterMarkOrDigit = (category >= QChar::Mark_NonSpacing && category <= QChar::Mark_Enclosing)
            || (category >= QChar::Number_DecimalDigit && category <= QChar::Number_Other)
            || (category >= QChar::Letter_Uppercase && category <= QChar::Letter_Other);
        if (c == U' ')
            out += '+';
        else if (letterMarkOrDigit || c == U'*' || c == U'-' || c == U'.' || c == U'_')
            out += QString::fromUcs4(&c, 1).toUtf8();
        else
            append(c);
    }
    return out;
}

} // namespace

QByteArray formBody(const QList<QPair<QString, QString>> &pairs)
{
    QByteArray body;
    for (const auto &[name, value] : pairs) {
        // The first pair adds at least its "=", so an empty body here means that no pair has been
        // written yet.
        if (!body.isEmpty())
            body += '&';
        body += formEncoded(name) + '=' + formEncoded(value);
    }
    return body;
}

} // namespace kv
