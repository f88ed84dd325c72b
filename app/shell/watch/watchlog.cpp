/*
 * Defines the watch's logging category and a plain function that warns through it.
 */
#include "watch/watchlog.h"

namespace kv {

Q_LOGGING_CATEGORY(lcWatch, "kelvaro.watch")

void logUnreadableWatchReply()
{
    qCWarning(lcWatch) << "The watch's reply holds no readable message; it gets no answer";
}

} // namespace kv
