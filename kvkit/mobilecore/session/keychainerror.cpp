#include "mobilecore/session/keychainerror.h"

namespace kv {

KeychainError::KeychainError(Kind kind, QString message)
    : m_kind(kind), m_message(std::move(message)), m_what(m_message.toUtf8())
{
}

} // namespace kv
