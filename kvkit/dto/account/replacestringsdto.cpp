/*
 * Holds the three-string constructor of ReplaceStringsDTO and the table that ties each string to
 * its JSON key.
 */
#include "dto/account/replacestringsdto.h"

#include <utility>

namespace kv {

ReplaceStringsDTO::ReplaceStringsDTO(QString requestOff, QString unpaidTimeOff, QString requestToWork)
    : requestOff(std::move(requestOff))
    , unpaidTimeOff(std::move(unpaidTimeOff))
    , requestToWork(std::move(requestToWork))
{
}

const json::Fields<ReplaceStringsDTO> &ReplaceStringsDTO::jsonFields()
{
    // The keys contain spaces, so each field also passes its member's identifier to named(). Keys
    // are matched to members here, not by declaration order.
    static const json::Fields<ReplaceStringsDTO> fields("ReplaceStringsDTO",
        {
            json::required("Request Off", &ReplaceStringsDTO::requestOff).named("requestOff"),
            json::required("Unpaid Time Off", &ReplaceStringsDTO::unpaidTimeOff).named("unpaidTimeOff"),
            json::required("Request to Work", &ReplaceStringsDTO::requestToWork).named("requestToWork"),
        });
    return fields;
}

} // namespace kv
