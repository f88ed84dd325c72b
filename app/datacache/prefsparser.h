#pragma once

#include "models/envelope.h"

#include <QString>

#include <vector>

namespace kv::older {

/** One notification switch of the user: its key and whether it is on. */
struct LoginPreference {
    QString key;
    bool enabled = false;

    bool operator==(const LoginPreference &) const = default;
};

/** The user's notification switches of the older login service: every "pref" element's key and flag. */
class PrefsParser : public Envelope {
public:
    std::vector<LoginPreference> prefs;

protected:
    void didStartElement(const QString &name, const QXmlStreamAttributes &attributes) override;
    void discardParsedContent() override;
};

} // namespace kv::older
