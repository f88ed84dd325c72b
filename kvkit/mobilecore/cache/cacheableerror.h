#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace kv {

class DomainError;

/** The failures of a cached load that are not the request layer's: no network, no content, hand-mapping. */
class CacheableError : public std::exception {
public:
    enum Case { noNetworkConnection = 0, manualMappingError = 1, noContent = 2 };

    static constexpr auto domain = u"KVMobileCoreKit.CacheableError";

    explicit CacheableError(Case c);

    [[nodiscard]] Case kind() const { return m_case; }
    /** The position of the case, as bridged platform errors carry it. */
    [[nodiscard]] int code() const { return int(m_case); }
    /** The untranslated text, also the key of the string table. */
    [[nodiscard]] static const char *text(Case c);
    /** The text shown to the user: its translation when one exists, else the text itself. */
    [[nodiscard]] QString localizedDescription() const;
    [[nodiscard]] const char *what() const noexcept override { return text(m_case); }
    /** As a platform error: this domain, the case's code and the description as its only user information. */
    [[nodiscard]] DomainError toDomainError() const;

    bool operator==(const CacheableError &other) const { return m_case == other.m_case; }

private:
    Case m_case;
};

} // namespace kv
