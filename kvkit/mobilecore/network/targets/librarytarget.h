/*
 * Declares a target whose case decides whether its two text fields matter: both are filled for
 * attachmentURL and stay empty for library.
 */
#pragma once

#include "mobilecore/network/requestdescription.h"

#include <QString>

namespace kv {

/** The store's document library. */
class LibraryTarget {
public:
    static constexpr const char *typeName = "LibraryTarget";

    enum class Case { attachmentURL, library };

    [[nodiscard]] static LibraryTarget attachmentURL(QString documentID, QString key);
    [[nodiscard]] static LibraryTarget library();

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;

private:
    explicit LibraryTarget(Case c) : m_case(c) {}

    // Set once by the constructor; request() branches on it.
    Case m_case;
    QString m_documentID;
    QString m_key;
};

} // namespace kv
